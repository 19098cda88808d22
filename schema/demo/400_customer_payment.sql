-- A payment of this month by "Παπαδόπουλος Νικόλαος" into the cash box,
-- spread over his case Α-101/2026 against its expenses and its fees, as the
-- payment window stores it: two credit lines and one move per type. The
-- keys come from the generators, the document is found again by its paper.
insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_UDOCDESCR, LD_STRNUM, LD_CATEG, LD_PERIOD, LD_USER_INS, LD_USER_UPD)
  values (gen_id(GEN_LD_ID, 1), current_date, 'Πληρωμή Παπαδόπουλου Νικολάου', 'ΠΛΗΡΩΜΗ ΠΑΠΑΔΟΠΟΥΛΟΥ ΝΙΚΟΛΑΟΥ',
          'ΑΠΥ-31', 10001, 2, 1, 1);
insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, LM_NOTES, LM_YPOTH, LM_SYNALL, LM_CURRENCY)
  values (gen_id(GEN_LM_ID, 1), (select LD_ID from T_LGDOCS where LD_STRNUM = 'ΑΠΥ-31' and LD_CATEG = 10001), 1, 0, 600,
          'Μετρητά', 0, 0, 0);
insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, LM_NOTES, LM_YPOTH, LM_SYNALL, LM_CURRENCY)
  values (gen_id(GEN_LM_ID, 1), (select LD_ID from T_LGDOCS where LD_STRNUM = 'ΑΠΥ-31' and LD_CATEG = 10001), 20, 0, 600,
          'Έναντι Α-101/2026', 0, 0, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT,
                      EN_DEBIT, EN_CURRENCY, EN_SYMB, EN_DEP, EN_EDIK, EN_CUSTST, EN_THREAD, EN_USRSTR1, EN_INT1, EN_INT2,
                      EN_INT3, EN_INT4, EN_LG)
  select gen_id(GEN_ECONOM_ID, 1), 1, 1, CREDITS.PAY_TYPE, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-101/2026'), 1,
         LD_DATE, '*',
         'Πληρωμή Πελάτη Νο: ΑΠΥ-31 από ' || lpad(extract(day from LD_DATE), 2, '0') || '.'
           || lpad(extract(month from LD_DATE), 2, '0') || '.' || extract(year from LD_DATE),
         CREDITS.AMOUNT, 0, 0, 0, 0, 0, 0, 0, 'ΑΠΥ-31', LD_ID, 0, 0, 0, 0
  from T_LGDOCS
  cross join (select 53 PAY_TYPE, 120 AMOUNT from RDB$DATABASE union all select 46, 480 from RDB$DATABASE) CREDITS
  where LD_STRNUM = 'ΑΠΥ-31' and LD_CATEG = 10001;
