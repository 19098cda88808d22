-- Which rights a client attachment gets on each table. A row ties a table to
-- a selection of the rights model, whose four folded values (query, insert,
-- update, delete) grant SELECT, INSERT, UPDATE and DELETE; TRG_EVERYONE holds
-- the letters (S, I, U, D) that every user gets whatever his rights. A table
-- with no row is read by everyone; a row with selection 0 and no letters
-- keeps the table from every client.
create table T_TABLE_RIGHTS (
  TRG_TABLE varchar(63) not null,
  TRG_SEL_ID integer default 0 not null,
  TRG_EVERYONE varchar(4) default '' not null,
  constraint PK_TABLE_RIGHTS primary key (TRG_TABLE, TRG_SEL_ID)
);

-- Moves on whenever what a client may touch could have changed: a user's
-- role, a right of a role or a user, this mapping, or the metadata.
create generator GEN_RIGHTS_VERSION;
