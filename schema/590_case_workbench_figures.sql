-- The workbench figures of each case, kept by triggers so that the
-- workbench reads one row per case instead of walking every case's actions,
-- debtors, phones and calls: the users who worked on it, each group's count,
-- first and last date and value, the last action by each of the three dates
-- with and without the related files, and the last call. The groups' figures
-- depend on the action types of the collection groups; the workbench keeps
-- them for the lists it reads, and they are computed anew when those change.
-- What depends on the day (the current handler, the new phones) is read live.

-- One row per case. A group without actions counts 0 and sums 0 and has no
-- dates; a case without actions has no last action and its type 0.
create table T_COLL_CASEFIG (
  CCF_CASE integer not null primary key,
  CCF_USERS integer default 0 not null,
  CCF_G1_CNT integer default 0 not null,
  CCF_G1_FIRST date,
  CCF_G1_LAST date,
  CCF_G2_CNT integer default 0 not null,
  CCF_G2_FIRST date,
  CCF_G2_LAST date,
  CCF_G3_CNT integer default 0 not null,
  CCF_G3_FIRST date,
  CCF_G3_LAST date,
  CCF_G4_CNT integer default 0 not null,
  CCF_G4_FIRST date,
  CCF_G4_LAST date,
  CCF_G5_CNT integer default 0 not null,
  CCF_G5_FIRST date,
  CCF_G5_LAST date,
  CCF_G6_CNT integer default 0 not null,
  CCF_G6_FIRST date,
  CCF_G6_LAST date,
  CCF_G21_CNT integer default 0 not null,
  CCF_G21_FIRST date,
  CCF_G21_LAST date,
  CCF_G22_CNT integer default 0 not null,
  CCF_G22_FIRST date,
  CCF_G22_LAST date,
  CCF_G23_CNT integer default 0 not null,
  CCF_G23_FIRST date,
  CCF_G23_LAST date,
  CCF_G7_CNT integer default 0 not null,
  CCF_G7_FIRST date,
  CCF_G7_LAST date,
  CCF_G7_VALUE EMONEY_TYPE default 0 not null,
  CCF_G8_CNT integer default 0 not null,
  CCF_G8_FIRST date,
  CCF_G8_LAST date,
  CCF_G8_VALUE EMONEY_TYPE default 0 not null,
  CCF_G9_CNT integer default 0 not null,
  CCF_G9_FIRST date,
  CCF_G9_LAST date,
  CCF_G9_VALUE EMONEY_TYPE default 0 not null,
  CCF_G10_CNT integer default 0 not null,
  CCF_G10_FIRST date,
  CCF_G10_LAST date,
  CCF_G10_VALUE EMONEY_TYPE default 0 not null,
  CCF_G31_CNT integer default 0 not null,
  CCF_G31_FIRST date,
  CCF_G31_LAST date,
  CCF_G31_VALUE EMONEY_TYPE default 0 not null,
  CCF_G32_CNT integer default 0 not null,
  CCF_G32_FIRST date,
  CCF_G32_LAST date,
  CCF_G32_VALUE EMONEY_TYPE default 0 not null,
  -- LASTk: by EN_DATE (0), the entry's day (1) and its time (2); LASTRk the
  -- same with the related files.
  CCF_LAST0_DATE date,
  CCF_LAST0_CATEG integer default 0,
  CCF_LAST1_DATE date,
  CCF_LAST1_CATEG integer default 0,
  CCF_LAST2_DATE date,
  CCF_LAST2_CATEG integer default 0,
  CCF_LASTR0_DATE date,
  CCF_LASTR0_CATEG integer default 0,
  CCF_LASTR1_DATE date,
  CCF_LASTR1_CATEG integer default 0,
  CCF_LASTR2_DATE date,
  CCF_LASTR2_CATEG integer default 0,
  CCF_LAST_CALL date
);

-- The lists the figures are kept for (row 1, written by the first keeping):
-- each group's action types as the workbench reads them, up to 80 whole
-- numbers; the joined groups 3 and 6 follow from 1 and 2, and 4 and 5.
create table T_COLL_CASEFIG_SETUP (
  CFS_ID integer not null primary key,
  CFS_G1 varchar(1000) character set ASCII,
  CFS_G2 varchar(1000) character set ASCII,
  CFS_G4 varchar(1000) character set ASCII,
  CFS_G5 varchar(1000) character set ASCII,
  CFS_G7 varchar(1000) character set ASCII,
  CFS_G8 varchar(1000) character set ASCII,
  CFS_G9 varchar(1000) character set ASCII,
  CFS_G10 varchar(1000) character set ASCII,
  CFS_G21 varchar(1000) character set ASCII,
  CFS_G22 varchar(1000) character set ASCII,
  CFS_G23 varchar(1000) character set ASCII,
  CFS_G31 varchar(1000) character set ASCII,
  CFS_G32 varchar(1000) character set ASCII
);

