-- The collection figures of each case in each case set, kept by triggers so
-- that a set's statistics read one row per member instead of reaching every
-- member's case and actions. The figures depend on the collection settings
-- (which action types are promises, payments, conversations and initial
-- debts, which case field holds the debt); the client keeps them for the
-- settings it reads, and they are computed anew whenever those change.

-- One row per case and set of cases; RCF_ACTIVE counts the case's active
-- member rows in the set. Null sums and counts: the case has no such action.
create table T_RECSET_COLLFIG (
  RCF_RECSET integer not null,
  RCF_REC integer not null,
  RCF_ACTIVE integer default 0 not null,
  RCF_YPO EMONEY_TYPE,
  RCF_PAY EMONEY_TYPE,
  RCF_DEBTS EMONEY_TYPE,
  RCF_LATE integer,
  RCF_SAME smallint,
  RCF_DEBT_FIELD double precision,
  constraint PK_RECSET_COLLFIG primary key (RCF_RECSET, RCF_REC)
);
create index IDX_RCF_REC on T_RECSET_COLLFIG (RCF_REC);

-- The settings the figures are kept for (row 1, made by the first keeping):
-- RCS_LISTS as the client writes them, the debt field's number among
-- YP_USRNUM1..5 (0 none).
create table T_RECSET_COLLFIG_SETUP (
  RCS_ID integer not null primary key,
  RCS_LISTS varchar(4000),
  RCS_DEBT_FIELD smallint default 0 not null
);

-- The action types of the settings by role: Y promise, P payment,
-- D initial debt (economic actions), S conversation (progress actions).
create table T_RECSET_COLLFIG_TYPES (
  RCT_CATEG integer not null,
  RCT_ROLE char(1) not null,
  constraint PK_RECSET_COLLFIG_TYPES primary key (RCT_CATEG, RCT_ROLE)
);

create exception E_COLLFIG_DEBT_FIELD 'Το πεδίο οφειλής @1 δεν είναι αριθμητικό πεδίο της υπόθεσης';

set term ^ ;

-- The figures of one case under the kept settings. The action type is
-- compared without its index, so that the actions are reached through
-- their case and never through every action of a type in the office.
create procedure PR_RCF_CASE_FIGURES (CASE_ID integer)
returns (YPO EMONEY_TYPE, PAY EMONEY_TYPE, DEBTS EMONEY_TYPE, LATE integer, SAME smallint,
         DEBT_FIELD double precision)
as
declare FIELD_NO smallint;
declare BEGDATE date;
begin
  select RCS_DEBT_FIELD from T_RECSET_COLLFIG_SETUP where RCS_ID = 1 into :FIELD_NO;
  BEGDATE = null;
  DEBT_FIELD = null;
  select YP_BEGDATE, decode(:FIELD_NO, 1, YP_USRNUM1, 2, YP_USRNUM2, 3, YP_USRNUM3, 4, YP_USRNUM4, 5, YP_USRNUM5)
    from T_YPOTHES where YP_ID = :CASE_ID into :BEGDATE, :DEBT_FIELD;
  select sum(iif(T.RCT_ROLE = 'Y', coalesce(E.EN_CREDIT, 0), null)),
         sum(iif(T.RCT_ROLE = 'P', coalesce(E.EN_CREDIT, 0), null)),
         sum(iif(T.RCT_ROLE = 'D', coalesce(E.EN_DEBIT, 0), null)),
         sum(iif(T.RCT_ROLE = 'Y' and E.EN_DATE > :BEGDATE + 10, 1, null))
    from T_ECONOM E join T_RECSET_COLLFIG_TYPES T on T.RCT_CATEG = E.EN_CATEG + 0
    where E.EN_YPOTH = :CASE_ID
    into :YPO, :PAY, :DEBTS, :LATE;
  SAME = null;
  if (exists(select 1 from T_ENERG N join T_RECSET_COLLFIG_TYPES T on T.RCT_CATEG = N.EN_CATEG + 0
             and T.RCT_ROLE = 'S' where N.EN_YPOTH = :CASE_ID)) then
    SAME = 1;
  suspend;
