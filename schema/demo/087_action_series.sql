-- The demo office's action series over its action types: the payment order
-- (issue, its service within 60 days, the debtor's objection 15 working days
-- after the service, August not counted) and the ordinary procedure of a
-- lawsuit (filing, service within 30 days, pleadings 100 days after the filing
-- with August not counted, the reply 15 days after the pleadings), and one
-- series the office no longer offers. Every later step copies the court and
-- the handler of the step it is dated from.
insert into T_PROCESS_DEF (PRODEF_ID, PRODEF_NAME, PRODEF_DESCR, PRODEF_ACTIVE, PRODEF_CATEG, PRODEF_ATTR, PRODEF_ENTRYENTYPE, PRODEF_USER_INS, PRODEF_USER_UPD)
  values (1, 'Διαταγή Πληρωμής', 'Έκδοση διαταγής πληρωμής, επίδοσή της στον οφειλέτη και προθεσμία ανακοπής', '+', 1, 0, 0, 1, 1);
insert into T_PROCESS_DEF (PRODEF_ID, PRODEF_NAME, PRODEF_DESCR, PRODEF_ACTIVE, PRODEF_CATEG, PRODEF_ATTR, PRODEF_ENTRYENTYPE, PRODEF_USER_INS, PRODEF_USER_UPD)
  values (2, 'Τακτική Διαδικασία Αγωγής', 'Κατάθεση αγωγής, επίδοση, προτάσεις και αντίκρουση κατά τη νέα τακτική διαδικασία', '+', 1, 0, 0, 1, 1);
insert into T_PROCESS_DEF (PRODEF_ID, PRODEF_NAME, PRODEF_DESCR, PRODEF_ACTIVE, PRODEF_CATEG, PRODEF_ATTR, PRODEF_ENTRYENTYPE, PRODEF_USER_INS, PRODEF_USER_UPD)
  values (3, 'Τακτική Διαδικασία (παλαιός ΚΠολΔ)', 'Προσδιορισμός δικασίμου και προτάσεις πριν από τη συζήτηση, όπως ίσχυε πριν από το 2016', '-', 1, 0, 0, 1, 1);
alter sequence GEN_PRODEF_ID restart with 3;

-- PRODET_ATTR: 1 pending, 2 counted from the base's deadline date, 4 into
-- the action's date, 8 into its deadline date, 16 August not counted, 0x40000
-- the handler, 0x80000 the court. A step dated from a step whose date went
-- into its deadline counts from that deadline.
insert into T_PROCESS_DET (PRODET_PROCESS, PRODET_SERIAL, PRODET_ENTYPE, PRODET_BASE, PRODET_DATEDIF, PRODET_USEHOL, PRODET_INFO, PRODET_DEBIT, PRODET_CREDIT, PRODET_CATEG, PRODET_ATTR, PRODET_USER_INS, PRODET_USER_UPD)
  values (1, 1, 1002, 1, 0, '-', 'Έκδοση διαταγής πληρωμής', 0, 0, 0, 786436, 1, 1);
insert into T_PROCESS_DET (PRODET_PROCESS, PRODET_SERIAL, PRODET_ENTYPE, PRODET_BASE, PRODET_DATEDIF, PRODET_USEHOL, PRODET_INFO, PRODET_DEBIT, PRODET_CREDIT, PRODET_CATEG, PRODET_ATTR, PRODET_USER_INS, PRODET_USER_UPD)
  values (1, 2, 1003, 1, 60, '-', 'Επίδοση της διαταγής πληρωμής στον οφειλέτη', 0, 0, 0, 786441, 1, 1);
insert into T_PROCESS_DET (PRODET_PROCESS, PRODET_SERIAL, PRODET_ENTYPE, PRODET_BASE, PRODET_DATEDIF, PRODET_USEHOL, PRODET_INFO, PRODET_DEBIT, PRODET_CREDIT, PRODET_CATEG, PRODET_ATTR, PRODET_USER_INS, PRODET_USER_UPD)
  values (1, 3, 1002, 2, 15, '+', 'Προθεσμία ανακοπής του οφειλέτη', 0, 0, 0, 786459, 1, 1);

insert into T_PROCESS_DET (PRODET_PROCESS, PRODET_SERIAL, PRODET_ENTYPE, PRODET_BASE, PRODET_DATEDIF, PRODET_USEHOL, PRODET_INFO, PRODET_DEBIT, PRODET_CREDIT, PRODET_CATEG, PRODET_ATTR, PRODET_USER_INS, PRODET_USER_UPD)
  values (2, 1, 1002, 1, 0, '-', 'Κατάθεση αγωγής', 0, 0, 0, 786436, 1, 1);
