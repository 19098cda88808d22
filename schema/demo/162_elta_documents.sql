-- The registered mail of the demo's composed documents: four items of the
-- office's stock at serials 1000, 1001, 1004 and 1005 (the labels of 1002
-- and 1003 were spoiled, so that the labels print lists them as missing),
-- the first two handed to the post office two days ago. Their stored values
-- name the recipient in either layout: three of the current composer, one of
-- the earlier. The collection case of the fourth is under a pause of
-- dunning, so that its dispatch date is refused.
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (1460, 'Παύση όχλησης', 1, '100040000000', 0, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (1470, 'Λήξη παύσης όχλησης', 1, '100070000000', 0, '-', null, 0, 0, null);

insert into T_AUTODOCS (ADOC_ID, ADOC_TYPE, ADOC_YPOTH, ADOC_EN_ID, ADOC_DATA, ADOC_ELTA_CODE, ADOC_ELTA_DATE, ADOC_USER_INS, ADOC_USER_UPD)
  values (gen_id(GEN_ADOC_ID, 1), 1, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-101/2026'), -1,
          'ANTI_NAME_1<@||@>Παναγιώτης Σταυρόπουλος' || ascii_char(13) || ascii_char(10) || 'ANTINAME_GEN_1<@||@>Παναγιώτη Σταυρόπουλου' || ascii_char(13) || ascii_char(10) || 'COLL_ADDR_1<@||@>Θηβών 210' || ascii_char(13) || ascii_char(10) || 'COLL_ADDR_ZIP_1<@||@>12134' || ascii_char(13) || ascii_char(10) || 'COLL_ADDR_CITY_1<@||@>Περιστέρι',
          (select READYCODE from ELTA_CODE_OF('RE', 1000)), current_date - 2, 1, 1);
insert into T_AUTODOCS (ADOC_ID, ADOC_TYPE, ADOC_YPOTH, ADOC_EN_ID, ADOC_DATA, ADOC_ELTA_CODE, ADOC_ELTA_DATE, ADOC_USER_INS, ADOC_USER_UPD)
  values (gen_id(GEN_ADOC_ID, 1), 2, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-102/2026'), -1,
          'ANTI_NAME_1<@||@>Οικοδομική Αττικής Ε.Π.Ε.' || ascii_char(13) || ascii_char(10) || 'ANTINAME_GEN_1<@||@>Οικοδομικής Αττικής Ε.Π.Ε.' || ascii_char(13) || ascii_char(10) || 'COLL_ADDR_1<@||@>Κηφισίας 44,' || ascii_char(13) || ascii_char(10) || 'COLL_ADDR_ZIP_1<@||@>15125' || ascii_char(13) || ascii_char(10) || 'COLL_ADDR_CITY_1<@||@>Μαρούσι',
          (select READYCODE from ELTA_CODE_OF('RE', 1001)), current_date - 2, 1, 1);
insert into T_AUTODOCS (ADOC_ID, ADOC_TYPE, ADOC_YPOTH, ADOC_EN_ID, ADOC_DATA, ADOC_ELTA_CODE, ADOC_USER_INS, ADOC_USER_UPD)
  values (gen_id(GEN_ADOC_ID, 1), 3, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-103/2026'), -1,
          '1<@||@>FULLNAME1<@||@>Σταματία Μιχαηλίδου' || ascii_char(13) || ascii_char(10) || '1<@||@>COLL_ADDRESS<@||@>Λεωφ. Συγγρού 150, Καλλιθέα',
          (select READYCODE from ELTA_CODE_OF('RE', 1004)), 1, 1);
insert into T_AUTODOCS (ADOC_ID, ADOC_TYPE, ADOC_YPOTH, ADOC_EN_ID, ADOC_DATA, ADOC_ELTA_CODE, ADOC_USER_INS, ADOC_USER_UPD)
  values (gen_id(GEN_ADOC_ID, 1), 2, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-301/2026'), -1,
          'ANTINAME_GEN_1<@||@>Αποστόλου Καραγιάννη' || ascii_char(13) || ascii_char(10) || 'COLL_ADDR_1<@||@>Πατησίων 12,' || ascii_char(13) || ascii_char(10) || 'COLL_ADDR_ZIP_1<@||@>10677' || ascii_char(13) || ascii_char(10) || 'COLL_ADDR_CITY_1<@||@>Αθήνα',
          (select READYCODE from ELTA_CODE_OF('RE', 1005)), 1, 1);

-- The pause began a week ago and has not ended.
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_DI_SUBJECT)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 1460, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-301/2026'),
          (select YP_USER from T_YPOTHES where YP_ARC1 = 'Ε-301/2026'), current_date - 7, '-',
          'Παύση όχλησης κατόπιν αιτήματος του πελάτη', 'Παύση όχλησης');
