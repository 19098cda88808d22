-- The cadastral settings of the demo office: the case fields that hold the
-- bank branch and the cadastral office with their categories, set in
-- KTHMA_MAIN and given to Ε-303/2026; the Λάρισα branch's director, two
-- attorneys of the office, and the category lists of the declaration boxes.
update T_USRLEKT set UL_USED = '+', UL_DESCR = 'Κατάστημα Τράπεζας' where UL_ID = 10302;
update T_USRLEKT set UL_USED = '+', UL_DESCR = 'Κτηματολογικό Γραφείο' where UL_ID = 10303;
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Corvane Τράπεζα Α.Ε.', '010000000000', 10302, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Κατάστημα Λάρισας', '010100000000', 10302, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Κατάστημα Βόλου', '010200000000', 10302, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΛΑΡΙΣΑΣ (41221)', '010000000000', 10303, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΒΟΛΟΥ (38221)', '020000000000', 10303, '+');

insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'KTHMA_MAIN', 'BRANCH_USED_CATEG', '10302', 'INT');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'KTHMA_MAIN', 'OFFICE_USED_CATEG', '10303', 'INT');
update T_YPOTHES set YP_USRCAT2 = (select VC_ID from T_VARCATEG where VC_CATEG = 10302 and VC_PERIG = 'Κατάστημα Λάρισας'),
                     YP_USRCAT3 = (select VC_ID from T_VARCATEG where VC_CATEG = 10303 and VC_PERIG = 'ΛΑΡΙΣΑΣ (41221)')
  where YP_ARC1 = 'Ε-303/2026';

insert into T_KTHMA_ANTI (KTHMA_ANTI_ID, KTHMA_ANTI_KIND, KTHMA_ANTI_BRANCH, KTHMA_ANTI_A_31, KTHMA_ANTI_A_32, KTHMA_ANTI_A_33, KTHMA_ANTI_A_34, KTHMA_ANTI_A_35, KTHMA_ANTI_A_36, KTHMA_ANTI_A_37, KTHMA_ANTI_A_38, KTHMA_ANTI_A_39, KTHMA_ANTI_A_40, KTHMA_ANTI_A_41, KTHMA_ANTI_A_42, KTHMA_ANTI_A_43, KTHMA_ANTI_A_44, KTHMA_ANTI_USER_INS, KTHMA_ANTI_USER_UPD)
  values (37071, 1, (select VC_ID from T_VARCATEG where VC_CATEG = 10302 and VC_PERIG = 'Κατάστημα Λάρισας'), 'ΠΑΠΑΘΑΝΑΣΙΟΥ', 'ΝΙΚΟΛΑΟΣ', 'ΠΑΠΑΘΑΝΑΣΙΟΥ', 'ΙΩΑΝΝΗΣ', 'ΚΟΥΜΟΥΝΔΟΥΡΟΥ', '12', '41222', 'ΛΑΡΙΣΑΙΩΝ', 'ΛΑΡΙΣΗΣ', 'ΕΛΛΑΣ', '2410555100', '6944100200', '2410555101', 'n.papathanasiou@corvane.example', 1, 1);
insert into T_KTHMA_ANTI (KTHMA_ANTI_ID, KTHMA_ANTI_KIND, KTHMA_ANTI_BRANCH, KTHMA_ANTI_A_31, KTHMA_ANTI_A_32, KTHMA_ANTI_A_33, KTHMA_ANTI_A_34, KTHMA_ANTI_A_35, KTHMA_ANTI_A_36, KTHMA_ANTI_A_37, KTHMA_ANTI_A_38, KTHMA_ANTI_A_39, KTHMA_ANTI_A_40, KTHMA_ANTI_A_41, KTHMA_ANTI_A_42, KTHMA_ANTI_A_43, KTHMA_ANTI_A_44, KTHMA_ANTI_USER_INS, KTHMA_ANTI_USER_UPD)
  values (37072, 2, null, 'ΔΗΜΗΤΡΙΟΥ', 'ΕΛΕΝΗ', 'ΔΗΜΗΤΡΙΟΥ', 'ΚΩΝΣΤΑΝΤΙΝΟΣ', 'ΑΚΑΔΗΜΙΑΣ', '45', '10679', 'ΑΘΗΝΑΙΩΝ', 'ΑΤΤΙΚΗΣ', 'ΕΛΛΑΣ', '2103601200', '6932100300', '2103601201', 'eleni@example.com', 1, 1);