end^

-- Every set's row of the case takes its figures anew.
create procedure PR_RCF_CASE (CASE_ID integer)
as
declare YPO EMONEY_TYPE;
declare PAY EMONEY_TYPE;
declare DEBTS EMONEY_TYPE;
declare LATE integer;
declare SAME smallint;
declare DEBT_FIELD double precision;
begin
  select YPO, PAY, DEBTS, LATE, SAME, DEBT_FIELD from PR_RCF_CASE_FIGURES (:CASE_ID)
    into :YPO, :PAY, :DEBTS, :LATE, :SAME, :DEBT_FIELD;
  update T_RECSET_COLLFIG set RCF_YPO = :YPO, RCF_PAY = :PAY, RCF_DEBTS = :DEBTS, RCF_LATE = :LATE,
    RCF_SAME = :SAME, RCF_DEBT_FIELD = :DEBT_FIELD
    where RCF_REC = :CASE_ID;
end^

-- The row of a case in a set follows its member rows: gone with the last of
-- them, its active count otherwise. Only sets of cases keep figures.
create procedure PR_RCF_MEMBER (SET_ID integer, CASE_ID integer)
as
declare MEMBERS integer;
declare ACTIVE integer;
begin
  select count(*), count(iif(RSD_ATTR = 1, 1, null)) from T_RECSET_DET
    where RSD_RECSET = :SET_ID and RSD_REC = :CASE_ID into :MEMBERS, :ACTIVE;
  if (MEMBERS = 0) then
  begin
    delete from T_RECSET_COLLFIG where RCF_RECSET = :SET_ID and RCF_REC = :CASE_ID;
    exit;
  end
  update T_RECSET_COLLFIG set RCF_ACTIVE = :ACTIVE where RCF_RECSET = :SET_ID and RCF_REC = :CASE_ID;
  if (row_count > 0) then
    exit;
  if (not exists(select 1 from T_RECSETS where RST_ID = :SET_ID and RST_RECTYPE = 34)) then
    exit;
  insert into T_RECSET_COLLFIG (RCF_RECSET, RCF_REC, RCF_ACTIVE, RCF_YPO, RCF_PAY, RCF_DEBTS, RCF_LATE, RCF_SAME,
                                RCF_DEBT_FIELD)
    select :SET_ID, :CASE_ID, :ACTIVE, YPO, PAY, DEBTS, LATE, SAME, DEBT_FIELD from PR_RCF_CASE_FIGURES (:CASE_ID);
end^

-- The action types of one role from a comma list of whole numbers.
create procedure PR_RCF_PUT_TYPES (LIST varchar(4000), ROLE char(1))
as
declare P integer;
declare PART varchar(4000);
begin
  LIST = trim(coalesce(LIST, ''));
  while (char_length(LIST) > 0) do
  begin
    P = position(',' in LIST);
    if (P = 0) then
      P = char_length(LIST) + 1;
    PART = trim(substring(LIST from 1 for P - 1));
    if (PART <> '') then
      update or insert into T_RECSET_COLLFIG_TYPES (RCT_CATEG, RCT_ROLE) values (cast(:PART as integer), :ROLE)
        matching (RCT_CATEG, RCT_ROLE);
    LIST = substring(LIST from P + 1);
  end
end^

-- Keeps the figures for these settings: the lists of action types as comma
-- lists, the debt field's column (empty for none). Unchanged settings cost
-- one read; changed ones compute every set's figures anew.
create procedure PR_RECSET_COLLFIG_KEEP (PROMISES varchar(4000), PAYMENTS varchar(4000),
                                         CONVERSATIONS varchar(4000), DEBTS varchar(4000), DEBT_COLUMN varchar(31))
