-- The prefectures of the cadastral lists.
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Αττικής', '010000000000', 101, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Θεσσαλονίκης', '020000000000', 101, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Αχαΐας', '030000000000', 101, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Ηρακλείου', '040000000000', 101, '+');
