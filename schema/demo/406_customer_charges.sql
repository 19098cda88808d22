-- The demo cases' fees and expenses of the current period's year carried
-- into the ledger as the customers' charges run posts them: one kind 7001
-- document per economic move of the charge list (43, 51, 52 with their
-- subtypes), with its one net debit line on the customer's account under
-- "Πελάτες", and the move pointing to that line. A new run only updates.
set term ^ ;
execute block as
  declare move_id integer;
  declare case_id integer;
  declare customer integer;
  declare account integer;
  declare amount numeric(15,2);
  declare move_date date;
  declare doc integer;
  declare line integer;
  declare period integer = 2;
  declare demo_user integer;
begin
  select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO' into :demo_user;
  for select E.EN_ID, E.EN_YPOTH, S.SY_ID, S.SY_LGACC, coalesce(E.EN_DEBIT, 0) - coalesce(E.EN_CREDIT, 0), E.EN_DATE
      from T_ECONOM E
      join T_YPOTHES Y on Y.YP_ID = E.EN_YPOTH
      join T_SYNALL S on S.SY_ID = Y.YP_CUST
      join T_LGACCOUNTS A on A.LG_ID = S.SY_LGACC
      join T_ENTYPES T on T.ET_ID = E.EN_CATEG
      join T_LGPERIODS P on P.LGP_ID = :period
      where S.SY_ID > 0 and S.SY_LGACC > 0 and A.LG_TREEKOD starting with '30'
        and coalesce(E.EN_LG, 0) = 0
        and extract(year from E.EN_DATE) = extract(year from P.LGP_BEGDATE)
        and (T.ET_KODID starting with '04001030' or T.ET_KODID starting with '04004003'
             or T.ET_KODID starting with '04004005')
      order by E.EN_ID
      into :move_id, :case_id, :customer, :account, :amount, :move_date do
  begin
    doc = gen_id(GEN_LD_ID, 1);
    line = gen_id(GEN_LM_ID, 1);
    insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_UDOCDESCR, LD_STRNUM, LD_CATEG, LD_PERIOD, LD_USER_INS,
                          LD_USER_UPD, LD_WHEN_LUPD, LD_LOCKED)
      values (:doc, :move_date, 'Χρεώσεις πελατών', 'ΧΡΕΩΣΕΙΣ ΠΕΛΑΤΩΝ', '', 7001, :period, :demo_user, :demo_user,
              '1920-01-01', '-');
    insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_DEBIT2, LM_CREDIT, LM_CREDIT2, LM_NOTES, LM_YPOTH,
                           LM_SYNALL)
      values (:line, :doc, :account, :amount, 0, 0, 0, 'Χρεώσεις πελατών', :case_id, :customer);
    update T_ECONOM set EN_LG = :line where EN_ID = :move_id;
  end
end^
set term ; ^
