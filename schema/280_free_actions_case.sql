-- Free events and tasks of the diary belong to no case: they name case 0,
-- which is no row of T_YPOTHES, so that no case list, count, search or
-- picker ever shows it. The actions' foreign keys to the cases give way to
-- triggers that keep their rule for every other case: an action names a
-- case that exists, deleting a case deletes its actions, and a case's ID
-- does not change while actions name it.

-- The foreign keys were declared inline: their names are the generated
-- INTEG_nn, found through the column they hold.
set term ^ ;
execute block as
declare variable CONSTRAINT_NAME varchar(63);
declare variable TABLE_NAME varchar(63);
begin
  for select trim(c.RDB$CONSTRAINT_NAME), trim(c.RDB$RELATION_NAME)
      from RDB$RELATION_CONSTRAINTS c
      join RDB$INDEX_SEGMENTS s on s.RDB$INDEX_NAME = c.RDB$INDEX_NAME
      join RDB$REF_CONSTRAINTS r on r.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME
      join RDB$RELATION_CONSTRAINTS p on p.RDB$CONSTRAINT_NAME = r.RDB$CONST_NAME_UQ
      where c.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'
        and c.RDB$RELATION_NAME in ('T_ENERG', 'T_ECONOM', 'T_RELFILES')
        and s.RDB$FIELD_NAME = 'EN_YPOTH'
        and p.RDB$RELATION_NAME = 'T_YPOTHES'
      into :CONSTRAINT_NAME, :TABLE_NAME do
    execute statement 'alter table "' || TABLE_NAME || '" drop constraint "' || CONSTRAINT_NAME || '"';
end^
set term ; ^

create exception E_ACTION_CASE_MISSING 'Η υπόθεση @1 της ενέργειας δεν υπάρχει';
create exception E_CASE_ID_IN_USE 'Η υπόθεση @1 έχει ενέργειες: ο κωδικός της δεν αλλάζει';

set term ^ ;

-- The rule itself, shared by the three action tables.
create procedure P_CHECK_ACTION_CASE (CASE_ID integer) as
begin
  if (CASE_ID <> 0 and not exists (select 1 from T_YPOTHES where YP_ID = :CASE_ID)) then
    exception E_ACTION_CASE_MISSING using (CASE_ID);
end^

create trigger TRG_ENERG_CASE_BIU for T_ENERG active before insert or update position 1 as
begin
  if (inserting or new.EN_YPOTH is distinct from old.EN_YPOTH) then
    execute procedure P_CHECK_ACTION_CASE (new.EN_YPOTH);
end^

create trigger TRG_ECONOM_CASE_BIU for T_ECONOM active before insert or update position 1 as
begin
  if (inserting or new.EN_YPOTH is distinct from old.EN_YPOTH) then
    execute procedure P_CHECK_ACTION_CASE (new.EN_YPOTH);
end^

create trigger TRG_RELFILES_CASE_BIU for T_RELFILES active before insert or update position 1 as
begin
  if (inserting or new.EN_YPOTH is distinct from old.EN_YPOTH) then
    execute procedure P_CHECK_ACTION_CASE (new.EN_YPOTH);
end^

create trigger TRG_YP_ACTIONS_AD for T_YPOTHES active after delete position 1 as
begin
  delete from T_ENERG where EN_YPOTH = old.YP_ID;
  delete from T_ECONOM where EN_YPOTH = old.YP_ID;
  delete from T_RELFILES where EN_YPOTH = old.YP_ID;
end^

create trigger TRG_YP_ACTIONS_AU for T_YPOTHES active after update position 1 as
begin
  if (new.YP_ID <> old.YP_ID and (exists (select 1 from T_ENERG where EN_YPOTH = old.YP_ID)
                                  or exists (select 1 from T_ECONOM where EN_YPOTH = old.YP_ID)
                                  or exists (select 1 from T_RELFILES where EN_YPOTH = old.YP_ID))) then
    exception E_CASE_ID_IN_USE using (old.YP_ID);
end^

set term ; ^

-- Whoever may store an action or delete a case gets the rule with it, as the
-- foreign keys gave it, whatever his own rights on the other tables.
grant select on T_YPOTHES to procedure P_CHECK_ACTION_CASE;
grant usage on exception E_ACTION_CASE_MISSING to procedure P_CHECK_ACTION_CASE;
grant execute on procedure P_CHECK_ACTION_CASE to trigger TRG_ENERG_CASE_BIU;
grant execute on procedure P_CHECK_ACTION_CASE to trigger TRG_ECONOM_CASE_BIU;
grant execute on procedure P_CHECK_ACTION_CASE to trigger TRG_RELFILES_CASE_BIU;
grant select, delete on T_ENERG to trigger TRG_YP_ACTIONS_AD;
grant select, delete on T_ECONOM to trigger TRG_YP_ACTIONS_AD;
grant select, delete on T_RELFILES to trigger TRG_YP_ACTIONS_AD;
grant select on T_ENERG to trigger TRG_YP_ACTIONS_AU;
grant select on T_ECONOM to trigger TRG_YP_ACTIONS_AU;
grant select on T_RELFILES to trigger TRG_YP_ACTIONS_AU;
grant usage on exception E_CASE_ID_IN_USE to trigger TRG_YP_ACTIONS_AU;
-- Deleting the case's actions takes their stamp moves and invoicing state
-- with them, as their own triggers do, for whoever may delete the case.
grant select, delete on T_ENSH_MOVES to trigger TRG_ENERG_AD;
grant select, delete on T_EXT_ALLEN_INFO to trigger TRG_ENERG_AD;
grant select, delete on T_ENSH_MOVES to trigger TRG_ECONOM_AD;
grant select, delete on T_EXT_ALLEN_INFO to trigger TRG_ECONOM_AD;
grant select, delete on T_ENSH_MOVES to trigger TRG_RELFILES_AD;
grant select, delete on T_EXT_ALLEN_INFO to trigger TRG_RELFILES_AD;
