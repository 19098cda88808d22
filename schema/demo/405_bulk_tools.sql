-- What the administrator's bulk tools act on in the demo office: old
-- telephone actions of 2019 to delete with their period, two documents of
-- the closed year 2025, the outcome percentage as a labelled case field with
-- and three civil cases whose subjects hold "αγωγή" (the case of Νίκος
-- Παπαδάκης to hand over follows his card, in 421).
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 1007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-101/2026'),
          (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'), '2019-02-11', '+', 'Τηλεφώνημα πελάτη για την προθεσμία');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 1007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-101/2026'),
          (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'), '2019-06-03', '+', 'Τηλεφώνημα στη γραμματεία του δικαστηρίου');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 1007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-101/2026'),
          (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'), '2019-11-20', '+', 'Τηλεφώνημα του αντιδίκου');

insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_UDOCDESCR, LD_STRNUM, LD_CATEG, LD_PERIOD, LD_USER_INS, LD_USER_UPD)
  values (gen_id(GEN_LD_ID, 1), '2025-05-14', 'Πληρωμή ενοικίου', 'ΠΛΗΡΩΜΗ ΕΝΟΙΚΙΟΥ', 'ΑΠ-5', 1011, 1, 1, 1);
insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, LM_NOTES)
  values (gen_id(GEN_LM_ID, 1), (select LD_ID from T_LGDOCS where LD_STRNUM = 'ΑΠ-5' and LD_CATEG = 1011), 16, 550, 0,
          'Μάιος 2025');
insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_UDOCDESCR, LD_STRNUM, LD_CATEG, LD_PERIOD, LD_USER_INS, LD_USER_UPD)
  values (gen_id(GEN_LD_ID, 1), '2025-05-14', 'Πίστωση (Γενικά)', 'ΠΙΣΤΩΣΗ (ΓΕΝΙΚΑ)', 'ΑΠ-5', 1012, 1, 1, 1);
insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, LM_NOTES)
  values (gen_id(GEN_LM_ID, 1), (select LD_ID from T_LGDOCS where LD_STRNUM = 'ΑΠ-5' and LD_CATEG = 1012), 7, 0, 550,
          'Ενοίκιο Μαΐου');

update T_USRLEKT set UL_USED = '+', UL_DESCR = 'Ποσοστό Έκβασης' where UL_ID = 10202;
insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_USER, YP_PLACE, YP_USRNUM2,
                       YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), 1, 'Αναγνωριστική αγωγή κυριότητας', '2026-02-02', 1910, 'Α-091/2026',
          (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'),
          (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '010000000000'), null, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_USER, YP_PLACE, YP_USRNUM2,
                       YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), 2, 'ΑΓΩΓΗ ΑΠΟΔΟΣΗΣ ΜΙΣΘΙΟΥ', '2026-02-16', 1910, 'Α-092/2026',
          (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'),
          (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '010000000000'), 12.5, 1, 1);
