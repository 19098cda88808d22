-- A few documents of "Χρήση 2026": the opening transfer of the cash box, the
-- office's rent paid from the bank, a fee with the VAT to be remitted on its
-- hidden line, and a withdrawal from the bank to a cash box. The rent has
-- its own account under the office's expenses.
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (16, 'Ενοίκιο γραφείου', '700500000000', 1, '-', 0, '62.04');

insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_UDOCDESCR, LD_STRNUM, LD_CATEG, LD_PERIOD, LD_USER_INS, LD_USER_UPD) values (101, '2026-01-02', 'Χρέωση από Μεταφορά', 'ΧΡΕΩΣΗ ΑΠΟ ΜΕΤΑΦΟΡΑ', null, 1001, 2, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'));
insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, LM_NOTES) values (1001, 101, 1, 1500, 0, 'Υπόλοιπο 31/12/2025');

insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_UDOCDESCR, LD_STRNUM, LD_CATEG, LD_PERIOD, LD_USER_INS, LD_USER_UPD) values (102, '2026-02-05', 'Πληρωμή ενοικίου', 'ΠΛΗΡΩΜΗ ΕΝΟΙΚΙΟΥ', 'ΑΠ-12', 1011, 2, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'));
insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, LM_NOTES) values (1002, 102, 16, 600, 0, 'Φεβρουάριος 2026');

insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_UDOCDESCR, LD_STRNUM, LD_CATEG, LD_PERIOD, LD_USER_INS, LD_USER_UPD) values (103, '2026-02-05', 'Πίστωση (Γενικά)', 'ΠΙΣΤΩΣΗ (ΓΕΝΙΚΑ)', 'ΑΠ-12', 1012, 2, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'));
insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, LM_NOTES) values (1003, 103, 7, 0, 600, 'Ενοίκιο Φεβρουαρίου');

-- 124.00 with VAT at 24%: 24.00 of it on the VAT to be remitted.
insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_UDOCDESCR, LD_STRNUM, LD_CATEG, LD_PERIOD, LD_USER_INS, LD_USER_UPD) values (104, '2026-03-10', 'Πίστωση (Γενικά)', 'ΠΙΣΤΩΣΗ (ΓΕΝΙΚΑ)', 'ΤΠΥ-7', 1014, 2, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'));
insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, LM_NOTES) values (1004, 104, 3, 0, 124, 'Αμοιβή γνωμοδότησης');
insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, LM_NOTES) values (1005, 104, 13, 0, 24, null);

insert into T_LGDOCS (LD_ID, LD_DATE, LD_DOCDESCR, LD_UDOCDESCR, LD_STRNUM, LD_CATEG, LD_PERIOD, LD_USER_INS, LD_USER_UPD) values (105, '2026-03-20', 'Ανάληψη από την τράπεζα', 'ΑΝΑΛΗΨΗ ΑΠΟ ΤΗΝ ΤΡΑΠΕΖΑ', null, 9101, 2, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'));
insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, LM_NOTES) values (1006, 105, 7, 0, 200, null);
insert into T_LGMOVES (LM_ID, LM_DOC, LM_ACCOUNT, LM_DEBIT, LM_CREDIT, LM_NOTES) values (1007, 105, 5, 200, 0, null);

-- New documents and lines take IDs past the demo ones.
set generator GEN_LD_ID to 200;
set generator GEN_LM_ID to 2000;
