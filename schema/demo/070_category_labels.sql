-- Two categorisation labels of the office, so that the main window offers
-- their category trees: one for cases and one for customers.
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) values (10301, 'YP_CATEG1', '+', 'Αντικείμενο Διαφοράς', 0, 0);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) values (1301, 'SY_CATEG1', '+', 'Κλάδος Δραστηριότητας', 0, 0);

insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Μισθωτικές διαφορές', '010000000000', 10301, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Εργατικές διαφορές', '020000000000', 10301, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Απαιτήσεις από συμβάσεις', '030000000000', 10301, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Οικογενειακό δίκαιο', '040000000000', 10301, '+');

insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Εμπόριο', '010000000000', 1301, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Κατασκευές', '020000000000', 1301, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Τράπεζες και ασφάλειες', '030000000000', 1301, '+');
