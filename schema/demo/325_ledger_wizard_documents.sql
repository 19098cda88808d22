-- A notary's claim and a collaborator's payment on case Α-101/2026, each a
-- ledger document of one debit line on the person's account with its move
-- in the case, as the step-by-step window stores them. Their keys stand far
-- past the small ones that tests write by hand, and new documents and lines
-- take keys after them.
insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_UDOCDESCR, LD_STRNUM, LD_CATEG, LD_PERIOD, LD_USER_INS, LD_USER_UPD)
  values (9001, '2026-03-10', 'Αμοιβή συμβολαιογράφου για πληρεξούσιο', 'ΑΜΟΙΒΗ ΣΥΜΒΟΛΑΙΟΓΡΑΦΟΥ ΓΙΑ ΠΛΗΡΕΞΟΥΣΙΟ',
          'Σ-118', 3002, 2, 1, 1);
insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, LM_NOTES, LM_YPOTH, LM_SYNALL, LM_CURRENCY)
  values (9001, 9001, 34, 80, 0,
          'Παπαδόπουλος Νικόλαος', (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-101/2026'), 0, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT,
                      EN_DEBIT, EN_CURRENCY, EN_SYMB, EN_DEP, EN_EDIK, EN_CUSTST, EN_THREAD, EN_USRSTR1, EN_INT1, EN_INT2,
                      EN_INT3, EN_INT4, EN_LG)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 55, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-101/2026'), 0, '2026-03-10', '*',
          'Πληρεξούσιο προς τον δικηγόρο', 0, 80, 0, 14, 0, 0, 0, 0, 'Σ-118',
          9001, 0, 0, 0, 0);

insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_UDOCDESCR, LD_STRNUM, LD_CATEG, LD_PERIOD, LD_USER_INS, LD_USER_UPD)
  values (9002, '2026-03-12', 'Παράβολο κατάθεσης από συνεργάτη', 'ΠΑΡΑΒΟΛΟ ΚΑΤΑΘΕΣΗΣ ΑΠΟ ΣΥΝΕΡΓΑΤΗ', null,
          4000, 2, 1, 1);
insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, LM_NOTES, LM_YPOTH, LM_SYNALL, LM_CURRENCY)
  values (9002, 9002,
          (select USR_LGACC from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), 45, 0, 'Παπαδόπουλος Νικόλαος',
          (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-101/2026'), 0, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT,
                      EN_DEBIT, EN_CURRENCY, EN_SYMB, EN_DEP, EN_EDIK, EN_CUSTST, EN_THREAD, EN_INT1, EN_INT2, EN_INT3,
                      EN_INT4, EN_LG)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 52, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-101/2026'),
          (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '2026-03-12', '*',
          'Παράβολο κατάθεσης αγωγής', 0, 45, 0, 0, 0, 0, 0, 0,
          9002, 0, 0, 0, 0);
set generator GEN_LD_ID to 9002;
set generator GEN_LM_ID to 9002;
