-- The Aegean bank handed its debtor Σταματία Μιχαηλίδου over twice more: once
-- under the same tax number, once with only her identity card, each the
-- opponent of a collection case of its own, so that the same-debtor finder
-- lists both beside her record and can link them to it. The collection cases
-- have promises, payments and letters around today, for the window of the
-- cases with special moves to rank.
update T_SYNALL set SY_TAYT = 'ΑΚ 123456' where SY_AFM = '145236982' and SY_KIND = 2;
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Μιχαηλίδου', 'Σταματία', '145236982', 'Καλλιθέα', 'ΜΙΧΑΗΛΙΔΟΥ ΣΤΑΜΑΤΙΑ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_TAYT, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'ΜΙΧΑΗΛΙΔΟΥ', 'ΣΤΑΜΑΤΙΑ', 'ΑΚ 123456', 'Αθήνα', 'ΜΙΧΑΗΛΙΔΟΥ ΣΤΑΜΑΤΙΑ', 1, 1);

insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USER_INS, YP_USER_UPD)
  select gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), SY_ID,
         'Είσπραξη πιστωτικής κάρτας', current_date - 40, 1960, 'Ε-451/2026', 'ΦΑΚ-451',
         (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'),
         (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 1, 1
  from T_SYNALL
  where SY_ID = (select max(SY_ID) from T_SYNALL where SY_AFM = '145236982' and SY_KIND = 2);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USER_INS, YP_USER_UPD)
  select gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), SY_ID,
         'Είσπραξη αλληλόχρεου λογαριασμού', current_date - 20, 1960, 'Ε-452/2026', 'ΦΑΚ-452',
         (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'),
         (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 1, 1
  from T_SYNALL where SY_AFM is null and SY_TAYT = 'ΑΚ 123456' and SY_KIND = 2;
update T_YPOTHES set YP_CUSTST = 303,
  YP_CATEG = (select VC_ID from T_VARCATEG where VC_CATEG = 10300 and VC_KOD = '030000000000')
  where YP_ARC1 in ('Ε-451/2026', 'Ε-452/2026');
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN)
  select gen_id(GEN_CRY_ID, 1), YP_ID, YP_CUST, 1, '+' from T_YPOTHES where YP_ARC1 in ('Ε-451/2026', 'Ε-452/2026');
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN)
  select gen_id(GEN_CRY_ID, 1), YP_ID, YP_ANTI, 2, '+' from T_YPOTHES where YP_ARC1 in ('Ε-451/2026', 'Ε-452/2026');
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN, CRY_PCENT1)
  select gen_id(GEN_CRY_ID, 1), YP_ID, YP_USER, 512, '+', 100 from T_YPOTHES where YP_ARC1 in ('Ε-451/2026', 'Ε-452/2026');
-- The bank's collection cases as a set of their own, Giorgos's.
insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, RST_ATTR, RST_CATEG)
  select gen_id(GEN_RST_ID, 1), 'Εισπρακτικές υποθέσεις Τράπεζας Αιγαίου', 34, USR_ID, USR_ID, USR_ID, 1, 1101
  from T_USERS where upper(USR_DIAKR) = 'GIORGOS';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), YP_ID, 34, 1
  from T_YPOTHES where YP_ARC1 starting with 'Ε-' and YP_CUST = (select SY_ID from T_SYNALL where SY_AFM = '099887768');
update T_RECSETS set
  RST_NUMOFRECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_NUMOFRECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1),
  RST_RECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_RECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1)
  where RST_ID = gen_id(GEN_RST_ID, 0);

-- The letters to debtors, among the other actions.
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT)
  values (45001, 'Επιστολή οφειλέτη', 1, '1000D0000000', 0, '-', null, 0, 0, null);

insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  select gen_id(GEN_ENERG_ID, 1), 1, 1, 45001, YP_ID, YP_USER, current_date - 12, timestamp '1899-12-30 09:00', '+',
         'Επιστολή υπενθύμισης οφειλής'
  from T_YPOTHES where YP_ARC1 in ('Ε-301/2026', 'Ε-451/2026', 'Ε-452/2026');
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT,
                      EN_DEBIT, EN_CURRENCY)
  select gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, YP_ID, YP_USER, current_date + 5, '-', 'Υπόσχεση καταβολής δόσης',
         300, 0, 0
  from T_YPOTHES where YP_ARC1 in ('Ε-301/2026', 'Ε-451/2026', 'Ε-452/2026');
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT,
                      EN_DEBIT, EN_CURRENCY)
  select gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, YP_ID, YP_USER, current_date - 3, '+', 'Καταβολή δόσης', 250, 0, 0
  from T_YPOTHES where YP_ARC1 in ('Ε-301/2026', 'Ε-452/2026');
