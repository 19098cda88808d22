-- The history of the administrator's irreversible actions, and the two mass
-- deletions that write it. Each deletion and its history row run as one
-- procedure in one transaction, so a history that fails takes the deletion
-- back with it. The deletes and the reset run with the caller's own rights:
-- a user who may not delete actions or documents is refused by the
-- database. Only the procedures write the history; everyone reads it.
create table T_HIST_ACTIONS (
  HACT_ID integer not null primary key,
  HACT_CATEG_STR varchar(30),
  HACT_SUBCATEG_STR varchar(30),
  HACT_CATEG integer default 0,
  HACT_DATA blob sub_type text,
  HACT_USER integer,
  HACT_USER_INS integer,
  HACT_USER_UPD integer,
  HACT_WHEN_INS timestamp default current_timestamp,
  HACT_WHEN_UPD timestamp default current_timestamp,
  HACT_WHEN_LUPD timestamp
);
create generator GEN_HACT_ID;
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_HIST_ACTIONS', 0, 'S');

-- The accounts' carried balances and move counts, which a deletion of the
-- ledger's documents resets.
-- Never empty, so that an earlier database's accounts read 0 at once.
alter table T_LGACCOUNTS add LG_BALANCE numeric(15,2) default 0 not null;
alter table T_LGACCOUNTS add LG_PREV_BALANCE numeric(15,2) default 0 not null;
alter table T_LGACCOUNTS add LG_MOVE_CNT integer default 0 not null;
alter table T_LGACCOUNTS add LG_MOVE_PREV_CNT integer default 0 not null;

create exception E_MASS_DEL_BRANCH 'Δεν έχετε επιλέξει κατηγορία!';
create exception E_MASS_DEL_PERIOD 'Η διαγραφή των Λογιστικών Κινήσεων χρειάζεται περίοδο με ημερομηνίες';

set term ^ ;

create trigger TRG_HIST_ACTIONS_BI for T_HIST_ACTIONS active before insert position 0 as
begin
  if (new.HACT_ID is null or new.HACT_ID <= 0) then
    new.HACT_ID = gen_id(GEN_HACT_ID, 1);
end^

-- The workstation's user when the caller is a client, else the one named:
-- a client cannot write another user into the history.
create procedure P_HIST_USER (WHO integer) returns (USER_ID integer) as
begin
  USER_ID = WHO;
  if (current_role starting with 'TAVRION_U') then
    USER_ID = cast(substring(current_role from 10) as integer);
end^

-- Every action of kind 0 (T_ENERG), 1 (T_ECONOM) or 2 (T_RELFILES) whose
-- type lies under the tree-code prefix and whose date lies in the period
-- (an open end takes every date on that side); an economic move made by a
-- ledger document stays with its document.
create procedure SP_MASS_DEL_ACTIONS (ACTION_KIND integer, PREFIX varchar(12), DATE_FROM date, DATE_TO date,
                                      HISTORY varchar(4000), WHO integer) returns (RECS integer) as
declare variable USER_ID integer;
begin
  if (coalesce(PREFIX, '') = '') then
    exception E_MASS_DEL_BRANCH;
  if (ACTION_KIND = 1) then
    delete from T_ECONOM E
      where exists (select 1 from T_ENTYPES T where T.ET_ID = E.EN_CATEG and T.ET_KODID starting with :PREFIX)
        and (:DATE_FROM is null or E.EN_DATE >= :DATE_FROM)
        and (:DATE_TO is null or E.EN_DATE < dateadd(1 day to :DATE_TO))
        and not exists (select 1 from T_LGDOCS D where D.LD_ID = E.EN_INT1);
  else if (ACTION_KIND = 2) then
    delete from T_RELFILES E
      where exists (select 1 from T_ENTYPES T where T.ET_ID = E.EN_CATEG and T.ET_KODID starting with :PREFIX)
        and (:DATE_FROM is null or E.EN_DATE >= :DATE_FROM)
        and (:DATE_TO is null or E.EN_DATE < dateadd(1 day to :DATE_TO));
  else
    delete from T_ENERG E
      where exists (select 1 from T_ENTYPES T where T.ET_ID = E.EN_CATEG and T.ET_KODID starting with :PREFIX)
        and (:DATE_FROM is null or E.EN_DATE >= :DATE_FROM)
        and (:DATE_TO is null or E.EN_DATE < dateadd(1 day to :DATE_TO));
  RECS = row_count;
  execute procedure P_HIST_USER (WHO) returning_values :USER_ID;
  insert into T_HIST_ACTIONS (HACT_ID, HACT_CATEG_STR, HACT_SUBCATEG_STR, HACT_CATEG, HACT_DATA, HACT_USER,
                              HACT_USER_INS, HACT_USER_UPD, HACT_WHEN_LUPD)
    values (-1, 'MASS_DEL', 'CASE_MOVES', 0, :HISTORY || ascii_char(13) || '<<Recs>>' || :RECS || '<</Recs>>',
            :USER_ID, :USER_ID, :USER_ID, '1900-10-01');
end^

-- Every ledger document of the period, whose lines and case moves go with
-- it, and the reset of every account's balances; the history counts the
-- accounts reset.
create procedure SP_MASS_DEL_LGDOCS (DATE_FROM date, DATE_TO date, PERIOD_DESCR varchar(200), WHO integer)
  returns (DOCS integer, ACCOUNTS integer) as
declare variable USER_ID integer;
begin
  if (DATE_FROM is null and DATE_TO is null) then
    exception E_MASS_DEL_PERIOD;
  delete from T_LGDOCS
    where (:DATE_FROM is null or LD_DATE >= :DATE_FROM) and (:DATE_TO is null or LD_DATE <= :DATE_TO);
  DOCS = row_count;
  update T_LGACCOUNTS set LG_BALANCE = 0, LG_PREV_BALANCE = 0, LG_MOVE_CNT = 0, LG_MOVE_PREV_CNT = 0;
  ACCOUNTS = row_count;
  execute procedure P_HIST_USER (WHO) returning_values :USER_ID;
  insert into T_HIST_ACTIONS (HACT_ID, HACT_CATEG_STR, HACT_SUBCATEG_STR, HACT_CATEG, HACT_DATA, HACT_USER,
                              HACT_USER_INS, HACT_USER_UPD, HACT_WHEN_LUPD)
    values (-1, 'MASS_DEL', 'LG_DOCS', 0, '<<Period>>' || coalesce(:PERIOD_DESCR, '') || '<</Period>>'
            || ascii_char(13) || '<<Recs>>' || :ACCOUNTS || '<</Recs>>', :USER_ID, :USER_ID, :USER_ID, '1900-10-01');
end^

set term ; ^

grant usage on generator GEN_HACT_ID to trigger TRG_HIST_ACTIONS_BI;
grant insert on T_HIST_ACTIONS to procedure SP_MASS_DEL_ACTIONS;
grant insert on T_HIST_ACTIONS to procedure SP_MASS_DEL_LGDOCS;
grant execute on procedure P_HIST_USER to procedure SP_MASS_DEL_ACTIONS;
grant execute on procedure P_HIST_USER to procedure SP_MASS_DEL_LGDOCS;
grant usage on exception E_MASS_DEL_BRANCH to procedure SP_MASS_DEL_ACTIONS;
grant usage on exception E_MASS_DEL_PERIOD to procedure SP_MASS_DEL_LGDOCS;
