-- Ledger periods with their dates and lock, the ledger documents and their
-- lines, and the procedures that carry the balances of the accounts that
-- transfer them from one period into the next.
alter table T_LGPERIODS add LGP_EDESCR varchar(40);
alter table T_LGPERIODS add LGP_BEGDATE date;
alter table T_LGPERIODS add LGP_ENDDATE date;
alter table T_LGPERIODS add LGP_LOCKED char(1) default '-';

create table T_LGDOCS (
  LD_ID integer not null primary key,
  LD_DATE date,
  LD_DOCDESCR varchar(100),
  LD_UDOCDESCR varchar(100),
  LD_STRNUM varchar(30),
  LD_CATEG integer default 0,
  LD_PERIOD integer default 0,
  LD_USER_INS integer,
  LD_USER_UPD integer,
  LD_WHEN_INS timestamp default current_timestamp,
  LD_WHEN_UPD timestamp default current_timestamp,
  LD_WHEN_LUPD timestamp,
  LD_LOCKED char(1) default '-'
);
create generator GEN_LD_ID;
create index IDX_LD_PERIOD on T_LGDOCS (LD_PERIOD);
create index IDX_LD_DATE on T_LGDOCS (LD_DATE);
create index IDX_LD_CATEG on T_LGDOCS (LD_CATEG);

alter table T_LGMOVES add LM_DOC integer;
alter table T_LGMOVES add LM_DEBIT numeric(15,2) default 0;
alter table T_LGMOVES add LM_CREDIT numeric(15,2) default 0;
alter table T_LGMOVES add LM_DEBIT2 numeric(15,2) default 0;
alter table T_LGMOVES add LM_CREDIT2 numeric(15,2) default 0;
alter table T_LGMOVES add LM_CURRENCY integer default 0;
alter table T_LGMOVES add LM_NOTES varchar(50);
alter table T_LGMOVES add LM_UNOTES varchar(50);
alter table T_LGMOVES add LM_YPOTH integer default 0;
alter table T_LGMOVES add LM_SYNALL integer default 0;
create generator GEN_LM_ID;
create index IDX_LM_DOC on T_LGMOVES (LM_DOC);

insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_LGDOCS', 26, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_LGMOVES', 26, 'S');
-- A ledger document's case moves are written by the ledger's users.
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_ECONOM', 26, 'S');
-- Opening a period moves row 201 (previous, current period).
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_VARKODS', 29, 'S');

set term ^ ;

-- Closes the accounts flagged '+' at the end of FROM_PERIOD with one kind
-- 1003 document and opens them in TO_PERIOD with one kind 1002 document.
-- The carry documents already there are dropped first, so that running it
-- again after late postings rebuilds the carry instead of adding to it.
-- The balance leaves out the period's own closing lines.
create procedure P_LG_CARRY_BALANCES (FROM_PERIOD integer, TO_PERIOD integer, WHO_DONE integer) as
  declare variable ACCOUNT integer;
  declare variable BALANCE numeric(18,2);
  declare variable CLOSE_DATE date;
  declare variable OPEN_DATE date;
  declare variable CLOSE_DOC integer = 0;
  declare variable OPEN_DOC integer = 0;
  declare variable OLD_DOC integer;
