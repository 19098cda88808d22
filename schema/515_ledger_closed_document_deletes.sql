-- A deletion changes the balances as much as an edit does: the database
-- refuses to delete a document of a locked period, or one of the carry
-- documents between periods, whoever asks, with the texts the card gives
-- for an edit. Two kinds of work remove such documents on purpose and pass:
-- the carry, which rebuilds its own documents, and the mass delete of a
-- ledger period. They pass by a mark in a table that no client may touch.
-- The owner of the database, who could drop the rule anyway, passes too.
create global temporary table T_LGDOC_DELETE_PASS (LDP_MARK integer) on commit delete rows;
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_LGDOC_DELETE_PASS', 0, '');

create exception E_LGDOC_LOCKED_PERIOD 'Το παραστατικό δε μπορεί να μεταβληθεί γιατί ανήκει σε οριστικοποιημένη περίοδο!';
create exception E_LGDOC_TRANSFER_KIND 'Το παραστατικό δε μπορεί να μεταβληθεί γιατί αφορά ποσά εις/από μεταφορά που υπολογίζονται αυτόματα απο το σύστημα βάσει των λοιπών παραστατικών!';

set term ^ ;

create trigger TRG_LGDOCS_BD for T_LGDOCS active before delete position 0 as
begin
  if (exists (select 1 from T_LGDOC_DELETE_PASS)) then exit;
  if (current_user = (select RDB$OWNER_NAME from RDB$RELATIONS where RDB$RELATION_NAME = 'T_LGDOCS')) then exit;
  if (old.LD_CATEG in (1002, 1003)) then
    exception E_LGDOC_TRANSFER_KIND;
  if (exists (select 1 from T_LGPERIODS where LGP_ID = old.LD_PERIOD and LGP_LOCKED = '+')) then
    exception E_LGDOC_LOCKED_PERIOD;
end^

create or alter procedure PR_RECALC_BALANCES (WHO_DONE integer) as
  declare variable PREV_PERIOD integer;
  declare variable CURR_PERIOD integer;
begin
  select INT1, INT2 from T_VARKODS where ID = 201 into :PREV_PERIOD, :CURR_PERIOD;
  insert into T_LGDOC_DELETE_PASS (LDP_MARK) values (1);
  execute procedure P_LG_CARRY_BALANCES (:PREV_PERIOD, :CURR_PERIOD, :WHO_DONE);
  delete from T_LGDOC_DELETE_PASS;
end^

create or alter procedure PR_LG_RECALC_ALL as
  declare variable PERIOD integer;
  declare variable BEFORE integer;
begin
  insert into T_LGDOC_DELETE_PASS (LDP_MARK) values (1);
  for select LGP_ID from T_LGPERIODS where LGP_BEGDATE is not null order by LGP_BEGDATE, LGP_ID into :PERIOD do
  begin
    if (BEFORE is not null) then
      execute procedure P_LG_CARRY_BALANCES (:BEFORE, :PERIOD, -21);
    BEFORE = PERIOD;
  end
  delete from T_LGDOC_DELETE_PASS;
end^

create or alter procedure SP_MASS_DEL_LGDOCS (DATE_FROM date, DATE_TO date, PERIOD_DESCR varchar(200), WHO integer)
  returns (DOCS integer, ACCOUNTS integer) as
declare variable USER_ID integer;
begin
  if (DATE_FROM is null and DATE_TO is null) then
    exception E_MASS_DEL_PERIOD;
  insert into T_LGDOC_DELETE_PASS (LDP_MARK) values (1);
  delete from T_LGDOCS
    where (:DATE_FROM is null or LD_DATE >= :DATE_FROM) and (:DATE_TO is null or LD_DATE <= :DATE_TO);
  DOCS = row_count;
  delete from T_LGDOC_DELETE_PASS;
  update T_LGACCOUNTS set LG_BALANCE = 0, LG_PREV_BALANCE = 0, LG_MOVE_CNT = 0, LG_MOVE_PREV_CNT = 0;
  ACCOUNTS = row_count;
  execute procedure P_HIST_USER (WHO) returning_values :USER_ID;
  insert into T_HIST_ACTIONS (HACT_ID, HACT_CATEG_STR, HACT_SUBCATEG_STR, HACT_CATEG, HACT_DATA, HACT_USER,
                              HACT_USER_INS, HACT_USER_UPD, HACT_WHEN_LUPD)
    values (-1, 'MASS_DEL', 'LG_DOCS', 0, '<<Period>>' || coalesce(:PERIOD_DESCR, '') || '<</Period>>'
            || ascii_char(13) || '<<Recs>>' || :ACCOUNTS || '<</Recs>>', :USER_ID, :USER_ID, :USER_ID, '1900-10-01');
end^

set term ; ^

grant select on T_LGDOC_DELETE_PASS to trigger TRG_LGDOCS_BD;
grant select on T_LGPERIODS to trigger TRG_LGDOCS_BD;
grant usage on exception E_LGDOC_LOCKED_PERIOD to trigger TRG_LGDOCS_BD;
grant usage on exception E_LGDOC_TRANSFER_KIND to trigger TRG_LGDOCS_BD;
grant insert, delete on T_LGDOC_DELETE_PASS to procedure PR_RECALC_BALANCES;
grant insert, delete on T_LGDOC_DELETE_PASS to procedure PR_LG_RECALC_ALL;
grant insert, delete on T_LGDOC_DELETE_PASS to procedure SP_MASS_DEL_LGDOCS;