-- The action types of each group under the kept lists, found by the type.
create table T_COLL_CASEFIG_TYPES (
  CFT_CATEG integer not null,
  CFT_GROUP smallint not null,
  constraint PK_COLL_CASEFIG_TYPES primary key (CFT_CATEG, CFT_GROUP)
);

set term ^ ;

-- The last call to any phone of any debtor of the case. The outer joins keep
-- the walk from the case's debtors to their phones and calls.
create procedure PR_CCF_LAST_CALL (CASE_ID integer)
as
declare LAST_CALL date;
begin
  select cast(max(TCD_WHEN) as date) from T_CROSSYP left join T_COLL_TELS on CTE_SYNALL = CRY_PERSON
    left join T_COLL_TELCALLS_DONE on TCD_TEL = CTE_ID where CRY_KIND = 2 and CRY_YP = :CASE_ID into :LAST_CALL;
  update T_COLL_CASEFIG set CCF_LAST_CALL = :LAST_CALL where CCF_CASE = :CASE_ID;
end^

-- Every figure of one case anew; a case that is gone loses its row.
create procedure PR_CCF_CASE (CASE_ID integer)
as
declare G smallint;
declare CNT integer;
declare FIRST_DATE date;
declare LAST_DATE date;
declare DEBITS EMONEY_TYPE;
declare CREDITS EMONEY_TYPE;
declare CCF_USERS integer;
declare CCF_G1_CNT integer;
declare CCF_G1_FIRST date;
declare CCF_G1_LAST date;
declare CCF_G2_CNT integer;
declare CCF_G2_FIRST date;
declare CCF_G2_LAST date;
declare CCF_G3_CNT integer;
declare CCF_G3_FIRST date;
declare CCF_G3_LAST date;
declare CCF_G4_CNT integer;
declare CCF_G4_FIRST date;
declare CCF_G4_LAST date;
declare CCF_G5_CNT integer;
declare CCF_G5_FIRST date;
declare CCF_G5_LAST date;
declare CCF_G6_CNT integer;
declare CCF_G6_FIRST date;
declare CCF_G6_LAST date;
declare CCF_G21_CNT integer;
declare CCF_G21_FIRST date;
declare CCF_G21_LAST date;
declare CCF_G22_CNT integer;
declare CCF_G22_FIRST date;
declare CCF_G22_LAST date;
declare CCF_G23_CNT integer;
declare CCF_G23_FIRST date;
declare CCF_G23_LAST date;
declare CCF_G7_CNT integer;
declare CCF_G7_FIRST date;
declare CCF_G7_LAST date;
declare CCF_G7_VALUE EMONEY_TYPE;
declare CCF_G8_CNT integer;
declare CCF_G8_FIRST date;
declare CCF_G8_LAST date;
declare CCF_G8_VALUE EMONEY_TYPE;
declare CCF_G9_CNT integer;
declare CCF_G9_FIRST date;
declare CCF_G9_LAST date;
declare CCF_G9_VALUE EMONEY_TYPE;
declare CCF_G10_CNT integer;
declare CCF_G10_FIRST date;
declare CCF_G10_LAST date;
declare CCF_G10_VALUE EMONEY_TYPE;
declare CCF_G31_CNT integer;
declare CCF_G31_FIRST date;
declare CCF_G31_LAST date;
declare CCF_G31_VALUE EMONEY_TYPE;
declare CCF_G32_CNT integer;
declare CCF_G32_FIRST date;
declare CCF_G32_LAST date;
declare CCF_G32_VALUE EMONEY_TYPE;
declare CCF_LAST0_DATE date;
declare CCF_LAST0_CATEG integer;
declare CCF_LAST1_DATE date;
declare CCF_LAST1_CATEG integer;
declare CCF_LAST2_DATE date;
declare CCF_LAST2_CATEG integer;
declare CCF_LASTR0_DATE date;
declare CCF_LASTR0_CATEG integer;
declare CCF_LASTR1_DATE date;
declare CCF_LASTR1_CATEG integer;
declare CCF_LASTR2_DATE date;
declare CCF_LASTR2_CATEG integer;
declare CCF_LAST_CALL date;
begin
  if (not exists(select 1 from T_YPOTHES where YP_ID = :CASE_ID)) then
  begin
    delete from T_COLL_CASEFIG where CCF_CASE = :CASE_ID;
    exit;
  end
  select count(distinct EN_USER) from (select EN_USER from T_ENERG where EN_YPOTH = :CASE_ID and EN_USER > 0
    union all select EN_USER from T_ECONOM where EN_YPOTH = :CASE_ID and EN_USER > 0) into :CCF_USERS;
  CCF_G1_CNT = 0; CCF_G1_FIRST = null; CCF_G1_LAST = null;
  CCF_G2_CNT = 0; CCF_G2_FIRST = null; CCF_G2_LAST = null;
  CCF_G3_CNT = 0; CCF_G3_FIRST = null; CCF_G3_LAST = null;
  CCF_G4_CNT = 0; CCF_G4_FIRST = null; CCF_G4_LAST = null;
  CCF_G5_CNT = 0; CCF_G5_FIRST = null; CCF_G5_LAST = null;
  CCF_G6_CNT = 0; CCF_G6_FIRST = null; CCF_G6_LAST = null;
  CCF_G21_CNT = 0; CCF_G21_FIRST = null; CCF_G21_LAST = null;
  CCF_G22_CNT = 0; CCF_G22_FIRST = null; CCF_G22_LAST = null;
  CCF_G23_CNT = 0; CCF_G23_FIRST = null; CCF_G23_LAST = null;
  CCF_G7_CNT = 0; CCF_G7_FIRST = null; CCF_G7_LAST = null; CCF_G7_VALUE = 0;
  CCF_G8_CNT = 0; CCF_G8_FIRST = null; CCF_G8_LAST = null; CCF_G8_VALUE = 0;
  CCF_G9_CNT = 0; CCF_G9_FIRST = null; CCF_G9_LAST = null; CCF_G9_VALUE = 0;
  CCF_G10_CNT = 0; CCF_G10_FIRST = null; CCF_G10_LAST = null; CCF_G10_VALUE = 0;
  CCF_G31_CNT = 0; CCF_G31_FIRST = null; CCF_G31_LAST = null; CCF_G31_VALUE = 0;
  CCF_G32_CNT = 0; CCF_G32_FIRST = null; CCF_G32_LAST = null; CCF_G32_VALUE = 0;
  -- The type is compared without its index, so that the actions are reached
  -- through their case.
  for select T.CFT_GROUP, count(*), cast(min(E.EN_DATE) as date), cast(max(E.EN_DATE) as date),
      0, 0
    from T_ENERG E join T_COLL_CASEFIG_TYPES T on T.CFT_CATEG = E.EN_CATEG + 0 and T.CFT_GROUP in (1, 2, 3, 4, 5, 6,
        21, 22, 23)
    where E.EN_YPOTH = :CASE_ID group by T.CFT_GROUP
    into :G, :CNT, :FIRST_DATE, :LAST_DATE, :DEBITS, :CREDITS do
  begin
    if (G = 1) then begin CCF_G1_CNT = CNT; CCF_G1_FIRST = FIRST_DATE; CCF_G1_LAST = LAST_DATE; end
    else if (G = 2) then begin CCF_G2_CNT = CNT; CCF_G2_FIRST = FIRST_DATE; CCF_G2_LAST = LAST_DATE; end
    else if (G = 3) then begin CCF_G3_CNT = CNT; CCF_G3_FIRST = FIRST_DATE; CCF_G3_LAST = LAST_DATE; end
    else if (G = 4) then begin CCF_G4_CNT = CNT; CCF_G4_FIRST = FIRST_DATE; CCF_G4_LAST = LAST_DATE; end
    else if (G = 5) then begin CCF_G5_CNT = CNT; CCF_G5_FIRST = FIRST_DATE; CCF_G5_LAST = LAST_DATE; end
    else if (G = 6) then begin CCF_G6_CNT = CNT; CCF_G6_FIRST = FIRST_DATE; CCF_G6_LAST = LAST_DATE; end
    else if (G = 21) then begin CCF_G21_CNT = CNT; CCF_G21_FIRST = FIRST_DATE; CCF_G21_LAST = LAST_DATE; end
    else if (G = 22) then begin CCF_G22_CNT = CNT; CCF_G22_FIRST = FIRST_DATE; CCF_G22_LAST = LAST_DATE; end
    else if (G = 23) then begin CCF_G23_CNT = CNT; CCF_G23_FIRST = FIRST_DATE; CCF_G23_LAST = LAST_DATE; end
  end
  for select T.CFT_GROUP, count(*), cast(min(E.EN_DATE) as date), cast(max(E.EN_DATE) as date),
      sum(coalesce(E.EN_DEBIT, 0)), sum(coalesce(E.EN_CREDIT, 0))
    from T_ECONOM E join T_COLL_CASEFIG_TYPES T on T.CFT_CATEG = E.EN_CATEG + 0 and T.CFT_GROUP in (7, 8, 9, 10, 31,
        32)
    where E.EN_YPOTH = :CASE_ID group by T.CFT_GROUP
    into :G, :CNT, :FIRST_DATE, :LAST_DATE, :DEBITS, :CREDITS do
  begin
    if (G = 7) then begin CCF_G7_CNT = CNT; CCF_G7_FIRST = FIRST_DATE; CCF_G7_LAST = LAST_DATE; CCF_G7_VALUE =
        DEBITS - CREDITS; end
    else if (G = 8) then begin CCF_G8_CNT = CNT; CCF_G8_FIRST = FIRST_DATE; CCF_G8_LAST = LAST_DATE; CCF_G8_VALUE =
        DEBITS - CREDITS; end
    else if (G = 9) then begin CCF_G9_CNT = CNT; CCF_G9_FIRST = FIRST_DATE; CCF_G9_LAST = LAST_DATE; CCF_G9_VALUE =
        CREDITS - DEBITS; end
    else if (G = 10) then begin CCF_G10_CNT = CNT; CCF_G10_FIRST = FIRST_DATE; CCF_G10_LAST = LAST_DATE;
        CCF_G10_VALUE = CREDITS - DEBITS; end
    else if (G = 31) then begin CCF_G31_CNT = CNT; CCF_G31_FIRST = FIRST_DATE; CCF_G31_LAST = LAST_DATE;
        CCF_G31_VALUE = CREDITS - DEBITS; end
    else if (G = 32) then begin CCF_G32_CNT = CNT; CCF_G32_FIRST = FIRST_DATE; CCF_G32_LAST = LAST_DATE;
        CCF_G32_VALUE = CREDITS - DEBITS; end
  end
  -- Ties on the date go to the later action.
  CCF_LAST0_DATE = null; CCF_LAST0_CATEG = 0;
  select first 1 EN_CATEG, cast(D as date) from (select EN_ID, EN_CATEG, EN_DATE D from T_ENERG where EN_YPOTH =
      :CASE_ID
    union all select EN_ID, EN_CATEG, EN_DATE D from T_ECONOM where EN_YPOTH = :CASE_ID)
    order by D desc, EN_ID desc into :CCF_LAST0_CATEG, :CCF_LAST0_DATE;
  CCF_LAST1_DATE = null; CCF_LAST1_CATEG = 0;
  select first 1 EN_CATEG, cast(D as date) from (select EN_ID, EN_CATEG, cast(CR_DATE as date) D from T_ENERG where
      EN_YPOTH = :CASE_ID
    union all select EN_ID, EN_CATEG, cast(CR_DATE as date) D from T_ECONOM where EN_YPOTH = :CASE_ID)
    order by D desc, EN_ID desc into :CCF_LAST1_CATEG, :CCF_LAST1_DATE;
  CCF_LAST2_DATE = null; CCF_LAST2_CATEG = 0;
  select first 1 EN_CATEG, cast(D as date) from (select EN_ID, EN_CATEG, CR_DATE D from T_ENERG where EN_YPOTH =
      :CASE_ID
    union all select EN_ID, EN_CATEG, CR_DATE D from T_ECONOM where EN_YPOTH = :CASE_ID)
    order by D desc, EN_ID desc into :CCF_LAST2_CATEG, :CCF_LAST2_DATE;
  CCF_LASTR0_DATE = null; CCF_LASTR0_CATEG = 0;
  select first 1 EN_CATEG, cast(D as date) from (select EN_ID, EN_CATEG, EN_DATE D from T_ENERG where EN_YPOTH =
      :CASE_ID
    union all select EN_ID, EN_CATEG, EN_DATE D from T_RELFILES where EN_YPOTH = :CASE_ID
    union all select EN_ID, EN_CATEG, EN_DATE D from T_ECONOM where EN_YPOTH = :CASE_ID)
    order by D desc, EN_ID desc into :CCF_LASTR0_CATEG, :CCF_LASTR0_DATE;
  CCF_LASTR1_DATE = null; CCF_LASTR1_CATEG = 0;
  select first 1 EN_CATEG, cast(D as date) from (select EN_ID, EN_CATEG, cast(CR_DATE as date) D from T_ENERG where
      EN_YPOTH = :CASE_ID
    union all select EN_ID, EN_CATEG, cast(CR_DATE as date) D from T_RELFILES where EN_YPOTH = :CASE_ID
    union all select EN_ID, EN_CATEG, cast(CR_DATE as date) D from T_ECONOM where EN_YPOTH = :CASE_ID)
    order by D desc, EN_ID desc into :CCF_LASTR1_CATEG, :CCF_LASTR1_DATE;
  CCF_LASTR2_DATE = null; CCF_LASTR2_CATEG = 0;
  select first 1 EN_CATEG, cast(D as date) from (select EN_ID, EN_CATEG, CR_DATE D from T_ENERG where EN_YPOTH =
      :CASE_ID
    union all select EN_ID, EN_CATEG, CR_DATE D from T_RELFILES where EN_YPOTH = :CASE_ID
    union all select EN_ID, EN_CATEG, CR_DATE D from T_ECONOM where EN_YPOTH = :CASE_ID)
    order by D desc, EN_ID desc into :CCF_LASTR2_CATEG, :CCF_LASTR2_DATE;
  select cast(max(TCD_WHEN) as date) from T_CROSSYP left join T_COLL_TELS on CTE_SYNALL = CRY_PERSON
    left join T_COLL_TELCALLS_DONE on TCD_TEL = CTE_ID where CRY_KIND = 2 and CRY_YP = :CASE_ID into :CCF_LAST_CALL;
  update or insert into T_COLL_CASEFIG (CCF_CASE, CCF_USERS, CCF_G1_CNT, CCF_G1_FIRST, CCF_G1_LAST, CCF_G2_CNT,
      CCF_G2_FIRST, CCF_G2_LAST, CCF_G3_CNT, CCF_G3_FIRST, CCF_G3_LAST, CCF_G4_CNT, CCF_G4_FIRST, CCF_G4_LAST,
      CCF_G5_CNT, CCF_G5_FIRST, CCF_G5_LAST, CCF_G6_CNT, CCF_G6_FIRST, CCF_G6_LAST, CCF_G21_CNT, CCF_G21_FIRST,
      CCF_G21_LAST, CCF_G22_CNT, CCF_G22_FIRST, CCF_G22_LAST, CCF_G23_CNT, CCF_G23_FIRST, CCF_G23_LAST, CCF_G7_CNT,
      CCF_G7_FIRST, CCF_G7_LAST, CCF_G7_VALUE, CCF_G8_CNT, CCF_G8_FIRST, CCF_G8_LAST, CCF_G8_VALUE, CCF_G9_CNT,
      CCF_G9_FIRST, CCF_G9_LAST, CCF_G9_VALUE, CCF_G10_CNT, CCF_G10_FIRST, CCF_G10_LAST, CCF_G10_VALUE, CCF_G31_CNT,
      CCF_G31_FIRST, CCF_G31_LAST, CCF_G31_VALUE, CCF_G32_CNT, CCF_G32_FIRST, CCF_G32_LAST, CCF_G32_VALUE,
      CCF_LAST0_DATE, CCF_LAST0_CATEG, CCF_LAST1_DATE, CCF_LAST1_CATEG, CCF_LAST2_DATE, CCF_LAST2_CATEG,
      CCF_LASTR0_DATE, CCF_LASTR0_CATEG, CCF_LASTR1_DATE, CCF_LASTR1_CATEG, CCF_LASTR2_DATE, CCF_LASTR2_CATEG,
      CCF_LAST_CALL)
    values (:CASE_ID, :CCF_USERS, :CCF_G1_CNT, :CCF_G1_FIRST, :CCF_G1_LAST, :CCF_G2_CNT, :CCF_G2_FIRST,
        :CCF_G2_LAST, :CCF_G3_CNT, :CCF_G3_FIRST, :CCF_G3_LAST, :CCF_G4_CNT, :CCF_G4_FIRST, :CCF_G4_LAST,
        :CCF_G5_CNT, :CCF_G5_FIRST, :CCF_G5_LAST, :CCF_G6_CNT, :CCF_G6_FIRST, :CCF_G6_LAST, :CCF_G21_CNT,
        :CCF_G21_FIRST, :CCF_G21_LAST, :CCF_G22_CNT, :CCF_G22_FIRST, :CCF_G22_LAST, :CCF_G23_CNT, :CCF_G23_FIRST,
        :CCF_G23_LAST, :CCF_G7_CNT, :CCF_G7_FIRST, :CCF_G7_LAST, :CCF_G7_VALUE, :CCF_G8_CNT, :CCF_G8_FIRST,
        :CCF_G8_LAST, :CCF_G8_VALUE, :CCF_G9_CNT, :CCF_G9_FIRST, :CCF_G9_LAST, :CCF_G9_VALUE, :CCF_G10_CNT,
        :CCF_G10_FIRST, :CCF_G10_LAST, :CCF_G10_VALUE, :CCF_G31_CNT, :CCF_G31_FIRST, :CCF_G31_LAST, :CCF_G31_VALUE,
        :CCF_G32_CNT, :CCF_G32_FIRST, :CCF_G32_LAST, :CCF_G32_VALUE, :CCF_LAST0_DATE, :CCF_LAST0_CATEG,
        :CCF_LAST1_DATE, :CCF_LAST1_CATEG, :CCF_LAST2_DATE, :CCF_LAST2_CATEG, :CCF_LASTR0_DATE, :CCF_LASTR0_CATEG,
        :CCF_LASTR1_DATE, :CCF_LASTR1_CATEG, :CCF_LASTR2_DATE, :CCF_LASTR2_CATEG, :CCF_LAST_CALL)
    matching (CCF_CASE);
