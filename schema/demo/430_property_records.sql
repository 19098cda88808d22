-- The property records of the demo office: the kinds of the four property
-- lists, the debtor codes of the Corvane debtors, their real estate in
-- Λάρισα with its properties, encumbrances and a settlement, and the
-- creditor's own records and liens for the same two codes.
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Πλήρης κυριότητα', '010000000000', 14, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Ψιλή κυριότητα', '020000000000', 14, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Διαμέρισμα', '010000000000', 15, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Μονοκατοικία', '020000000000', 15, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Οικόπεδο', '030000000000', 15, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Υποθήκη', '010000000000', 16, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Προσημείωση υποθήκης', '020000000000', 16, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Τράπεζα', '010000000000', 17, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Ιδιώτης', '020000000000', 17, '+');

update T_SYNALL set SY_USRNUM6 = 3710001 where SY_AFM = '138805413';
update T_SYNALL set SY_USRNUM6 = 3710002 where SY_AFM = '142903765';

insert into T_REAL_ESTATE (REAS_ID, REAS_TYPE, REAS_HOME_M2, REAS_LAND_M2, REAS_ANCILLARY, REAS_FLOOR, REAS_BUILDYEAR, REAS_STREET, REAS_STREETNUM, REAS_BLOCK, REAS_ZIP, REAS_CITY, REAS_KAEK, REAS_CV_ID, REAS_CV_CODE, REAS_USER_INS, REAS_USER_UPD)
  values (37001, (select VC_ID from T_VARCATEG where VC_CATEG = 15 and VC_PERIG = 'Διαμέρισμα'), 96.50, 420.00, 12.00, '2ος', 1998, 'Παπαναστασίου', '45', '112', '41222', 'Λάρισα', '270012345678', 'RE-55001', 'CV-RE-55001', 1, 1);
insert into T_REAL_ESTATE (REAS_ID, REAS_TYPE, REAS_LAND_M2, REAS_STREET, REAS_STREETNUM, REAS_BLOCK, REAS_ZIP, REAS_CITY, REAS_KAEK, REAS_USER_INS, REAS_USER_UPD)
  values (37002, (select VC_ID from T_VARCATEG where VC_CATEG = 15 and VC_PERIG = 'Οικόπεδο'), 650.00, 'Γιάννουλη', '', '845', '41500', 'Λάρισα', '270019876543', 1, 1);

insert into T_PROPERTIES (PROP_ID, PROP_SYNALL, PROP_REAS, PROP_DATE, PROP_TYPE, PROP_OWNTYPE, PROP_OWNPC, PROP_LANDPC, PROP_HOME_M2, PROP_LAND_M2, PROP_ANCILLARY, PROP_FLOOR, PROP_BUILDYEAR, PROP_STREET, PROP_STREETNUM, PROP_BLOCK, PROP_ZIP, PROP_CITY, PROP_KAEK, PROP_KTHMANO, PROP_DESCR, PROP_USER_INS, PROP_USER_UPD, PROP_CVRP, PROP_CV_ID, PROP_CV_CODE)
  values (37011, (select SY_ID from T_SYNALL where SY_AFM = '138805413'), 37001, current_date - 60, (select VC_ID from T_VARCATEG where VC_CATEG = 15 and VC_PERIG = 'Διαμέρισμα'), (select VC_ID from T_VARCATEG where VC_CATEG = 14 and VC_PERIG = 'Πλήρης κυριότητα'), 50.0000, 4.5000, 96.50, 420.00, 12.00, '2ος', 1998, 'Παπαναστασίου', '45', '112', '41222', 'Λάρισα', '270012345678', '27001234567801', 'Διαμέρισμα 2ου ορόφου, εξ αδιαιρέτου 50%', 1, 1, 37041, 'P-66001', 'CV-P-66001');
insert into T_PROPERTIES (PROP_ID, PROP_SYNALL, PROP_REAS, PROP_DATE, PROP_TYPE, PROP_OWNTYPE, PROP_OWNPC, PROP_LANDPC, PROP_HOME_M2, PROP_LAND_M2, PROP_ANCILLARY, PROP_FLOOR, PROP_BUILDYEAR, PROP_STREET, PROP_STREETNUM, PROP_BLOCK, PROP_ZIP, PROP_CITY, PROP_KAEK, PROP_KTHMANO, PROP_DESCR, PROP_USER_INS, PROP_USER_UPD)
  values (37012, (select SY_ID from T_SYNALL where SY_AFM = '142903765'), 37001, current_date - 60, (select VC_ID from T_VARCATEG where VC_CATEG = 15 and VC_PERIG = 'Διαμέρισμα'), (select VC_ID from T_VARCATEG where VC_CATEG = 14 and VC_PERIG = 'Πλήρης κυριότητα'), 50.0000, 4.5000, 96.50, 420.00, 12.00, '2ος', 1998, 'Παπαναστασίου', '45', '112', '41222', 'Λάρισα', '270012345678', '27001234567801', 'Διαμέρισμα 2ου ορόφου, εξ αδιαιρέτου 50%', 1, 1);
