-- The rights on the category lists (the selections of their record types)
-- and the prefectures of the cadastral lists.
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (901, 'Χώρες/Περιοχές');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (902, 'Είδη Νομικών Προσώπων');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (903, 'Ιδιότητες Πελατών');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (904, 'Επαγγελματικό Αντικείμενο');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (905, 'Είδος Αρχείου');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (906, 'Επίπεδο Δικαστηρίου');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (907, 'Τμήματα');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (908, 'Status Υποθέσεων');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (910, 'Τρόπος Χρέωσης Πελατών');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (911, 'Κατηγορίες Set Εγγραφών');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (912, 'Είδη Υποθ/κείων');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (913, 'Είδη Δικαστηρίων');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (1001, 'Νομοί');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (1301, 'Κλάδος δραστηριότητας πελατών');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (10300, 'Βασική Κατηγοριοποίηση Υποθέσεων');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (10301, 'Κατηγορίες υποθέσεων (οριζόμενο πεδίο)');
insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE)
  select gen_id(GEN_RSE_ID, 1), ROLE_ID, SEL_ID, 1, iif(ROLE_NAME = 'Δικηγόροι', 1, 0),
         iif(ROLE_NAME = 'Δικηγόροι', 1, 0), iif(ROLE_NAME = 'Δικηγόροι', 1, 0)
  from T_ROLES cross join T_SELECTIONS
  where ROLE_NAME in ('Δικηγόροι', 'Γραμματεία') and (SEL_ID between 901 and 917 or SEL_ID in (1001, 1301, 10300, 10301));

insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Αττικής', '010000000000', 101, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Θεσσαλονίκης', '020000000000', 101, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Αχαΐας', '030000000000', 101, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Ηρακλείου', '040000000000', 101, '+');