end^

-- The cases of a debtor take their last call anew.
create procedure PR_CCF_PERSON_CALLS (PERSON integer)
as
declare CASE_ID integer;
begin
  for select distinct CRY_YP from T_CROSSYP where CRY_PERSON = :PERSON and CRY_KIND = 2 into :CASE_ID do
    execute procedure PR_CCF_LAST_CALL (:CASE_ID);
end^

-- The action types of a group from a comma list of whole numbers.
create procedure PR_CCF_PUT_TYPES (GROUP_NO smallint, TYPES varchar(1000) character set ASCII)
as
declare P integer;
declare PART varchar(1000) character set ASCII;
begin
  TYPES = trim(coalesce(TYPES, ''));
  while (char_length(TYPES) > 0) do
  begin
    P = position(',' in TYPES);
    if (P = 0) then
      P = char_length(TYPES) + 1;
    PART = trim(substring(TYPES from 1 for P - 1));
    if (PART <> '') then
      update or insert into T_COLL_CASEFIG_TYPES (CFT_CATEG, CFT_GROUP) values (cast(:PART as integer), :GROUP_NO)
        matching (CFT_CATEG, CFT_GROUP);
    TYPES = substring(TYPES from P + 1);
  end
end^

-- Keeps the figures for these lists of the groups' action types, G1 for
-- group 1 and so on. Unchanged lists cost one read; changed ones compute
-- every case's figures anew.
create procedure PR_COLL_CASEFIG_KEEP (
  G1 varchar(1000) character set ASCII,
  G2 varchar(1000) character set ASCII,
  G4 varchar(1000) character set ASCII,
  G5 varchar(1000) character set ASCII,
  G7 varchar(1000) character set ASCII,
  G8 varchar(1000) character set ASCII,
  G9 varchar(1000) character set ASCII,
  G10 varchar(1000) character set ASCII,
  G21 varchar(1000) character set ASCII,
  G22 varchar(1000) character set ASCII,
  G23 varchar(1000) character set ASCII,
  G31 varchar(1000) character set ASCII,
  G32 varchar(1000) character set ASCII)
