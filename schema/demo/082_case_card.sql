-- What the case card shows of the demo cases: the basic case categories
-- (list 10300), a customer capacity and a basic category on every case, and
-- each case in the department of its file code's series.
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Αστικές υποθέσεις', '010000000000', 10300, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Αποζημιώσεις', '010010000000', 10300, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Μισθώσεις', '010020000000', 10300, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Εμπράγματο δίκαιο', '010030000000', 10300, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Ποινικές υποθέσεις', '020000000000', 10300, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Εισπράξεις απαιτήσεων', '030000000000', 10300, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Διαταγές πληρωμής', '030010000000', 10300, '+');

update T_YPOTHES set YP_PLACE = (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '010000000000') where YP_ARC1 starting with 'Α-';
update T_YPOTHES set YP_PLACE = (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '020000000000') where YP_ARC1 starting with 'Π-';
update T_YPOTHES set YP_PLACE = (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000') where YP_ARC1 starting with 'Ε-';

update T_YPOTHES set YP_CUSTST = 301, YP_CATEG = (select VC_ID from T_VARCATEG where VC_CATEG = 10300 and VC_KOD = '010010000000') where YP_ARC1 = 'Α-101/2026';
update T_YPOTHES set YP_CUSTST = 303, YP_CATEG = (select VC_ID from T_VARCATEG where VC_CATEG = 10300 and VC_KOD = '030010000000') where YP_ARC1 = 'Α-102/2026';
update T_YPOTHES set YP_CUSTST = 301, YP_CATEG = (select VC_ID from T_VARCATEG where VC_CATEG = 10300 and VC_KOD = '010020000000') where YP_ARC1 = 'Α-103/2026';
update T_YPOTHES set YP_CUSTST = 305, YP_CATEG = (select VC_ID from T_VARCATEG where VC_CATEG = 10300 and VC_KOD = '020000000000') where YP_ARC1 = 'Π-201/2026';
update T_YPOTHES set YP_CUSTST = 302, YP_CATEG = (select VC_ID from T_VARCATEG where VC_CATEG = 10300 and VC_KOD = '020000000000') where YP_ARC1 = 'Π-202/2025';
update T_YPOTHES set YP_CUSTST = 303, YP_CATEG = (select VC_ID from T_VARCATEG where VC_CATEG = 10300 and VC_KOD = '030000000000') where YP_ARC1 = 'Ε-301/2026';
update T_YPOTHES set YP_CUSTST = 303, YP_CATEG = (select VC_ID from T_VARCATEG where VC_CATEG = 10300 and VC_KOD = '030010000000') where YP_ARC1 = 'Ε-302/2026';
update T_YPOTHES set YP_CUSTST = 301, YP_CATEG = (select VC_ID from T_VARCATEG where VC_CATEG = 10300 and VC_KOD = '010030000000') where YP_ARC1 = 'Α-104/2026';