as
declare LISTS varchar(4000);
declare FIELD_NO smallint;
declare CASE_ID integer;
begin
  DEBT_COLUMN = upper(trim(coalesce(DEBT_COLUMN, '')));
  FIELD_NO = decode(DEBT_COLUMN, '', 0, 'YP_USRNUM1', 1, 'YP_USRNUM2', 2, 'YP_USRNUM3', 3, 'YP_USRNUM4', 4,
                    'YP_USRNUM5', 5, -1);
  if (FIELD_NO < 0) then
    exception E_COLLFIG_DEBT_FIELD using (DEBT_COLUMN);
  LISTS = coalesce(PROMISES, '') || '/' || coalesce(PAYMENTS, '') || '/' || coalesce(CONVERSATIONS, '') || '/'
          || coalesce(DEBTS, '') || '/' || DEBT_COLUMN;
  if (exists(select 1 from T_RECSET_COLLFIG_SETUP where RCS_ID = 1 and RCS_LISTS = :LISTS)) then
    exit;
  update or insert into T_RECSET_COLLFIG_SETUP (RCS_ID, RCS_LISTS, RCS_DEBT_FIELD) values (1, :LISTS, :FIELD_NO)
    matching (RCS_ID);
  delete from T_RECSET_COLLFIG_TYPES;
  execute procedure PR_RCF_PUT_TYPES (:PROMISES, 'Y');
  execute procedure PR_RCF_PUT_TYPES (:PAYMENTS, 'P');
  execute procedure PR_RCF_PUT_TYPES (:CONVERSATIONS, 'S');
  execute procedure PR_RCF_PUT_TYPES (:DEBTS, 'D');
  delete from T_RECSET_COLLFIG;
  insert into T_RECSET_COLLFIG (RCF_RECSET, RCF_REC, RCF_ACTIVE)
    select RSD_RECSET, RSD_REC, count(iif(RSD_ATTR = 1, 1, null)) from T_RECSET_DET
      join T_RECSETS on RST_ID = RSD_RECSET and RST_RECTYPE = 34
      group by RSD_RECSET, RSD_REC;
  for select distinct RCF_REC from T_RECSET_COLLFIG into :CASE_ID do
    execute procedure PR_RCF_CASE (:CASE_ID);
end^

create trigger TRG_RSD_COLLFIG for T_RECSET_DET active after insert or update or delete position 20 as
begin
  if (not inserting) then
    execute procedure PR_RCF_MEMBER (old.RSD_RECSET, old.RSD_REC);
  if (not deleting) then
    if (inserting or new.RSD_RECSET <> old.RSD_RECSET or new.RSD_REC <> old.RSD_REC
        or new.RSD_ATTR is distinct from old.RSD_ATTR) then
      execute procedure PR_RCF_MEMBER (new.RSD_RECSET, new.RSD_REC);
end^