begin
  if (FROM_PERIOD is null or TO_PERIOD is null or FROM_PERIOD = TO_PERIOD) then exit;
  select LGP_BEGDATE from T_LGPERIODS where LGP_ID = :TO_PERIOD into :OPEN_DATE;
  select coalesce(LGP_ENDDATE, dateadd(-1 day to cast(:OPEN_DATE as date)))
    from T_LGPERIODS where LGP_ID = :FROM_PERIOD into :CLOSE_DATE;
  if (OPEN_DATE is null or CLOSE_DATE is null) then exit;

  -- One document at a time, so that the lines are found through their index.
  for select LD_ID from T_LGDOCS
      where (LD_PERIOD = :FROM_PERIOD and LD_CATEG = 1003) or (LD_PERIOD = :TO_PERIOD and LD_CATEG = 1002)
      into :OLD_DOC do
  begin
    delete from T_LGMOVES where LM_DOC = :OLD_DOC;
    delete from T_LGDOCS where LD_ID = :OLD_DOC;
  end

  for select m.LM_ACCOUNT, sum(m.LM_DEBIT - m.LM_CREDIT)
      from T_LGDOCS d
      join T_LGMOVES m on m.LM_DOC = d.LD_ID
      where d.LD_PERIOD = :FROM_PERIOD and d.LD_CATEG <> 1003
      group by m.LM_ACCOUNT
      having sum(m.LM_DEBIT - m.LM_CREDIT) <> 0
      into :ACCOUNT, :BALANCE do
  -- Summed per account first, so that the flag is looked up once an account.
  if (exists (select 1 from T_LGACCOUNTS where LG_ID = :ACCOUNT and LG_MOVE_TOT = '+')) then
  begin
    if (CLOSE_DOC = 0) then begin
      CLOSE_DOC = gen_id(GEN_LD_ID, 1);
      OPEN_DOC = gen_id(GEN_LD_ID, 1);
      insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_UDOCDESCR, LD_CATEG, LD_PERIOD, LD_USER_INS, LD_USER_UPD, LD_LOCKED)
        values (:CLOSE_DOC, :CLOSE_DATE, 'Κλείσιμο Υπολοίπων', 'ΚΛΕΙΣΙΜΟ ΥΠΟΛΟΙΠΩΝ', 1003, :FROM_PERIOD, :WHO_DONE, :WHO_DONE, '-');
      insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_UDOCDESCR, LD_CATEG, LD_PERIOD, LD_USER_INS, LD_USER_UPD, LD_LOCKED)
        values (:OPEN_DOC, :OPEN_DATE, 'Απογραφή Έναρξης', 'ΑΠΟΓΡΑΦΗ ΕΝΑΡΞΗΣ', 1002, :TO_PERIOD, :WHO_DONE, :WHO_DONE, '-');
    end
    insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT)
      values (gen_id(GEN_LM_ID, 1), :CLOSE_DOC, :ACCOUNT, iif(:BALANCE < 0, -:BALANCE, 0), iif(:BALANCE > 0, :BALANCE, 0));
    insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT)
      values (gen_id(GEN_LM_ID, 1), :OPEN_DOC, :ACCOUNT, iif(:BALANCE > 0, :BALANCE, 0), iif(:BALANCE < 0, -:BALANCE, 0));
  end
end^

-- The carry from the previous into the current period, as row 201 names them.
create procedure PR_RECALC_BALANCES (WHO_DONE integer) as
  declare variable PREV_PERIOD integer;
  declare variable CURR_PERIOD integer;
begin
  select INT1, INT2 from T_VARKODS where ID = 201 into :PREV_PERIOD, :CURR_PERIOD;
  execute procedure P_LG_CARRY_BALANCES (:PREV_PERIOD, :CURR_PERIOD, :WHO_DONE);
end^

create procedure pr_aftercreate_period (USER_ID integer) as
begin
  execute procedure PR_RECALC_BALANCES (:USER_ID);
end^

-- Every boundary in order of the periods' start, so that each opening is
-- built from the balance the boundary before it has just rebuilt.
create procedure PR_LG_RECALC_ALL as
  declare variable PERIOD integer;
  declare variable BEFORE integer;
begin
  for select LGP_ID from T_LGPERIODS where LGP_BEGDATE is not null order by LGP_BEGDATE, LGP_ID into :PERIOD do
  begin
    if (BEFORE is not null) then
      execute procedure P_LG_CARRY_BALANCES (:BEFORE, :PERIOD, -21);
    BEFORE = PERIOD;
  end
end^

set term ; ^

grant select on T_LGPERIODS to procedure P_LG_CARRY_BALANCES;
grant select on T_LGACCOUNTS to procedure P_LG_CARRY_BALANCES;
grant select, insert, delete on T_LGDOCS to procedure P_LG_CARRY_BALANCES;
grant select, insert, delete on T_LGMOVES to procedure P_LG_CARRY_BALANCES;
grant usage on generator GEN_LD_ID to procedure P_LG_CARRY_BALANCES;
grant usage on generator GEN_LM_ID to procedure P_LG_CARRY_BALANCES;
grant select on T_VARKODS to procedure PR_RECALC_BALANCES;
grant execute on procedure P_LG_CARRY_BALANCES to procedure PR_RECALC_BALANCES;
grant execute on procedure PR_RECALC_BALANCES to procedure pr_aftercreate_period;
grant select on T_LGPERIODS to procedure PR_LG_RECALC_ALL;
grant execute on procedure P_LG_CARRY_BALANCES to procedure PR_LG_RECALC_ALL;
