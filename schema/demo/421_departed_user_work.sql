-- The work of Νίκος Παπαδάκης, the trainee who has left: a case and its
-- actions that the administrator hands to the external lawyer Βασιλείου Αθανάσιος.
insert into T_YPOTHES (YP_ID, YP_CUST, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_USER, YP_PLACE, YP_USER_INS,
                       YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), 5, 'Διαταγή πληρωμής επιταγής', '2026-04-06', 1910, 'Α-093/2026',
          (select USR_ID from T_USERS where upper(USR_DIAKR) = 'NIKOS'),
          (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '010000000000'), 1, 1);
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN)
  values (gen_id(GEN_CRY_ID, 1), (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-093/2026'),
          (select USR_ID from T_USERS where upper(USR_DIAKR) = 'NIKOS'), 512, '+');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 1007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-093/2026'),
          (select USR_ID from T_USERS where upper(USR_DIAKR) = 'NIKOS'), '2026-04-07', '+', 'Τηλεφώνημα στον πελάτη');
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT,
                      EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 52, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-093/2026'),
          (select USR_ID from T_USERS where upper(USR_DIAKR) = 'NIKOS'), '2026-04-08', '+', 'Παράβολο αίτησης', 0, 50, 0);
-- The new cases' customer capacity and basic category, as on every demo case.
update T_YPOTHES set YP_CUSTST = 301, YP_CATEG = (select VC_ID from T_VARCATEG where VC_CATEG = 10300 and VC_KOD = '010010000000')
  where YP_ARC1 in ('Α-091/2026', 'Α-092/2026', 'Α-093/2026');