as
declare CASE_ID integer;
begin
  if (exists(select 1 from T_COLL_CASEFIG_SETUP where CFS_ID = 1
      and CFS_G1 is not distinct from :G1
      and CFS_G2 is not distinct from :G2
      and CFS_G4 is not distinct from :G4
      and CFS_G5 is not distinct from :G5
      and CFS_G7 is not distinct from :G7
      and CFS_G8 is not distinct from :G8
      and CFS_G9 is not distinct from :G9
      and CFS_G10 is not distinct from :G10
      and CFS_G21 is not distinct from :G21
      and CFS_G22 is not distinct from :G22
      and CFS_G23 is not distinct from :G23
      and CFS_G31 is not distinct from :G31
      and CFS_G32 is not distinct from :G32)) then
    exit;
  update or insert into T_COLL_CASEFIG_SETUP (CFS_ID, CFS_G1, CFS_G2, CFS_G4, CFS_G5, CFS_G7, CFS_G8, CFS_G9, CFS_G10,
                                             CFS_G21, CFS_G22, CFS_G23, CFS_G31, CFS_G32)
    values (1, :G1, :G2, :G4, :G5, :G7, :G8, :G9, :G10, :G21, :G22, :G23, :G31, :G32) matching (CFS_ID);
  delete from T_COLL_CASEFIG_TYPES;
  execute procedure PR_CCF_PUT_TYPES (1, :G1);
  execute procedure PR_CCF_PUT_TYPES (2, :G2);
  execute procedure PR_CCF_PUT_TYPES (4, :G4);
  execute procedure PR_CCF_PUT_TYPES (5, :G5);
  execute procedure PR_CCF_PUT_TYPES (7, :G7);
  execute procedure PR_CCF_PUT_TYPES (8, :G8);
  execute procedure PR_CCF_PUT_TYPES (9, :G9);
  execute procedure PR_CCF_PUT_TYPES (10, :G10);
  execute procedure PR_CCF_PUT_TYPES (21, :G21);
  execute procedure PR_CCF_PUT_TYPES (22, :G22);
  execute procedure PR_CCF_PUT_TYPES (23, :G23);
  execute procedure PR_CCF_PUT_TYPES (31, :G31);
  execute procedure PR_CCF_PUT_TYPES (32, :G32);
  execute procedure PR_CCF_PUT_TYPES (3, :G1);
  execute procedure PR_CCF_PUT_TYPES (3, :G2);
  execute procedure PR_CCF_PUT_TYPES (6, :G4);
  execute procedure PR_CCF_PUT_TYPES (6, :G5);
  delete from T_COLL_CASEFIG;
  for select YP_ID from T_YPOTHES into :CASE_ID do
    execute procedure PR_CCF_CASE (:CASE_ID);
