-- The Aegean bank handed its card and loan debts over in three batches, two
-- months ago, a month ago and today, two cases each. Every case starts with
-- its initial debt; the debtors of the older batches paid over the following
-- days and weeks, so the collection progress has batches to compare.
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USER_INS, YP_USER_UPD)
  select gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'),
         (select SY_ID from T_SYNALL where SY_ID = 7 and SY_KIND = 2),
         B.THEMA, dateadd(B.MONTHS month to current_date), 1960, B.ARC, B.ARC,
         (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'),
         (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 1, 1
  from (select 'Είσπραξη πιστωτικής κάρτας' THEMA, -2 MONTHS, 'ΕΞ-501/2026' ARC from RDB$DATABASE
        union all select 'Είσπραξη καταναλωτικού δανείου', -2, 'ΕΞ-502/2026' from RDB$DATABASE
        union all select 'Είσπραξη πιστωτικής κάρτας', -1, 'ΕΞ-503/2026' from RDB$DATABASE
        union all select 'Είσπραξη καταναλωτικού δανείου', -1, 'ΕΞ-504/2026' from RDB$DATABASE
        union all select 'Είσπραξη πιστωτικής κάρτας', 0, 'ΕΞ-505/2026' from RDB$DATABASE
        union all select 'Είσπραξη καταναλωτικού δανείου', 0, 'ΕΞ-506/2026' from RDB$DATABASE) B;
update T_YPOTHES set YP_CUSTST = 303,
  YP_CATEG = (select VC_ID from T_VARCATEG where VC_CATEG = 10300 and VC_KOD = '030000000000')
  where YP_ARC1 starting with 'ΕΞ-5';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN)
  select gen_id(GEN_CRY_ID, 1), YP_ID, YP_CUST, 1, '+' from T_YPOTHES where YP_ARC1 starting with 'ΕΞ-5';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN)
  select gen_id(GEN_CRY_ID, 1), YP_ID, YP_ANTI, 2, '+' from T_YPOTHES where YP_ARC1 starting with 'ΕΞ-5';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN, CRY_PCENT1)
  select gen_id(GEN_CRY_ID, 1), YP_ID, YP_USER, 512, '+', 100 from T_YPOTHES where YP_ARC1 starting with 'ΕΞ-5';

insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT,
                      EN_DEBIT, EN_CURRENCY)
  select gen_id(GEN_ECONOM_ID, 1), 1, 1, 36005, YP_ID, YP_USER, YP_BEGDATE, '-', 'Αρχική οφειλή ανάθεσης',
         0, iif(YP_THEMA = 'Είσπραξη πιστωτικής κάρτας', 2400, 8000), 0
  from T_YPOTHES where YP_ARC1 starting with 'ΕΞ-5';
-- Two payments of each older case: a first one within days, a second weeks later.
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT,
                      EN_DEBIT, EN_CURRENCY)
  select gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, YP_ID, YP_USER, YP_BEGDATE + iif(YP_ARC1 in ('ΕΞ-501/2026', 'ΕΞ-503/2026'), 3, 6),
         '+', 'Πρώτη καταβολή', iif(YP_THEMA = 'Είσπραξη πιστωτικής κάρτας', 300, 1000), 0, 0
  from T_YPOTHES where YP_ARC1 in ('ΕΞ-501/2026', 'ΕΞ-502/2026', 'ΕΞ-503/2026', 'ΕΞ-504/2026');
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT,
                      EN_DEBIT, EN_CURRENCY)
  select gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, YP_ID, YP_USER, YP_BEGDATE + 20, '+', 'Δεύτερη καταβολή',
         iif(YP_THEMA = 'Είσπραξη πιστωτικής κάρτας', 200, 1500), 0, 0
  from T_YPOTHES where YP_ARC1 in ('ΕΞ-501/2026', 'ΕΞ-502/2026', 'ΕΞ-503/2026', 'ΕΞ-504/2026');