-- A new action adds itself to the figures; a changed or deleted one has its
-- case's figures computed anew.
create trigger TRG_ECONOM_COLLFIG for T_ECONOM active after insert or update or delete position 20 as
declare OLD_CASE integer;
declare NEW_CASE integer;
declare PROMISE smallint;
declare PAYMENT smallint;
declare DEBT smallint;
declare BEGDATE date;
begin
  if (inserting) then
  begin
    PROMISE = iif(exists(select 1 from T_RECSET_COLLFIG_TYPES where RCT_CATEG = new.EN_CATEG and RCT_ROLE = 'Y'), 1, 0);
    PAYMENT = iif(exists(select 1 from T_RECSET_COLLFIG_TYPES where RCT_CATEG = new.EN_CATEG and RCT_ROLE = 'P'), 1, 0);
    DEBT = iif(exists(select 1 from T_RECSET_COLLFIG_TYPES where RCT_CATEG = new.EN_CATEG and RCT_ROLE = 'D'), 1, 0);
    if (PROMISE + PAYMENT + DEBT = 0 or not exists(select 1 from T_RECSET_COLLFIG where RCF_REC = new.EN_YPOTH)) then
      exit;
    if (PROMISE = 1) then
      select YP_BEGDATE from T_YPOTHES where YP_ID = new.EN_YPOTH into :BEGDATE;
    update T_RECSET_COLLFIG set
      RCF_YPO = iif(:PROMISE = 1, coalesce(RCF_YPO, 0) + coalesce(new.EN_CREDIT, 0), RCF_YPO),
      RCF_PAY = iif(:PAYMENT = 1, coalesce(RCF_PAY, 0) + coalesce(new.EN_CREDIT, 0), RCF_PAY),
      RCF_DEBTS = iif(:DEBT = 1, coalesce(RCF_DEBTS, 0) + coalesce(new.EN_DEBIT, 0), RCF_DEBTS),
      RCF_LATE = iif(:PROMISE = 1 and new.EN_DATE > :BEGDATE + 10, coalesce(RCF_LATE, 0) + 1, RCF_LATE)
      where RCF_REC = new.EN_YPOTH;
    exit;
  end
  if (updating and new.EN_YPOTH = old.EN_YPOTH and new.EN_CATEG = old.EN_CATEG
      and new.EN_CREDIT is not distinct from old.EN_CREDIT and new.EN_DEBIT is not distinct from old.EN_DEBIT
      and new.EN_DATE is not distinct from old.EN_DATE) then
    exit;
  if (exists(select 1 from T_RECSET_COLLFIG_TYPES where RCT_CATEG = old.EN_CATEG and RCT_ROLE in ('Y', 'P', 'D'))
      and exists(select 1 from T_RECSET_COLLFIG where RCF_REC = old.EN_YPOTH)) then
    OLD_CASE = old.EN_YPOTH;
  if (not deleting) then
    if (exists(select 1 from T_RECSET_COLLFIG_TYPES where RCT_CATEG = new.EN_CATEG and RCT_ROLE in ('Y', 'P', 'D'))
        and exists(select 1 from T_RECSET_COLLFIG where RCF_REC = new.EN_YPOTH)) then
      NEW_CASE = new.EN_YPOTH;
  if (OLD_CASE is not null) then
    execute procedure PR_RCF_CASE (:OLD_CASE);
  if (NEW_CASE is not null and NEW_CASE is distinct from OLD_CASE) then
    execute procedure PR_RCF_CASE (:NEW_CASE);
end^

create trigger TRG_ENERG_COLLFIG for T_ENERG active after insert or update or delete position 20 as
declare OLD_CASE integer;
declare NEW_CASE integer;
begin
  if (inserting) then
  begin
    if (exists(select 1 from T_RECSET_COLLFIG_TYPES where RCT_CATEG = new.EN_CATEG and RCT_ROLE = 'S')) then
      update T_RECSET_COLLFIG set RCF_SAME = 1 where RCF_REC = new.EN_YPOTH and RCF_SAME is null;
    exit;
  end
  if (updating and new.EN_YPOTH = old.EN_YPOTH and new.EN_CATEG = old.EN_CATEG) then
    exit;
  if (exists(select 1 from T_RECSET_COLLFIG_TYPES where RCT_CATEG = old.EN_CATEG and RCT_ROLE = 'S')
      and exists(select 1 from T_RECSET_COLLFIG where RCF_REC = old.EN_YPOTH)) then
    OLD_CASE = old.EN_YPOTH;
  if (not deleting) then
    if (exists(select 1 from T_RECSET_COLLFIG_TYPES where RCT_CATEG = new.EN_CATEG and RCT_ROLE = 'S')
        and exists(select 1 from T_RECSET_COLLFIG where RCF_REC = new.EN_YPOTH)) then
      NEW_CASE = new.EN_YPOTH;
  if (OLD_CASE is not null) then
    execute procedure PR_RCF_CASE (:OLD_CASE);
  if (NEW_CASE is not null and NEW_CASE is distinct from OLD_CASE) then
    execute procedure PR_RCF_CASE (:NEW_CASE);
end^