end^

create trigger TRG_YPOTHES_CASEFIG for T_YPOTHES active after insert or update or delete position 21 as
begin
  if (updating and new.YP_ID = old.YP_ID) then
    exit;
  if (not inserting) then
    delete from T_COLL_CASEFIG where CCF_CASE = old.YP_ID;
  if (not deleting) then
    execute procedure PR_CCF_CASE (new.YP_ID);
end^

create trigger TRG_ENERG_CASEFIG for T_ENERG active after insert or update or delete position 21 as
begin
  if (updating and new.EN_ID = old.EN_ID and new.EN_YPOTH = old.EN_YPOTH and new.EN_CATEG = old.EN_CATEG
      and new.EN_USER is not distinct from old.EN_USER and new.EN_DATE is not distinct from old.EN_DATE
      and new.CR_DATE is not distinct from old.CR_DATE) then
    exit;
  if (not inserting) then
    execute procedure PR_CCF_CASE (old.EN_YPOTH);
  if (inserting or (updating and new.EN_YPOTH <> old.EN_YPOTH)) then
    execute procedure PR_CCF_CASE (new.EN_YPOTH);
end^

create trigger TRG_ECONOM_CASEFIG for T_ECONOM active after insert or update or delete position 21 as
begin
  if (updating and new.EN_ID = old.EN_ID and new.EN_YPOTH = old.EN_YPOTH and new.EN_CATEG = old.EN_CATEG
      and new.EN_USER is not distinct from old.EN_USER and new.EN_DATE is not distinct from old.EN_DATE
      and new.CR_DATE is not distinct from old.CR_DATE and new.EN_DEBIT is not distinct from old.EN_DEBIT
      and new.EN_CREDIT is not distinct from old.EN_CREDIT) then
    exit;
  if (not inserting) then
    execute procedure PR_CCF_CASE (old.EN_YPOTH);
  if (inserting or (updating and new.EN_YPOTH <> old.EN_YPOTH)) then
    execute procedure PR_CCF_CASE (new.EN_YPOTH);
