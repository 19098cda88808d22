-- The catalogue of selections carries its kind, its sort code, the level of
-- installation it belongs to and a second description. A role's rows go with
-- the role and a user's overrides with the user: the cards delete only the
-- main row.
alter table T_SELECTIONS
  add SEL_KOD varchar(20),
  add SEL_TYPE char(1),
  add SEL_LEVEL integer default 0,
  add SEL_EDESCR varchar(200);

alter table T_ROLE_SELECTIONS add constraint FK_RSE_ROLE foreign key (RSE_ROLE_ID)
  references T_ROLES (ROLE_ID) on delete cascade;
alter table T_USER_SELECTIONS add constraint FK_USE_USER foreign key (USE_USER_ID)
  references T_USERS (USR_ID) on delete cascade;

-- Rows that a card sends with a temporary key (0 or below) take their key
-- from the table's generator, after the keys rows were written with before.
set term ^ ;
execute block as
  declare top_id integer;
begin
  select coalesce(max(RSE_ID), 0) from T_ROLE_SELECTIONS into :top_id;
  if (top_id > gen_id(GEN_RSE_ID, 0)) then
    top_id = gen_id(GEN_RSE_ID, top_id - gen_id(GEN_RSE_ID, 0));
  select coalesce(max(USE_ID), 0) from T_USER_SELECTIONS into :top_id;
  if (top_id > gen_id(GEN_USE_ID, 0)) then
    top_id = gen_id(GEN_USE_ID, top_id - gen_id(GEN_USE_ID, 0));
end^
create trigger TRG_RSE_BI_KEY for T_ROLE_SELECTIONS active before insert position 1 as
begin
  if (new.RSE_ID is null or new.RSE_ID <= 0) then
    new.RSE_ID = gen_id(GEN_RSE_ID, 1);
end^
create trigger TRG_USE_BI_KEY for T_USER_SELECTIONS active before insert position 1 as
begin
  if (new.USE_ID is null or new.USE_ID <= 0) then
    new.USE_ID = gen_id(GEN_USE_ID, 1);
end^
set term ; ^