insert into T_PROPERTIES (PROP_ID, PROP_SYNALL, PROP_REAS, PROP_DATE, PROP_TYPE, PROP_OWNTYPE, PROP_OWNPC, PROP_LANDPC, PROP_HOME_M2, PROP_LAND_M2, PROP_ANCILLARY, PROP_FLOOR, PROP_BUILDYEAR, PROP_STREET, PROP_STREETNUM, PROP_BLOCK, PROP_ZIP, PROP_CITY, PROP_KAEK, PROP_KTHMANO, PROP_DESCR, PROP_USER_INS, PROP_USER_UPD)
  values (37013, (select SY_ID from T_SYNALL where SY_AFM = '138805413'), 37002, current_date - 40, (select VC_ID from T_VARCATEG where VC_CATEG = 15 and VC_PERIG = 'Οικόπεδο'), (select VC_ID from T_VARCATEG where VC_CATEG = 14 and VC_PERIG = 'Πλήρης κυριότητα'), 100.0000, 100.0000, null, 650.00, null, null, null, 'Γιάννουλη', '', '845', '41500', 'Λάρισα', '270019876543', '27001987654301', 'Οικόπεδο εντός σχεδίου', 1, 1);

insert into T_PROP_BARH (PROPBA_ID, PROPBA_PROPERTY, PROPBA_AA, PROPBA_TYPE, PROPBA_BYTYPE, PROPBA_ISOURS, PROPBA_AMOUNT, PROPBA_LANDREG_TOME, PROPBA_LANDREG_SHEET, PROPBA_USER_INS, PROPBA_USER_UPD)
  values (37021, 37011, 1, (select VC_ID from T_VARCATEG where VC_CATEG = 16 and VC_PERIG = 'Υποθήκη'), (select VC_ID from T_VARCATEG where VC_CATEG = 17 and VC_PERIG = 'Τράπεζα'), '+', 85000.00, '512', '88', 1, 1);
insert into T_PROP_BARH (PROPBA_ID, PROPBA_PROPERTY, PROPBA_AA, PROPBA_TYPE, PROPBA_BYTYPE, PROPBA_ISOURS, PROPBA_AMOUNT, PROPBA_LANDREG_TOME, PROPBA_LANDREG_SHEET, PROPBA_USER_INS, PROPBA_USER_UPD)
  values (37022, 37013, 1, (select VC_ID from T_VARCATEG where VC_CATEG = 16 and VC_PERIG = 'Προσημείωση υποθήκης'), (select VC_ID from T_VARCATEG where VC_CATEG = 17 and VC_PERIG = 'Ιδιώτης'), '-', 12000.00, '530', '14', 1, 1);

insert into T_AGREK_SETTL (AGRESE_ID, AGRESE_ANTI, AGRESE_2, AGRESE_4, AGRESE_12, AGRESE_DISCOUNT, AGRESE_AMOUNT, AGRESE_START_DATE, AGRESE_COUNT, AGRESE_NOTES, AGRESE_USER_INS, AGRESE_USER_UPD)
  values (37031, (select SY_ID from T_SYNALL where SY_AFM = '138805413'), 'ST-2026-014', current_date - 20, 'N.3869-Αρχικός(10%)', 8500.00, 350.00, current_date + 10, 120, 'Ρύθμιση με έκπτωση 10%', 1, 1);

insert into T_CV_RP (CVRP_ID, CVRP_2, CVRP_3, CVRP_4, CVRP_5, CVRP_6, CVRP_7, CVRP_8, CVRP_12, CVRP_18, CVRP_20, CVRP_21, CVRP_22, CVRP_26, CVRP_27, CVRP_28, CVRP_29, CVRP_30, CVRP_SKIP, CVRP_DATE)
  values (37041, 'AS-9001', 3710001, '4410287', 'Υποθηκοφυλακείο Λάρισας', 'Λάρισα', 'RE-55001', 'CV-RE-55001', 'Παπαναστασίου 45, Λάρισα', 96.50, 420.00, 4.5000, '512/88', 'P-66001', 'CV-P-66001', 50.0000, 'Πλήρης', 'Active', '-', current_date - 30);
