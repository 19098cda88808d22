-- Office-wide settings that a window edits under a right of its own: a
-- client may write a row of such a section (or of one key of it, when the
-- row names the key) only with that right's query value of 1 (the
-- full-rights roles always). Sections not listed, among them every user's
-- own rows, stay writable by every user.
create table T_DBINI_SECTION_RIGHTS (
  DSR_SECTION varchar(60) not null,
  DSR_VAR varchar(60) default '' not null,
  DSR_SEL_ID integer not null,
  constraint PK_DBINI_SECTION_RIGHTS primary key (DSR_SECTION, DSR_VAR)
);
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_DBINI_SECTION_RIGHTS', 0, 'S');