insert into T_KTHMA_ANTI (KTHMA_ANTI_ID, KTHMA_ANTI_KIND, KTHMA_ANTI_BRANCH, KTHMA_ANTI_A_31, KTHMA_ANTI_A_32, KTHMA_ANTI_A_33, KTHMA_ANTI_A_34, KTHMA_ANTI_A_35, KTHMA_ANTI_A_36, KTHMA_ANTI_A_37, KTHMA_ANTI_A_38, KTHMA_ANTI_A_39, KTHMA_ANTI_A_40, KTHMA_ANTI_A_41, KTHMA_ANTI_A_42, KTHMA_ANTI_A_43, KTHMA_ANTI_A_44, KTHMA_ANTI_USER_INS, KTHMA_ANTI_USER_UPD)
  values (37073, 2, null, 'ΑΝΤΩΝΙΟΥ', 'ΓΕΩΡΓΙΟΣ', 'ΑΝΤΩΝΙΟΥ', 'ΠΑΝΑΓΙΩΤΗΣ', 'ΑΚΑΔΗΜΙΑΣ', '45', '10679', 'ΑΘΗΝΑΙΩΝ', 'ΑΤΤΙΚΗΣ', 'ΕΛΛΑΣ', '2103601200', '6932100400', '2103601201', 'giorgos@example.com', 1, 1);
alter sequence GEN_KTHMA_ANTI_ID restart with 37100;

insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΛΑΡΙΣΗΣ', '050000000000', 101, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΜΑΓΝΗΣΙΑΣ', '060000000000', 101, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΛΑΡΙΣΑΙΩΝ', '010000000000', 102, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΒΟΛΟΥ', '020000000000', 102, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΑΘΗΝΑΙΩΝ', '030000000000', 102, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΚΑΤΟΙΚΙΑ', '010000000000', 103, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΚΑΤΑΣΤΗΜΑ', '020000000000', 103, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΓΡΑΦΕΙΟ', '030000000000', 103, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΥΠΟΘΗΚΗ', '010000000000', 104, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΠΡΟΣΗΜΕΙΩΣΗ ΥΠΟΘΗΚΗΣ', '020000000000', 104, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΑΓΩΓΗ', '010000000000', 105, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΑΙΤΗΣΗ', '020000000000', 105, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΑΣΤΙΚΗ ΜΙΣΘΩΣΗ', '010000000000', 106, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΕΜΠΟΡΙΚΗ ΜΙΣΘΩΣΗ', '020000000000', 106, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΚΥΡΙΟΤΗΤΑ', '010000000000', 107, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΕΠΙΚΑΡΠΙΑ', '020000000000', 107, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΣΥΜΒΟΛΑΙΟ', '010000000000', 108, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΔΙΚΑΣΤΙΚΗ ΑΠΟΦΑΣΗ', '020000000000', 108, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΥΠΟΘΗΚΟΦΥΛΑΚΕΙΟ ΛΑΡΙΣΑΣ', '010000000000', 109, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΥΠΟΘΗΚΟΦΥΛΑΚΕΙΟ ΒΟΛΟΥ', '020000000000', 109, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΠΡΩΤΟΔΙΚΕΙΟ ΛΑΡΙΣΑΣ', '010000000000', 110, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΕΙΡΗΝΟΔΙΚΕΙΟ ΛΑΡΙΣΑΣ', '020000000000', 110, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΑΓΟΡΑΠΩΛΗΣΙΑ', '010000000000', 111, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΓΟΝΙΚΗ ΠΑΡΟΧΗ', '020000000000', 111, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'ΚΛΗΡΟΝΟΜΙΑ', '030000000000', 111, '+');

-- The lawyers keep the representatives; the secretaries only look at them.
update T_ROLE_SELECTIONS set RSE_I_QUERY = 1, RSE_I_INSERT = 1, RSE_I_UPDATE = 1, RSE_I_DELETE = 1
  where RSE_SEL_ID = 42 and RSE_ROLE_ID = (select ROLE_ID from T_ROLES where ROLE_NAME = 'Δικηγόροι');
update T_ROLE_SELECTIONS set RSE_I_QUERY = 1, RSE_I_INSERT = 0, RSE_I_UPDATE = 0, RSE_I_DELETE = 0
  where RSE_SEL_ID = 42 and RSE_ROLE_ID = (select ROLE_ID from T_ROLES where ROLE_NAME = 'Γραμματεία');