insert into T_CV_RP (CVRP_ID, CVRP_2, CVRP_3, CVRP_4, CVRP_5, CVRP_6, CVRP_7, CVRP_8, CVRP_12, CVRP_18, CVRP_20, CVRP_21, CVRP_22, CVRP_26, CVRP_27, CVRP_28, CVRP_29, CVRP_30, CVRP_SKIP, CVRP_DATE)
  values (37042, 'AS-9002', 3710002, '5530912', 'Υποθηκοφυλακείο Λάρισας', 'Λάρισα', 'RE-55001', 'CV-RE-55001', 'Παπαναστασίου 45, Λάρισα', 96.50, 420.00, 4.5000, '512/88', 'P-66002', 'CV-P-66002', 50.0000, 'Πλήρης', 'Active', '-', current_date - 30);
insert into T_CV_RL (CVRL_ID, CVRL_2, CVRL_3, CVRL_4, CVRL_7, CVRL_8, CVRL_9, CVRL_10, CVRL_11, CVRL_12, CVRL_13, CVRL_15, CVRL_16, CVRL_17, CVRL_19, CVRL_20, CVRL_21, CVRL_DATE)
  values (37051, 'AS-9001', 3710001, '4410287', 'RE-55001', 'CV-RE-55001', 'P-66001', 'CV-P-66001', 'L-77001', 'CV-L-77001', 'Υποθήκη', 'Corvane Τράπεζα Α.Ε.', current_date - 900, 85000.00, '88', '512/88', '1', current_date - 30);
insert into T_CV_RL (CVRL_ID, CVRL_2, CVRL_3, CVRL_4, CVRL_7, CVRL_8, CVRL_9, CVRL_10, CVRL_11, CVRL_12, CVRL_13, CVRL_15, CVRL_16, CVRL_17, CVRL_19, CVRL_20, CVRL_21, CVRL_DATE)
  values (37052, 'AS-9002', 3710002, '5530912', 'RE-55001', 'CV-RE-55001', 'P-66002', 'CV-P-66002', 'L-77002', 'CV-L-77002', 'Υποθήκη', 'Corvane Τράπεζα Α.Ε.', current_date - 900, 85000.00, '88', '512/88', '1', current_date - 30);

-- The lawyers keep the property records and their encumbrances; the
-- secretaries only look at them.
update T_ROLE_SELECTIONS set RSE_I_QUERY = 1, RSE_I_INSERT = 1, RSE_I_UPDATE = 1, RSE_I_DELETE = 1
  where RSE_SEL_ID = 63 and RSE_ROLE_ID = (select ROLE_ID from T_ROLES where ROLE_NAME = 'Δικηγόροι');
insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE)
  select 0, ROLE_ID, 63, 1, 1, 1, 1 from T_ROLES r where ROLE_NAME = 'Δικηγόροι'
    and not exists (select 1 from T_ROLE_SELECTIONS where RSE_ROLE_ID = r.ROLE_ID and RSE_SEL_ID = 63);
update T_ROLE_SELECTIONS set RSE_I_QUERY = 1, RSE_I_INSERT = 0, RSE_I_UPDATE = 0, RSE_I_DELETE = 0
  where RSE_SEL_ID = 63 and RSE_ROLE_ID = (select ROLE_ID from T_ROLES where ROLE_NAME = 'Γραμματεία');
insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE)
  select 0, ROLE_ID, 63, 1, 0, 0, 0 from T_ROLES r where ROLE_NAME = 'Γραμματεία'
    and not exists (select 1 from T_ROLE_SELECTIONS where RSE_ROLE_ID = r.ROLE_ID and RSE_SEL_ID = 63);
update T_ROLE_SELECTIONS set RSE_I_QUERY = 1, RSE_I_INSERT = 1, RSE_I_UPDATE = 1, RSE_I_DELETE = 1
  where RSE_SEL_ID = 64 and RSE_ROLE_ID = (select ROLE_ID from T_ROLES where ROLE_NAME = 'Δικηγόροι');
insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE)
  select 0, ROLE_ID, 64, 1, 1, 1, 1 from T_ROLES r where ROLE_NAME = 'Δικηγόροι'
    and not exists (select 1 from T_ROLE_SELECTIONS where RSE_ROLE_ID = r.ROLE_ID and RSE_SEL_ID = 64);
update T_ROLE_SELECTIONS set RSE_I_QUERY = 1, RSE_I_INSERT = 0, RSE_I_UPDATE = 0, RSE_I_DELETE = 0
  where RSE_SEL_ID = 64 and RSE_ROLE_ID = (select ROLE_ID from T_ROLES where ROLE_NAME = 'Γραμματεία');
insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE)
  select 0, ROLE_ID, 64, 1, 0, 0, 0 from T_ROLES r where ROLE_NAME = 'Γραμματεία'
    and not exists (select 1 from T_ROLE_SELECTIONS where RSE_ROLE_ID = r.ROLE_ID and RSE_SEL_ID = 64);