end^

create trigger TRG_RELFILES_CASEFIG for T_RELFILES active after insert or update or delete position 21 as
begin
  if (updating and new.EN_ID = old.EN_ID and new.EN_YPOTH is not distinct from old.EN_YPOTH
      and new.EN_CATEG is not distinct from old.EN_CATEG and new.EN_DATE is not distinct from old.EN_DATE
      and new.CR_DATE is not distinct from old.CR_DATE) then
    exit;
  if (not inserting) then
    execute procedure PR_CCF_CASE (old.EN_YPOTH);
  if (inserting or (updating and new.EN_YPOTH is distinct from old.EN_YPOTH)) then
    execute procedure PR_CCF_CASE (new.EN_YPOTH);
end^

-- A new call can only be later than the kept one; a changed or deleted call
-- has its debtor's cases' last call computed anew.
create trigger TRG_TCD_CASEFIG for T_COLL_TELCALLS_DONE active after insert or update or delete position 21 as
declare CASE_ID integer;
declare CALLED date;
declare PERSON integer;
begin
  if (inserting) then
  begin
    CALLED = cast(new.TCD_WHEN as date);
    if (CALLED is null) then
      exit;
    for select distinct CRY_YP from T_COLL_TELS join T_CROSSYP on CRY_PERSON = CTE_SYNALL and CRY_KIND = 2
        where CTE_ID = new.TCD_TEL into :CASE_ID do
      update T_COLL_CASEFIG set CCF_LAST_CALL = :CALLED
        where CCF_CASE = :CASE_ID and (CCF_LAST_CALL is null or CCF_LAST_CALL < :CALLED);
    exit;
  end
  if (updating and new.TCD_TEL is not distinct from old.TCD_TEL
      and new.TCD_WHEN is not distinct from old.TCD_WHEN) then
    exit;
  for select CTE_SYNALL from T_COLL_TELS where CTE_ID = old.TCD_TEL into :PERSON do
    execute procedure PR_CCF_PERSON_CALLS (:PERSON);
  if (updating and new.TCD_TEL is distinct from old.TCD_TEL) then
    for select CTE_SYNALL from T_COLL_TELS where CTE_ID = new.TCD_TEL into :PERSON do
      execute procedure PR_CCF_PERSON_CALLS (:PERSON);
