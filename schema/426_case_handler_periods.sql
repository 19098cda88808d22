-- The dated handler assignments of collection cases: the periods of one case
-- are read by case and start, never end before they begin, and are kept
-- from overlapping by the two procedures that assign handlers.
create index IDX_CCC_CASE_BEGDATE on T_CROSSCASE_COLL (CCC_CASE, CCC_BEGDATE);
alter table T_CROSSCASE_COLL add constraint CHK_CCC_PERIOD
  check (CCC_BEGDATE is null or CCC_ENDDATE is null or CCC_BEGDATE <= CCC_ENDDATE);

set term ^ ;

-- The case's handler from START_DATE on becomes NEW_USER: the periods that
-- begin on or after the date go, the period covering the date ends the day
-- before, and an open period from the date follows. A case whose handler on
-- the date already is NEW_USER stays as it is; REALLY_DOIT other than 1
-- writes nothing. It runs with the caller's rights on the periods.
create procedure PR_CASE_TO_CCC_USER (CASE_ID integer, NEW_USER integer, START_DATE date, ACTION_USER integer,
                                      REALLY_DOIT integer)
as
declare variable CURRENT_ID integer;
declare variable CURRENT_USER_ID integer;
begin
  if (REALLY_DOIT is distinct from 1 or START_DATE is null) then
    exit;
  select first 1 CCC_ID, CCC_USER from T_CROSSCASE_COLL
    where CCC_CASE = :CASE_ID and CCC_BEGDATE <= :START_DATE and CCC_RENDDATE >= :START_DATE
    order by CCC_BEGDATE
    into :CURRENT_ID, :CURRENT_USER_ID;
  if (CURRENT_ID is not null and coalesce(CURRENT_USER_ID, 0) = coalesce(NEW_USER, 0)) then
    exit;
  -- Only a call that has periods to delete needs the right to delete: the
  -- database checks the rights of a procedure's statements when it starts,
  -- a dynamic statement's only when it runs.
  if (exists (select 1 from T_CROSSCASE_COLL where CCC_CASE = :CASE_ID and CCC_BEGDATE >= :START_DATE)) then
    execute statement ('delete from T_CROSSCASE_COLL where CCC_CASE = ? and CCC_BEGDATE >= ?') (:CASE_ID, :START_DATE);
  update T_CROSSCASE_COLL
    set CCC_ENDDATE = :START_DATE - 1, CCC_USER_UPD = :ACTION_USER, CCC_WHEN_UPD = current_timestamp
    where CCC_CASE = :CASE_ID and CCC_BEGDATE < :START_DATE and CCC_RENDDATE >= :START_DATE;
  insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE, CCC_ENDDATE, CCC_USER_INS, CCC_USER_UPD)
    values (0, :CASE_ID, coalesce(:NEW_USER, 0), :START_DATE, null, :ACTION_USER, :ACTION_USER);
end^

-- Every active member of the set against an assignment to USER_ID from
-- START_DATE: R_CODE bit 2 a period begins on the date, 4 a period that began
-- before it ends after it, 8 periods begin after it; the previous columns
-- from the first such period. TEST_ONLY 0 writes nothing; 1 assigns every
-- member first, all of it before the first row, so that a caller who reads
-- no row still gets the whole set assigned; its rows then tell the periods
-- as they are afterwards.
create procedure PR_CASESET_TO_CCC_USER (TEST_ONLY integer, SET_ID integer, START_DATE date, USER_ID integer,
                                         ACTION_USER integer)
returns (R_CODE integer, CASE_ID integer, PREV_USER integer, PREV_BEGDATE date, PREV_ENDATE date)
as
begin
  if (TEST_ONLY = 1) then
    for select distinct RSD_REC from T_RECSET_DET where RSD_RECSET = :SET_ID and RSD_ATTR = 1
      into :CASE_ID
    do
      execute procedure PR_CASE_TO_CCC_USER (:CASE_ID, :USER_ID, :START_DATE, :ACTION_USER, 1);
  for select distinct RSD_REC from T_RECSET_DET where RSD_RECSET = :SET_ID and RSD_ATTR = 1
    into :CASE_ID
  do
  begin
    R_CODE = 0;
    PREV_USER = null;
    PREV_BEGDATE = null;
    PREV_ENDATE = null;
    select coalesce(max(iif(CCC_BEGDATE = :START_DATE, 2, 0)), 0)
           + coalesce(max(iif(CCC_BEGDATE < :START_DATE and CCC_RENDDATE > :START_DATE, 4, 0)), 0)
           + coalesce(max(iif(CCC_BEGDATE > :START_DATE, 8, 0)), 0)
      from T_CROSSCASE_COLL where CCC_CASE = :CASE_ID and CCC_RENDDATE >= :START_DATE
      into :R_CODE;
    if (R_CODE > 0) then
      select first 1 CCC_USER, CCC_BEGDATE, CCC_ENDDATE from T_CROSSCASE_COLL
        where CCC_CASE = :CASE_ID and CCC_RENDDATE >= :START_DATE
          and (CCC_BEGDATE >= :START_DATE or CCC_RENDDATE > :START_DATE)
        order by CCC_BEGDATE
        into :PREV_USER, :PREV_BEGDATE, :PREV_ENDATE;
    suspend;
  end
end^

set term ; ^