insert into T_PROCESS_DET (PRODET_PROCESS, PRODET_SERIAL, PRODET_ENTYPE, PRODET_BASE, PRODET_DATEDIF, PRODET_USEHOL, PRODET_INFO, PRODET_DEBIT, PRODET_CREDIT, PRODET_CATEG, PRODET_ATTR, PRODET_USER_INS, PRODET_USER_UPD)
  values (2, 2, 1003, 1, 30, '-', 'Επίδοση της αγωγής στον εναγόμενο', 0, 0, 0, 786441, 1, 1);
insert into T_PROCESS_DET (PRODET_PROCESS, PRODET_SERIAL, PRODET_ENTYPE, PRODET_BASE, PRODET_DATEDIF, PRODET_USEHOL, PRODET_INFO, PRODET_DEBIT, PRODET_CREDIT, PRODET_CATEG, PRODET_ATTR, PRODET_USER_INS, PRODET_USER_UPD)
  values (2, 3, 1002, 1, 100, '-', 'Κατάθεση προτάσεων', 0, 0, 0, 786457, 1, 1);
insert into T_PROCESS_DET (PRODET_PROCESS, PRODET_SERIAL, PRODET_ENTYPE, PRODET_BASE, PRODET_DATEDIF, PRODET_USEHOL, PRODET_INFO, PRODET_DEBIT, PRODET_CREDIT, PRODET_CATEG, PRODET_ATTR, PRODET_USER_INS, PRODET_USER_UPD)
  values (2, 4, 1002, 3, 15, '-', 'Κατάθεση προσθήκης - αντίκρουσης', 0, 0, 0, 786443, 1, 1);

insert into T_PROCESS_DET (PRODET_PROCESS, PRODET_SERIAL, PRODET_ENTYPE, PRODET_BASE, PRODET_DATEDIF, PRODET_USEHOL, PRODET_INFO, PRODET_DEBIT, PRODET_CREDIT, PRODET_CATEG, PRODET_ATTR, PRODET_USER_INS, PRODET_USER_UPD)
  values (3, 1, 1001, 1, 0, '-', 'Δικάσιμος', 0, 0, 0, 786436, 1, 1);
insert into T_PROCESS_DET (PRODET_PROCESS, PRODET_SERIAL, PRODET_ENTYPE, PRODET_BASE, PRODET_DATEDIF, PRODET_USEHOL, PRODET_INFO, PRODET_DEBIT, PRODET_CREDIT, PRODET_CATEG, PRODET_ATTR, PRODET_USER_INS, PRODET_USER_UPD)
  values (3, 2, 1002, 1, -8, '+', 'Κατάθεση προτάσεων πριν από τη δικάσιμο', 0, 0, 0, 786441, 1, 1);

-- The series' columns in the field dictionary, for the list's and the picker's grids.
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (8701, 'PRODEF_ID', 'T_PROCESS_DEF', 0, 2, 0, 'ID');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (8702, 'PRODEF_NAME', 'T_PROCESS_DEF', 0, 1, 0, 'Όνομα');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (8703, 'PRODEF_DESCR', 'T_PROCESS_DEF', 0, 1, 0, 'Περιγραφή');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (8704, 'PRODEF_ACTIVE', 'T_PROCESS_DEF', 0, 1, 0, 'Ενεργός');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (8705, 'PRODEF_CATEG', 'T_PROCESS_DEF', 0, 2, 0, 'Είδος');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (8706, 'PRODEF_USER_INS', 'T_PROCESS_DEF', 0, 2, 0, 'Χειριστής Εισαγωγής');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (8707, 'PRODEF_USER_UPD', 'T_PROCESS_DEF', 0, 2, 0, 'Χειριστής Ενημέρωσης');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (8711, 'PRODET_SERIAL', 'T_PROCESS_DET', 0, 2, 0, 'Νο');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (8712, 'PRODET_ENTYPE', 'T_PROCESS_DET', 0, 2, 1, 'Ενέργεια');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (8713, 'PRODET_BASE', 'T_PROCESS_DET', 0, 2, 0, 'Εξαρτάται από:');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (8714, 'PRODET_DATEDIF', 'T_PROCESS_DET', 0, 2, 0, 'Ημέρες');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (8715, 'PRODET_USEHOL', 'T_PROCESS_DET', 0, 1, 0, 'Εργάσιμες');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (8716, 'PRODET_INFO', 'T_PROCESS_DET', 0, 1, 0, 'Παρατηρήσεις');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (8717, 'PRODET_DEBIT', 'T_PROCESS_DET', 0, 3, 0, 'Χρέωση');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (8718, 'PRODET_CREDIT', 'T_PROCESS_DET', 0, 3, 0, 'Πίστωση');