end^

create trigger TRG_CTE_CASEFIG for T_COLL_TELS active after update or delete position 21 as
begin
  if (updating and new.CTE_ID = old.CTE_ID and new.CTE_SYNALL is not distinct from old.CTE_SYNALL) then
    exit;
  execute procedure PR_CCF_PERSON_CALLS (old.CTE_SYNALL);
  if (updating and new.CTE_SYNALL is distinct from old.CTE_SYNALL) then
    execute procedure PR_CCF_PERSON_CALLS (new.CTE_SYNALL);
end^

create trigger TRG_CRY_CASEFIG for T_CROSSYP active after insert or update or delete position 21 as
begin
  if (updating and new.CRY_YP is not distinct from old.CRY_YP and new.CRY_PERSON is not distinct from old.CRY_PERSON
      and new.CRY_KIND is not distinct from old.CRY_KIND) then
    exit;
  if (not inserting) then
    execute procedure PR_CCF_LAST_CALL (old.CRY_YP);
  if (not deleting) then
    execute procedure PR_CCF_LAST_CALL (new.CRY_YP);
end^

set term ; ^

-- Users read the figures and the lists they were kept for; only the
-- triggers and the procedures write them.
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_COLL_CASEFIG', 0, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_COLL_CASEFIG_SETUP', 0, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_COLL_CASEFIG_TYPES', 0, '');