-- The start date and the numeric fields, one of which may be the debt.
create trigger TRG_YPOTHES_COLLFIG for T_YPOTHES active after update or delete position 20 as
begin
  if (updating and new.YP_ID = old.YP_ID and new.YP_BEGDATE is not distinct from old.YP_BEGDATE
      and new.YP_USRNUM1 is not distinct from old.YP_USRNUM1 and new.YP_USRNUM2 is not distinct from old.YP_USRNUM2
      and new.YP_USRNUM3 is not distinct from old.YP_USRNUM3 and new.YP_USRNUM4 is not distinct from old.YP_USRNUM4
      and new.YP_USRNUM5 is not distinct from old.YP_USRNUM5) then
    exit;
  if (exists(select 1 from T_RECSET_COLLFIG where RCF_REC = old.YP_ID)) then
    execute procedure PR_RCF_CASE (old.YP_ID);
  if (updating and new.YP_ID <> old.YP_ID) then
    if (exists(select 1 from T_RECSET_COLLFIG where RCF_REC = new.YP_ID)) then
      execute procedure PR_RCF_CASE (new.YP_ID);
end^

set term ; ^

-- Users read the figures and the settings they were kept for; only the
-- triggers and the procedures write them.
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_RECSET_COLLFIG', 0, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_RECSET_COLLFIG_SETUP', 0, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_RECSET_COLLFIG_TYPES', 0, '');

grant select on T_RECSET_COLLFIG_SETUP to procedure PR_RCF_CASE_FIGURES;
grant select on T_RECSET_COLLFIG_TYPES to procedure PR_RCF_CASE_FIGURES;
grant select on T_YPOTHES to procedure PR_RCF_CASE_FIGURES;
grant select on T_ECONOM to procedure PR_RCF_CASE_FIGURES;
grant select on T_ENERG to procedure PR_RCF_CASE_FIGURES;
grant execute on procedure PR_RCF_CASE_FIGURES to procedure PR_RCF_CASE;
grant select, update on T_RECSET_COLLFIG to procedure PR_RCF_CASE;
grant execute on procedure PR_RCF_CASE_FIGURES to procedure PR_RCF_MEMBER;
grant select, insert, update, delete on T_RECSET_COLLFIG to procedure PR_RCF_MEMBER;
grant select on T_RECSET_DET to procedure PR_RCF_MEMBER;
grant select on T_RECSETS to procedure PR_RCF_MEMBER;
grant select, insert, update on T_RECSET_COLLFIG_TYPES to procedure PR_RCF_PUT_TYPES;
grant execute on procedure PR_RCF_PUT_TYPES to procedure PR_RECSET_COLLFIG_KEEP;
grant execute on procedure PR_RCF_CASE to procedure PR_RECSET_COLLFIG_KEEP;
grant usage on exception E_COLLFIG_DEBT_FIELD to procedure PR_RECSET_COLLFIG_KEEP;
grant select, insert, update on T_RECSET_COLLFIG_SETUP to procedure PR_RECSET_COLLFIG_KEEP;
grant select, delete on T_RECSET_COLLFIG_TYPES to procedure PR_RECSET_COLLFIG_KEEP;
grant select, insert, delete on T_RECSET_COLLFIG to procedure PR_RECSET_COLLFIG_KEEP;
grant select on T_RECSET_DET to procedure PR_RECSET_COLLFIG_KEEP;
grant select on T_RECSETS to procedure PR_RECSET_COLLFIG_KEEP;
grant execute on procedure PR_RCF_MEMBER to trigger TRG_RSD_COLLFIG;
grant execute on procedure PR_RCF_CASE to trigger TRG_ECONOM_COLLFIG;
grant select on T_RECSET_COLLFIG_TYPES to trigger TRG_ECONOM_COLLFIG;
grant select, update on T_RECSET_COLLFIG to trigger TRG_ECONOM_COLLFIG;
grant select on T_YPOTHES to trigger TRG_ECONOM_COLLFIG;
grant execute on procedure PR_RCF_CASE to trigger TRG_ENERG_COLLFIG;
grant select on T_RECSET_COLLFIG_TYPES to trigger TRG_ENERG_COLLFIG;
grant select, update on T_RECSET_COLLFIG to trigger TRG_ENERG_COLLFIG;
grant execute on procedure PR_RCF_CASE to trigger TRG_YPOTHES_COLLFIG;
grant select on T_RECSET_COLLFIG to trigger TRG_YPOTHES_COLLFIG;
