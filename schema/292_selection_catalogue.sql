-- The rules every role's rows follow, then the catalogue of selections with
-- the rows of the roles a database already has.
--
-- A role holds one row for each selection of the catalogue. The first
-- administrator's role (1) is given every right: the four rights on tables
-- and help tables, each function (the display of fees, 100003, at its full
-- level 10); record limits and access settings stay 0, no limit and no
-- restriction. Every other role starts with nothing allowed.
set term ^ ;
create procedure PR_ADD_ROLE_SELECTION (ROLE_ID integer, SEL_ID integer, SEL_TYPE char(1)) as
declare variable TABLE_RIGHT integer;
declare variable QUERY_RIGHT integer;
begin
  if (exists(select 1 from T_ROLE_SELECTIONS where RSE_ROLE_ID = :ROLE_ID and RSE_SEL_ID = :SEL_ID)) then
    exit;
  TABLE_RIGHT = iif(:ROLE_ID = 1 and upper(:SEL_TYPE) in ('T', 'S'), 1, 0);
  QUERY_RIGHT = TABLE_RIGHT;
  if (:ROLE_ID = 1 and upper(:SEL_TYPE) = 'F') then
    QUERY_RIGHT = iif(:SEL_ID = 100003, 10, 1);
  insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE)
    values (0, :ROLE_ID, :SEL_ID, :QUERY_RIGHT, :TABLE_RIGHT, :TABLE_RIGHT, :TABLE_RIGHT);
end^

-- The rows a role lacks, one for each selection of the catalogue.
create procedure PR_FILL_ROLE_SELECTIONS (ROLE_ID integer) as
declare variable SEL_ID integer;
declare variable SEL_TYPE char(1);
begin
  for select SEL_ID, SEL_TYPE from T_SELECTIONS into :SEL_ID, :SEL_TYPE do
    execute procedure PR_ADD_ROLE_SELECTION(:ROLE_ID, :SEL_ID, :SEL_TYPE);
end^

-- A selection added to the catalogue later reaches every role at once.
create trigger TRG_SEL_AI_ROLES for T_SELECTIONS active after insert position 0 as
declare variable ROLE_ID integer;
begin
  for select ROLE_ID from T_ROLES into :ROLE_ID do
    execute procedure PR_ADD_ROLE_SELECTION(:ROLE_ID, new.SEL_ID, new.SEL_TYPE);
end^
set term ; ^