grant select on T_CROSSYP to procedure PR_CCF_LAST_CALL;
grant select on T_COLL_TELS to procedure PR_CCF_LAST_CALL;
grant select on T_COLL_TELCALLS_DONE to procedure PR_CCF_LAST_CALL;
grant select, update on T_COLL_CASEFIG to procedure PR_CCF_LAST_CALL;
grant select on T_YPOTHES to procedure PR_CCF_CASE;
grant select on T_ENERG to procedure PR_CCF_CASE;
grant select on T_ECONOM to procedure PR_CCF_CASE;
grant select on T_RELFILES to procedure PR_CCF_CASE;
grant select on T_COLL_CASEFIG_TYPES to procedure PR_CCF_CASE;
grant select on T_CROSSYP to procedure PR_CCF_CASE;
grant select on T_COLL_TELS to procedure PR_CCF_CASE;
grant select on T_COLL_TELCALLS_DONE to procedure PR_CCF_CASE;
grant select, insert, update, delete on T_COLL_CASEFIG to procedure PR_CCF_CASE;
grant select on T_CROSSYP to procedure PR_CCF_PERSON_CALLS;
grant execute on procedure PR_CCF_LAST_CALL to procedure PR_CCF_PERSON_CALLS;
grant select, insert, update on T_COLL_CASEFIG_TYPES to procedure PR_CCF_PUT_TYPES;
grant execute on procedure PR_CCF_PUT_TYPES to procedure PR_COLL_CASEFIG_KEEP;
grant execute on procedure PR_CCF_CASE to procedure PR_COLL_CASEFIG_KEEP;
grant select, insert, update on T_COLL_CASEFIG_SETUP to procedure PR_COLL_CASEFIG_KEEP;
grant select, delete on T_COLL_CASEFIG_TYPES to procedure PR_COLL_CASEFIG_KEEP;
grant select, delete on T_COLL_CASEFIG to procedure PR_COLL_CASEFIG_KEEP;
grant select on T_YPOTHES to procedure PR_COLL_CASEFIG_KEEP;
grant select, delete on T_COLL_CASEFIG to trigger TRG_YPOTHES_CASEFIG;
grant execute on procedure PR_CCF_CASE to trigger TRG_YPOTHES_CASEFIG;
grant execute on procedure PR_CCF_CASE to trigger TRG_ENERG_CASEFIG;
grant execute on procedure PR_CCF_CASE to trigger TRG_ECONOM_CASEFIG;
grant execute on procedure PR_CCF_CASE to trigger TRG_RELFILES_CASEFIG;
grant select on T_COLL_TELS to trigger TRG_TCD_CASEFIG;
grant select on T_CROSSYP to trigger TRG_TCD_CASEFIG;
grant select, update on T_COLL_CASEFIG to trigger TRG_TCD_CASEFIG;
grant execute on procedure PR_CCF_PERSON_CALLS to trigger TRG_TCD_CASEFIG;
grant execute on procedure PR_CCF_PERSON_CALLS to trigger TRG_CTE_CASEFIG;
grant execute on procedure PR_CCF_LAST_CALL to trigger TRG_CRY_CASEFIG;
