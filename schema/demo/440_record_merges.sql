-- Duplicates for the merge windows: the customer Παπαδόπουλος Νικόλαος
-- entered a second time without tax number, with a case of his own before a
-- second record of the Athens court of first instance, and an action type
-- for telephone calls beside the one the office uses, with two calls of that
-- case, a year apart.
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_CITY1, SY_TEL1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 1, '+', 'Παπαδόπουλος', 'Νικόλαος', 'Αθήνα', '2108231456',
          F_SEARCH_FORM('Παπαδόπουλος Νικόλαος'), 1, 1);
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_SNAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG)
  values (gen_id(GEN_MPL_ID, 1), 1, 'ΠΡΩΤΟΔΙΚΕΙΟ ΑΘΗΝΩΝ', F_SEARCH_FORM('ΠΡΩΤΟΔΙΚΕΙΟ ΑΘΗΝΩΝ'), 102, 602, 1301);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT)
  values (gen_id(GEN_ET_ID, 1), 'Τηλεφωνήματα', 1, '100020000000', 0, '-', null, 0, 0, null);

insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE, YP_DIKAST, YP_ADIK, YP_EDIK, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_KIND = 1 and SY_LNAME = 'Παπαδόπουλος' and SY_AFM is null),
          (select SY_ID from T_SYNALL where SY_AFM = '134679855'), 'Απαίτηση ενοικίων', current_date + (-60), 1960,
          'Α-440/2026', 'ΦΑΚ-440', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'),
          (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '010000000000'),
          (select MPL_ID from T_MPL where MPL_NAME = 'ΠΡΩΤΟΔΙΚΕΙΟ ΑΘΗΝΩΝ'), 0, 0, 1, 1);
-- The customer's capacity and the basic category of the office's first case.
update T_YPOTHES set YP_CUSTST = (select YP_CUSTST from T_YPOTHES where YP_ARC1 = 'Α-101/2026'),
                     YP_CATEG = (select YP_CATEG from T_YPOTHES where YP_ARC1 = 'Α-101/2026')
  where YP_ARC1 = 'Α-440/2026';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN)
  select gen_id(GEN_CRY_ID, 1), YP_ID, YP_CUST, 1, '+' from T_YPOTHES where YP_ARC1 = 'Α-440/2026';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN)
  select gen_id(GEN_CRY_ID, 1), YP_ID, YP_ANTI, 2, '+' from T_YPOTHES where YP_ARC1 = 'Α-440/2026';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN, CRY_PCENT1)
  select gen_id(GEN_CRY_ID, 1), YP_ID, YP_USER, 512, '+', 100 from T_YPOTHES where YP_ARC1 = 'Α-440/2026';

insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO, EN_DI_SUBJECT, EN_DURATION)
  select gen_id(GEN_ENERG_ID, 1), 1, 1, (select ET_ID from T_ENTYPES where ET_LEKT = 'Τηλεφωνήματα'), YP_ID, YP_USER,
         current_date + (-50), timestamp '1899-12-30 12:00', '+', 'Τηλεφώνημα του πελάτη για τα ενοίκια',
         'Τηλεφώνημα του πελάτη για τα ενοίκια', 30
  from T_YPOTHES where YP_ARC1 = 'Α-440/2026';
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO, EN_DI_SUBJECT, EN_DURATION)
  select gen_id(GEN_ENERG_ID, 1), 1, 1, (select ET_ID from T_ENTYPES where ET_LEKT = 'Τηλεφωνήματα'), YP_ID, YP_USER,
         current_date + (-415), timestamp '1899-12-30 09:30', '+', 'Πρώτο τηλεφώνημα του πελάτη',
         'Πρώτο τηλεφώνημα του πελάτη', 30
  from T_YPOTHES where YP_ARC1 = 'Α-440/2026';