-- The selections the program asks for by number. The code sorts them by
-- kind and number: "T" tables, "S" help tables, "F" functions, "Q" record
-- limits and "A" the department-access and inactivity settings, which no
-- list shows by kind; the codes of optional modules (debt collection,
-- property and cadastral declarations) end in "X".
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (1, 'T000001', 'T', 0, 'Πελάτες') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (2, 'T000002', 'T', 0, 'Αντίδικοι') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (3, 'T000003', 'T', 0, 'Δικηγόροι αντιδίκων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (4, 'T000004', 'T', 0, 'Εξωτερικοί δικηγόροι') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (5, 'T000005', 'T', 0, 'Δικαστικοί επιμελητές') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (6, 'T000006', 'T', 0, 'Συμβολαιογράφοι') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (7, 'T000007', 'T', 0, 'Επαφές') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (9, 'T000009', 'T', 0, 'Ενέργειες υπόθεσης') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (16, 'T000016', 'T', 0, 'Είδη ενεργειών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (17, 'T000017', 'T', 0, 'Ρόλοι χρηστών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (18, 'T000018', 'T', 0, 'Χρήστες') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (24, 'T000024', 'T', 0, 'Δικαστήρια') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (25, 'T000025', 'T', 0, 'Δ.Ο.Υ.') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (26, 'T000026', 'T', 0, 'Κινήσεις λογαριασμών λογιστικής') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (27, 'T000027', 'T', 0, 'Λογαριασμοί λογιστικής') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (29, 'T000029', 'T', 0, 'Λογιστικές περίοδοι') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (34, 'T000034', 'T', 0, 'Υποθέσεις') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (36, 'T000036', 'T', 0, 'Διευθύνσεις προσώπων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (38, 'T000038', 'T', 0, 'Αυτόματα έγγραφα υπόθεσης') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (39, 'T000039', 'T', 0, 'Πρότυπα εγγράφων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (41, 'T000041X', 'T', 0, 'Δηλώσεις κτηματολογίου') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (42, 'T000042X', 'T', 0, 'Διευθυντές και πληρεξούσιοι κτηματολογίου') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (44, 'T000044', 'T', 0, 'Ακολουθίες Ενεργειών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (46, 'T000046', 'T', 0, 'Ημερολόγιο αργιών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (47, 'T000047', 'T', 0, 'Ορισμός αργιών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (50, 'T000050', 'T', 0, 'Τηλέφωνα προσώπων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (51, 'T000051', 'T', 0, 'Περιουσιακά στοιχεία στην καρτέλα προσώπου') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (52, 'T000052', 'T', 0, 'Αξιολογήσεις υποθέσεων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (53, 'T000053', 'T', 0, 'Αναθέσεις υποθέσεων σε χειριστές') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (59, 'T000059', 'T', 0, 'Υποθηκοφυλακεία') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (60, 'T000060', 'T', 0, 'Ένσημα') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (63, 'T000063X', 'T', 0, 'Περιουσιακά στοιχεία') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (64, 'T000064X', 'T', 0, 'Ακίνητα') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (68, 'T000068', 'T', 0, 'Τιμοκατάλογοι') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (901, 'S000901', 'S', 0, 'Χώρες/Περιοχές') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (902, 'S000902', 'S', 0, 'Είδη Νομικών Προσώπων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (903, 'S000903', 'S', 0, 'Ιδιότητες Πελατών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (904, 'S000904', 'S', 0, 'Επαγγελματικό Αντικείμενο') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (905, 'S000905', 'S', 0, 'Είδος Αρχείου') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (906, 'S000906', 'S', 0, 'Επίπεδο Δικαστηρίου') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (907, 'S000907', 'S', 0, 'Τμήματα') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (908, 'S000908', 'S', 0, 'Status Υποθέσεων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (909, 'S000909', 'S', 0, 'Λίστα κατηγοριών 909') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (910, 'S000910', 'S', 0, 'Τρόπος Χρέωσης Πελατών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (911, 'S000911', 'S', 0, 'Κατηγορίες Set Εγγραφών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (912, 'S000912', 'S', 0, 'Είδη Υποθ/κείων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (913, 'S000913', 'S', 0, 'Είδη Δικαστηρίων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (914, 'S000914', 'S', 0, 'ΕΑΠ: Είδη Κυριότητας') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (915, 'S000915', 'S', 0, 'ΕΑΠ: Είδη Περιουσιακών Στοιχείων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (916, 'S000916', 'S', 0, 'ΕΑΠ: Είδη Βαρών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (917, 'S000917', 'S', 0, 'ΕΑΠ: Τύποι Εγγραφέα Bαρών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (1001, 'S001001', 'S', 0, 'Νομοί') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (1002, 'S001002', 'S', 0, 'ΟΤΑ (Δήμοι)') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (1003, 'S001003', 'S', 0, 'Είδη Χρήσεως') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (1004, 'S001004', 'S', 0, 'Είδη Εμπραγμάτου Ασφαλείας') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (1005, 'S001005', 'S', 0, 'Είδη Δικογράφων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (1006, 'S001006', 'S', 0, 'Είδη Μισθώσεων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (1007, 'S001007', 'S', 0, 'Είδη Δικαιωμάτων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (1008, 'S001008', 'S', 0, 'Είδη Τίτλων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (1009, 'S001009', 'S', 0, 'Υποθηκοφυλακεία (λίστα)') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (1010, 'S001010', 'S', 0, 'Δικαστήρια (λίστα)') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (1011, 'S001011', 'S', 0, 'Αιτίες Κτήσης') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (1301, 'S001301', 'S', 0, 'Κλάδος δραστηριότητας πελατών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (1302, 'S001302', 'S', 0, 'Οριζόμενη λίστα 2 πελατών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (1303, 'S001303', 'S', 0, 'Οριζόμενη λίστα 3 πελατών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (1304, 'S001304', 'S', 0, 'Οριζόμενη λίστα 4 πελατών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (1305, 'S001305', 'S', 0, 'Οριζόμενη λίστα 5 πελατών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (1306, 'S001306', 'S', 0, 'Οριζόμενη λίστα 6 πελατών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (2301, 'S002301', 'S', 0, 'Οριζόμενη λίστα 1 αντιδίκων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (2302, 'S002302', 'S', 0, 'Οριζόμενη λίστα 2 αντιδίκων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (2303, 'S002303', 'S', 0, 'Οριζόμενη λίστα 3 αντιδίκων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (2304, 'S002304', 'S', 0, 'Οριζόμενη λίστα 4 αντιδίκων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (2305, 'S002305', 'S', 0, 'Οριζόμενη λίστα 5 αντιδίκων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (2306, 'S002306', 'S', 0, 'Οριζόμενη λίστα 6 αντιδίκων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (3301, 'S003301', 'S', 0, 'Οριζόμενη λίστα 1 δικηγόρων αντιδίκων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (3302, 'S003302', 'S', 0, 'Οριζόμενη λίστα 2 δικηγόρων αντιδίκων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (3303, 'S003303', 'S', 0, 'Οριζόμενη λίστα 3 δικηγόρων αντιδίκων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (3304, 'S003304', 'S', 0, 'Οριζόμενη λίστα 4 δικηγόρων αντιδίκων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (3305, 'S003305', 'S', 0, 'Οριζόμενη λίστα 5 δικηγόρων αντιδίκων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (3306, 'S003306', 'S', 0, 'Οριζόμενη λίστα 6 δικηγόρων αντιδίκων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (4301, 'S004301', 'S', 0, 'Οριζόμενη λίστα 1 εξωτερικών δικηγόρων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (4302, 'S004302', 'S', 0, 'Οριζόμενη λίστα 2 εξωτερικών δικηγόρων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (4303, 'S004303', 'S', 0, 'Οριζόμενη λίστα 3 εξωτερικών δικηγόρων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (4304, 'S004304', 'S', 0, 'Οριζόμενη λίστα 4 εξωτερικών δικηγόρων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (4305, 'S004305', 'S', 0, 'Οριζόμενη λίστα 5 εξωτερικών δικηγόρων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (4306, 'S004306', 'S', 0, 'Οριζόμενη λίστα 6 εξωτερικών δικηγόρων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (5301, 'S005301', 'S', 0, 'Οριζόμενη λίστα 1 δικαστικών επιμελητών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (5302, 'S005302', 'S', 0, 'Οριζόμενη λίστα 2 δικαστικών επιμελητών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (5303, 'S005303', 'S', 0, 'Οριζόμενη λίστα 3 δικαστικών επιμελητών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (5304, 'S005304', 'S', 0, 'Οριζόμενη λίστα 4 δικαστικών επιμελητών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (5305, 'S005305', 'S', 0, 'Οριζόμενη λίστα 5 δικαστικών επιμελητών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (5306, 'S005306', 'S', 0, 'Οριζόμενη λίστα 6 δικαστικών επιμελητών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (6301, 'S006301', 'S', 0, 'Οριζόμενη λίστα 1 συμβολαιογράφων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (6302, 'S006302', 'S', 0, 'Οριζόμενη λίστα 2 συμβολαιογράφων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (6303, 'S006303', 'S', 0, 'Οριζόμενη λίστα 3 συμβολαιογράφων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (6304, 'S006304', 'S', 0, 'Οριζόμενη λίστα 4 συμβολαιογράφων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (6305, 'S006305', 'S', 0, 'Οριζόμενη λίστα 5 συμβολαιογράφων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (6306, 'S006306', 'S', 0, 'Οριζόμενη λίστα 6 συμβολαιογράφων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (7301, 'S007301', 'S', 0, 'Οριζόμενη λίστα 1 επαφών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (7302, 'S007302', 'S', 0, 'Οριζόμενη λίστα 2 επαφών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (7303, 'S007303', 'S', 0, 'Οριζόμενη λίστα 3 επαφών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (7304, 'S007304', 'S', 0, 'Οριζόμενη λίστα 4 επαφών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (7305, 'S007305', 'S', 0, 'Οριζόμενη λίστα 5 επαφών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (7306, 'S007306', 'S', 0, 'Οριζόμενη λίστα 6 επαφών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (10300, 'S010300', 'S', 0, 'Βασική Κατηγοριοποίηση Υποθέσεων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (10301, 'S010301', 'S', 0, 'Κατηγορίες υποθέσεων (οριζόμενο πεδίο)') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (10302, 'S010302', 'S', 0, 'Οριζόμενη λίστα 2 υποθέσεων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (10303, 'S010303', 'S', 0, 'Οριζόμενη λίστα 3 υποθέσεων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (10304, 'S010304', 'S', 0, 'Οριζόμενη λίστα 4 υποθέσεων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (10305, 'S010305', 'S', 0, 'Οριζόμενη λίστα 5 υποθέσεων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (10306, 'S010306', 'S', 0, 'Οριζόμενη λίστα 6 υποθέσεων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100001, 'F100001', 'F', 0, 'Λήψη αντιγράφων ασφαλείας') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100002, 'F100002', 'F', 0, 'Μεταβολή προτύπων εκτύπωσης') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100003, 'F100003', 'F', 0, 'Οικονομικές ενέργειες με ποσά') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100004, 'F100004', 'F', 0, 'Ορισμός οριζόμενων πεδίων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100005, 'F100005', 'F', 0, 'Ρυθμίσεις ενσήμων, λογιστικής και τηλεφωνίας') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100006, 'F100006', 'F', 0, 'Λίστα ενεργειών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100007, 'F100007', 'F', 0, 'Μαζική αλλαγή χειριστή υποθέσεων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100008, 'F100008', 'F', 0, 'Μαζική μεταβολή ενεργειών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100009, 'F100009', 'F', 0, 'Λειτουργία 100009') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100010, 'F100010', 'F', 0, 'Υπολογισμός απασχόλησης') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100011, 'F100011', 'F', 0, 'Λειτουργία 100011') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100012, 'F100012', 'F', 0, 'Ημερολόγιο') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100013, 'F100013', 'F', 0, 'Άνοιγμα αρχείων ενεργειών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100014, 'F100014', 'F', 0, 'Λειτουργία 100014') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100015, 'F100015', 'F', 0, 'Λειτουργία 100015') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100016, 'F100016X', 'F', 0, 'Καρτέλα δήλωσης κτηματολογίου') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100017, 'F100017X', 'F', 0, 'Εύρεση υποθέσεων ίδιου οφειλέτη') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100018, 'F100018X', 'F', 0, 'Ρυθμίσεις εισπρακτικών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100019, 'F100019', 'F', 0, 'Αποστολή άμεσων μηνυμάτων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100020, 'F100020X', 'F', 0, 'Ανάθεση εισπρακτικών υποθέσεων σε χειριστές') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100021, 'F100021X', 'F', 0, 'Εισπρακτικές υποθέσεις με ειδικές κινήσεις') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100022, 'F100022', 'F', 0, 'Λειτουργία 100022') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100023, 'F100023X', 'F', 0, 'Κωδικοί ενεργειών πιστωτών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100024, 'F100024', 'F', 0, 'Λειτουργία 100024') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100025, 'F100025', 'F', 0, 'Ένσημα στην καρτέλα ενέργειας (περιορισμένα)') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100026, 'F100026', 'F', 0, 'Ένσημα στην καρτέλα ενέργειας (πλήρη)') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100027, 'F100027', 'F', 0, 'Λειτουργία 100027') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100028, 'F100028', 'F', 0, 'Λειτουργία 100028') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100029, 'F100029', 'F', 0, 'Λειτουργία 100029') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100030, 'F100030', 'F', 0, 'Λειτουργία 100030') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100031, 'F100031', 'F', 0, 'Λειτουργία 100031') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100032, 'F100032', 'F', 0, 'Λειτουργία 100032') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100033, 'F100033', 'F', 0, 'Λειτουργία 100033') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100034, 'F100034', 'F', 0, 'Λειτουργία 100034') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100035, 'F100035', 'F', 0, 'Λειτουργία 100035') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100036, 'F100036', 'F', 0, 'Λειτουργία 100036') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100037, 'F100037', 'F', 0, 'Λειτουργία 100037') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100038, 'F100038', 'F', 0, 'Λειτουργία 100038') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100039, 'F100039', 'F', 0, 'Λειτουργία 100039') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100040, 'F100040', 'F', 0, 'Εξαγωγή λίστας') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100041, 'F100041', 'F', 0, 'Εκτύπωση λίστας και εξαγωγή στο Outlook') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (100042, 'F100042', 'F', 0, 'Εργαλεία αποσφαλμάτωσης') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (120001, 'Q120001', 'Q', 0, 'Μέγιστος αριθμός υποθέσεων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (120002, 'Q120002', 'Q', 0, 'Μέγιστος αριθμός υποθέσεων ανά πελάτη') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (120003, 'Q120003', 'Q', 0, 'Μέγιστος αριθμός υποθέσεων ανά αντίδικο') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (120004, 'Q120004X', 'Q', 0, 'Μέγιστος αριθμός εισπρακτικών υποθέσεων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (120101, 'Q120101', 'Q', 0, 'Μέγιστος αριθμός ενεργειών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (120102, 'Q120102', 'Q', 0, 'Μέγιστος αριθμός ενεργειών της υπόθεσης') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (120202, 'Q120202', 'Q', 0, 'Μέγιστος αριθμός πελατών') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (120203, 'Q120203', 'Q', 0, 'Μέγιστος αριθμός αντιδίκων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (120204, 'Q120204', 'Q', 0, 'Μέγιστος αριθμός λοιπών προσώπων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (120205, 'Q120205', 'Q', 0, 'Μέγιστος αριθμός συναλλασσομένων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (150001, 'A150001', 'A', 0, 'Πρόσβαση σε υποθέσεις') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (150002, 'A150002', 'A', 0, 'Πρόσβαση σε ενέργειες') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (150101, 'A150101', 'A', 0, 'Πρόσβαση σε πελάτες') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (150102, 'A150102', 'A', 0, 'Πρόσβαση σε αντιδίκους') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (150109, 'A150109', 'A', 0, 'Πρόσβαση σε επαφές') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (151002, 'A151002', 'A', 0, 'Περιορισμός αντιδίκων χωρίς ενεργές υποθέσεις') matching (SEL_ID);

-- The roles this database already has: a trigger made in this same step
-- does not yet fire for the rows above.
set term ^ ;
execute block as
declare variable ROLE_ID integer;
begin
  for select ROLE_ID from T_ROLES into :ROLE_ID do
    execute procedure PR_FILL_ROLE_SELECTIONS(:ROLE_ID);
end^
set term ; ^
