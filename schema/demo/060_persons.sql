-- The demo office's persons: customers and opponents, natural and legal,
-- the other side's lawyers, external lawyers, notaries, bailiffs, and
-- contacts linked to customers, with the collection rows of the opponents.
-- Their IDs are fixed so that the cases and the tests can name them; the
-- users' own person rows (kind 512) move past them first.
update T_SYNALL set SY_ID = SY_ID + 900 where SY_KIND = 512 and SY_ID < 100;

insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_SEX, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_EPAGID, SY_AFM, SY_DOY, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_ADDR2, SY_CITY2, SY_ZIP2, SY_TEL2, SY_MOBILE, SY_EMAIL, SY_CONTACT, SY_COMPTYPEID, SY_COUNTRY, SY_PRICELIST, SY_DEBITWAY, SY_SERIALID, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (1, 1, '+', 'Παπαδόπουλος', 'Νικόλαος', 'Γεώργιος', 'Αικατερίνη', 1, 'ΑΚ482913', 'Τ.Α. Κυψέλης', 'Ιδιωτικός υπάλληλος', 401, '045123787', 3, 'Πατησίων 112', 'Αθήνα', '11257', '2108231456', 'Σταδίου 24', 'Αθήνα', '10564', '2103225147', '6944123456', 'npapadopoulos@example.com', null, 0, 102, 1, 1003, 1001, '-', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_SEX, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_EPAGID, SY_AFM, SY_DOY, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_ADDR2, SY_CITY2, SY_ZIP2, SY_TEL2, SY_MOBILE, SY_EMAIL, SY_CONTACT, SY_COMPTYPEID, SY_COUNTRY, SY_PRICELIST, SY_DEBITWAY, SY_SERIALID, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (2, 1, '-', 'Αφοί Κωνσταντίνου Α.Ε.', '', null, null, 0, null, null, 'Εμπορία οικοδομικών υλικών', 403, '094556106', 24, 'Λ. Συγγρού 45', 'Αθήνα', '11743', '2109214300', 'Λ. Συγγρού 45', 'Αθήνα', '11743', '2109214301', null, 'info@afoi-konstantinou.example.com', 'Μαρία Κωνσταντίνου', 201, 102, 0, 1001, 1002, '-', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_SEX, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_EPAGID, SY_AFM, SY_DOY, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_ADDR2, SY_CITY2, SY_ZIP2, SY_TEL2, SY_MOBILE, SY_EMAIL, SY_CONTACT, SY_COMPTYPEID, SY_COUNTRY, SY_PRICELIST, SY_DEBITWAY, SY_SERIALID, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (5, 1, '+', 'Αλεξίου', 'Ευαγγελία', 'Δημήτριος', 'Σοφία', 2, 'ΑΗ771204', 'Τ.Α. Καλαμαριάς', 'Ελεύθερη επαγγελματίας', 402, '133774209', 23, 'Εγνατίας 88', 'Θεσσαλονίκη', '54630', '2310241876', null, null, null, null, '6977345120', 'ealexiou@example.com', null, 0, 103, 0, 1002, 1003, '-', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_SEX, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_EPAGID, SY_AFM, SY_DOY, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_ADDR2, SY_CITY2, SY_ZIP2, SY_TEL2, SY_MOBILE, SY_EMAIL, SY_CONTACT, SY_COMPTYPEID, SY_COUNTRY, SY_PRICELIST, SY_DEBITWAY, SY_SERIALID, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (6, 1, '-', 'Τεχνική Βορείου Ελλάδος Ε.Π.Ε.', '', null, null, 0, null, null, 'Τεχνικές κατασκευές', 403, '998127450', 23, 'Τσιμισκή 51', 'Θεσσαλονίκη', '54623', '2310267400', 'Μοναστηρίου 120', 'Θεσσαλονίκη', '54627', '2310521300', null, 'grammateia@tbe.example.com', 'Στέφανος Ιωαννίδης', 202, 103, 0, 1001, 1004, '-', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_HNAME, SY_SEX, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_EPAGID, SY_AFM, SY_DOY, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_ADDR2, SY_CITY2, SY_ZIP2, SY_TEL2, SY_MOBILE, SY_EMAIL, SY_CONTACT, SY_COMPTYPEID, SY_COUNTRY, SY_PRICELIST, SY_DEBITWAY, SY_SERIALID, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (3, 2, '+', 'Γεωργίου', 'Αικατερίνη', 'Ιωάννης', 'Ελένη', 'Ανδρέας', 2, 'ΑΒ335172', 'Τ.Α. Πειραιά', 'Συνταξιούχος', 404, '112908332', 22, 'Ερμού 8', 'Πειραιάς', '18531', '2104172290', null, null, null, null, '6932118844', null, null, 0, 102, 0, 0, 2001, '-', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_SEX, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_EPAGID, SY_AFM, SY_DOY, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_ADDR2, SY_CITY2, SY_ZIP2, SY_TEL2, SY_MOBILE, SY_EMAIL, SY_CONTACT, SY_COMPTYPEID, SY_COUNTRY, SY_PRICELIST, SY_DEBITWAY, SY_SERIALID, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (7, 2, '+', 'Μαυρίδης', 'Κωνσταντίνος', 'Αθανάσιος', 'Μαρία', 1, 'ΑΙ902366', 'Τ.Α. Νίκαιας', 'Ιδιωτικός υπάλληλος', 401, '128481302', 22, 'Γρηγορίου Λαμπράκη 140', 'Πειραιάς', '18533', '2104296611', 'Ακτή Μιαούλη 25', 'Πειραιάς', '18535', '2104518800', '6945778812', 'k.mavridis@example.com', null, 0, 102, 0, 0, 2002, '-', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_SEX, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_EPAGID, SY_AFM, SY_DOY, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_ADDR2, SY_CITY2, SY_ZIP2, SY_TEL2, SY_MOBILE, SY_EMAIL, SY_CONTACT, SY_COMPTYPEID, SY_COUNTRY, SY_PRICELIST, SY_DEBITWAY, SY_SERIALID, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (8, 2, '-', 'Ναυτιλιακή Αιγαίου Ν.Ε.', '', null, null, 0, null, null, 'Ναυτιλιακές υπηρεσίες', 405, '997745125', 22, 'Ακτή Ποσειδώνος 14', 'Πειραιάς', '18531', '2104119000', null, null, null, null, null, 'office@naftiliaki-aigaiou.example.com', 'Ελένη Κωστοπούλου', 205, 102, 0, 0, 2003, '-', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_SEX, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_EPAGID, SY_AFM, SY_DOY, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_ADDR2, SY_CITY2, SY_ZIP2, SY_TEL2, SY_MOBILE, SY_EMAIL, SY_CONTACT, SY_COMPTYPEID, SY_COUNTRY, SY_PRICELIST, SY_DEBITWAY, SY_SERIALID, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (4, 64, '+', 'Λαμπρόπουλος', 'Δημήτριος', 'Παναγιώτης', null, 1, null, null, 'Δικαστικός επιμελητής', 402, '067781248', 21, 'Ακαδημίας 60', 'Αθήνα', '10679', '2103611820', null, null, null, null, '6973301122', 'd.lambropoulos@example.com', null, 0, 102, 0, 0, 0, '-', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_SEX, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_EPAGID, SY_AFM, SY_DOY, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_ADDR2, SY_CITY2, SY_ZIP2, SY_TEL2, SY_MOBILE, SY_EMAIL, SY_CONTACT, SY_COMPTYPEID, SY_COUNTRY, SY_PRICELIST, SY_DEBITWAY, SY_SERIALID, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (9, 64, '+', 'Σταματοπούλου', 'Ιωάννα', 'Νικόλαος', null, 2, null, null, 'Δικαστική επιμελήτρια', 402, '144209171', 22, 'Κολοκοτρώνη 99', 'Πειραιάς', '18535', '2104227311', null, null, null, null, '6936650981', null, null, 0, 102, 0, 0, 0, '-', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_SEX, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_EPAGID, SY_AFM, SY_DOY, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_ADDR2, SY_CITY2, SY_ZIP2, SY_TEL2, SY_MOBILE, SY_EMAIL, SY_CONTACT, SY_COMPTYPEID, SY_COUNTRY, SY_PRICELIST, SY_DEBITWAY, SY_SERIALID, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (10, 8, '+', 'Καραγιάννης', 'Παναγιώτης', 'Σπυρίδων', null, 1, null, null, 'Δικηγόρος', 402, '036112542', 21, 'Σκουφά 18', 'Αθήνα', '10673', '2103629044', null, null, null, null, '6944019283', 'pkaragiannis@example.com', null, 0, 102, 0, 0, 0, '-', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_SEX, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_EPAGID, SY_AFM, SY_DOY, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_ADDR2, SY_CITY2, SY_ZIP2, SY_TEL2, SY_MOBILE, SY_EMAIL, SY_CONTACT, SY_COMPTYPEID, SY_COUNTRY, SY_PRICELIST, SY_DEBITWAY, SY_SERIALID, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (11, 8, '+', 'Δημοπούλου', 'Χριστίνα', 'Ευάγγελος', null, 2, null, null, 'Δικηγόρος', 402, '074522984', 22, 'Φίλωνος 57', 'Πειραιάς', '18535', '2104133278', null, null, null, null, null, 'c.dimopoulou@example.com', null, 0, 102, 0, 0, 0, '-', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_SEX, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_EPAGID, SY_AFM, SY_DOY, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_ADDR2, SY_CITY2, SY_ZIP2, SY_TEL2, SY_MOBILE, SY_EMAIL, SY_CONTACT, SY_COMPTYPEID, SY_COUNTRY, SY_PRICELIST, SY_DEBITWAY, SY_SERIALID, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (12, 16, '+', 'Βασιλείου', 'Αθανάσιος', 'Κωνσταντίνος', null, 1, null, null, 'Δικηγόρος', 402, '102877331', 23, 'Φράγκων 6', 'Θεσσαλονίκη', '54626', '2310538812', null, null, null, null, '6932440017', 'a.vasileiou@example.com', null, 0, 103, 0, 0, 0, '-', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_SEX, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_EPAGID, SY_AFM, SY_DOY, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_ADDR2, SY_CITY2, SY_ZIP2, SY_TEL2, SY_MOBILE, SY_EMAIL, SY_CONTACT, SY_COMPTYPEID, SY_COUNTRY, SY_PRICELIST, SY_DEBITWAY, SY_SERIALID, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (13, 16, '+', 'Οικονόμου', 'Σταυρούλα', 'Ανδρέας', null, 2, null, null, 'Δικηγόρος', 402, '118233046', 25, 'Μαιζώνος 130', 'Πάτρα', '26222', '2610277390', null, null, null, null, null, 'soikonomou@example.com', null, 0, 104, 0, 0, 0, '-', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_SEX, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_EPAGID, SY_AFM, SY_DOY, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_ADDR2, SY_CITY2, SY_ZIP2, SY_TEL2, SY_MOBILE, SY_EMAIL, SY_CONTACT, SY_COMPTYPEID, SY_COUNTRY, SY_PRICELIST, SY_DEBITWAY, SY_SERIALID, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (14, 32, '+', 'Πετροπούλου', 'Αναστασία', 'Γεώργιος', null, 2, null, null, 'Συμβολαιογράφος', 402, '040118924', 21, 'Βουκουρεστίου 32', 'Αθήνα', '10673', '2103607718', null, null, null, null, null, 'apetropoulou@example.com', null, 0, 102, 0, 0, 0, '-', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_SEX, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_EPAGID, SY_AFM, SY_DOY, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_ADDR2, SY_CITY2, SY_ZIP2, SY_TEL2, SY_MOBILE, SY_EMAIL, SY_CONTACT, SY_COMPTYPEID, SY_COUNTRY, SY_PRICELIST, SY_DEBITWAY, SY_SERIALID, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (15, 32, '+', 'Χατζηδάκης', 'Εμμανουήλ', 'Μιχαήλ', null, 1, null, null, 'Συμβολαιογράφος', 402, '053392717', 0, 'Δικαιοσύνης 41', 'Ηράκλειο', '71202', '2810342290', null, null, null, null, null, null, null, 0, 105, 0, 0, 0, '-', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_SEX, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_EPAGID, SY_AFM, SY_DOY, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_ADDR2, SY_CITY2, SY_ZIP2, SY_TEL2, SY_MOBILE, SY_EMAIL, SY_CONTACT, SY_COMPTYPEID, SY_COUNTRY, SY_PRICELIST, SY_DEBITWAY, SY_SERIALID, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (16, 1024, '+', 'Κωστοπούλου', 'Ελένη', null, null, 2, null, null, 'Λογίστρια', 402, null, 0, 'Λ. Συγγρού 45', 'Αθήνα', '11743', '2109214305', null, null, null, null, '6947212330', 'e.kostopoulou@example.com', null, 0, 102, 0, 0, 0, '-', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_SEX, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_EPAGID, SY_AFM, SY_DOY, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_ADDR2, SY_CITY2, SY_ZIP2, SY_TEL2, SY_MOBILE, SY_EMAIL, SY_CONTACT, SY_COMPTYPEID, SY_COUNTRY, SY_PRICELIST, SY_DEBITWAY, SY_SERIALID, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (17, 1024, '+', 'Ιωαννίδης', 'Στέφανος', null, null, 1, null, null, 'Μηχανικός', 401, null, 0, 'Τσιμισκή 51', 'Θεσσαλονίκη', '54623', '2310267411', null, null, null, null, '6974551208', 's.ioannidis@example.com', null, 0, 103, 0, 0, 0, '-', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_MNAME, SY_SEX, SY_TAYT, SY_IDENT_ISSUE, SY_EPAGLEKT, SY_EPAGID, SY_AFM, SY_DOY, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_ADDR2, SY_CITY2, SY_ZIP2, SY_TEL2, SY_MOBILE, SY_EMAIL, SY_CONTACT, SY_COMPTYPEID, SY_COUNTRY, SY_PRICELIST, SY_DEBITWAY, SY_SERIALID, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (18, 1024, '+', 'Ζαχαρίου', 'Μιχαήλ', null, null, 1, null, null, 'Λογιστής', 402, null, 0, 'Πατησίων 98', 'Αθήνα', '11256', '2108219760', null, null, null, null, '6955103377', 'm.zachariou@example.com', null, 0, 102, 0, 0, 0, '-', 1, 1);
-- The search key of the name, as the person card writes it.
update T_SYNALL set SY_SNAME = F_SEARCH_FORM(iif(SY_ISFP = '+', left(SY_LNAME || ' ' || coalesce(SY_FNAME, ''), 65), SY_LNAME))
  where SY_KIND <> 512;
-- User-defined fields of customers and opponents (labels in 061_registers.sql).
update T_SYNALL set SY_USRSTR1 = 'Ιδιωτικός υπάλληλος', SY_USRSTR2 = 'Π-1001', SY_USRBOOL1 = '+', SY_USRNUM1 = 5000, SY_USRDATE1 = '2019-03-14' where SY_ID = 1;
update T_SYNALL set SY_USRSTR1 = 'Εμπόριο', SY_USRSTR2 = 'Π-1002', SY_USRBOOL1 = '+', SY_USRNUM1 = 25000, SY_USRDATE1 = '2015-10-01' where SY_ID = 2;
update T_SYNALL set SY_USRSTR2 = 'Π-1003', SY_USRBOOL1 = '-', SY_USRNUM1 = 1500, SY_USRDATE1 = '2023-06-20' where SY_ID = 5;
update T_SYNALL set SY_USRSTR1 = 'Κατασκευές', SY_USRSTR2 = 'Π-1004', SY_USRBOOL1 = '+', SY_USRNUM1 = 40000, SY_USRDATE1 = '2012-01-09' where SY_ID = 6;
update T_SYNALL set SY_USRSTR1 = 'ΣΥΜ-2021-4471', SY_USRSTR2 = 'Ναυτιλιακή Αιγαίου Ν.Ε.', SY_USRBOOL1 = '-', SY_USRNUM1 = 8420.55, SY_USRDATE1 = '2024-02-12' where SY_ID = 3;
update T_SYNALL set SY_USRSTR1 = 'ΣΥΜ-2020-1187', SY_USRSTR2 = 'Δήμος Πειραιά', SY_USRBOOL1 = '-', SY_USRNUM1 = 12750, SY_USRDATE1 = '2023-11-30' where SY_ID = 7;
update T_SYNALL set SY_USRSTR1 = 'ΣΥΜ-2019-0032', SY_USRBOOL1 = '+', SY_USRNUM1 = 96300, SY_USRDATE1 = '2022-05-17' where SY_ID = 8;
-- The company customer pays by the companies' list.
update T_SYNALL set SY_PRICELIST = 2 where SY_ID = 6;
set generator GEN_SY_ID to 1000;

-- Contacts: the companies' contact persons and the first customer's accountant.
insert into T_SYNALL_CROSS (SYCR_ID, SYCR_MASTER, SYCR_SLAVE, SYCR_USER_INS) values (1, 2, 16, 1);
insert into T_SYNALL_CROSS (SYCR_ID, SYCR_MASTER, SYCR_SLAVE, SYCR_USER_INS) values (2, 6, 17, 1);
insert into T_SYNALL_CROSS (SYCR_ID, SYCR_MASTER, SYCR_SLAVE, SYCR_USER_INS) values (3, 1, 18, 1);
insert into T_SYNALL_CROSS (SYCR_ID, SYCR_MASTER, SYCR_SLAVE, SYCR_USER_INS) values (4, 8, 16, 1);
set generator GEN_SYCR_ID to 4;

-- Collection rows of the opponents: the automatic rows of the basic
-- addresses and phones, further addresses and phones, identities and a
-- property.
insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_STR2, SCO_MSTR1, SCO_SSTR1, SCO_YEAR, SCO_INT2, SCO_USER_INS, SCO_USER_UPD)
  values (1, 3, 21, 'Δ0', 'Ερμού 8', '[ΟΙΚΙΑ]', 'Πειραιάς', '18531', 2024, 5, 1, 1);
insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_STR2, SCO_YEAR, SCO_INT2, SCO_USER_INS, SCO_USER_UPD)
  values (2, 3, 1, 'ΤΗΛ.ΟΙΚΙΑΣ', '2104172290', null, 2024, 5, 1, 1);
insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_STR2, SCO_YEAR, SCO_INT2, SCO_USER_INS, SCO_USER_UPD)
  values (3, 3, 9, 'ΚΙΝΗΤΟ', '6932118844', 'Απαντά απογεύματα', 2024, 5, 1, 1);
insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_STR2, SCO_MSTR1, SCO_SSTR1, SCO_YEAR, SCO_INT2, SCO_USER_INS, SCO_USER_UPD)
  values (4, 3, 29, 'Δ9', 'Θερμοπυλών 17', 'Εξοχική κατοικία', 'Λουτράκι', '20300', 2023, 3, 1, 1);
insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_SSTR1, SCO_YEAR, SCO_USER_INS, SCO_USER_UPD)
  values (5, 3, 86, 'ΑΔΤ', 'ΑΒ335172 εκδόσεως Τ.Α. Πειραιά', 'ΑΔΤ', 2019, 1, 1);
insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_STR2, SCO_MSTR1, SCO_SSTR1, SCO_YEAR, SCO_INT2, SCO_USER_INS, SCO_USER_UPD)
  values (6, 7, 21, 'Δ0', 'Γρηγορίου Λαμπράκη 140', '[ΟΙΚΙΑ]', 'Πειραιάς', '18533', 2024, 5, 1, 1);
insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_STR2, SCO_MSTR1, SCO_SSTR1, SCO_YEAR, SCO_INT2, SCO_USER_INS, SCO_USER_UPD)
  values (7, 7, 22, 'Δ0', 'Ακτή Μιαούλη 25', '[ΕΡΓ.]', 'Πειραιάς', '18535', 2024, 5, 1, 1);
insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_STR2, SCO_YEAR, SCO_INT2, SCO_USER_INS, SCO_USER_UPD)
  values (8, 7, 9, 'ΚΙΝΗΤΟ', '6945778812', null, 2024, 5, 1, 1);
insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_STR2, SCO_MSTR1, SCO_MSTR2, SCO_SSTR1, SCO_YEAR, SCO_INT2, SCO_USER_INS, SCO_USER_UPD)
  values (9, 7, 101, 'ΟΧΗΜΑ', 'Επιβατικό', 'Κυριότητα 100%', 'Toyota Yaris', 'ΥΗΒ-4471', '', 2016, 4500, 1, 1);
insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_STR2, SCO_MSTR1, SCO_SSTR1, SCO_YEAR, SCO_INT2, SCO_USER_INS, SCO_USER_UPD)
  values (10, 8, 21, 'Δ0', 'Ακτή Ποσειδώνος 14', '[ΕΔΡΑ]', 'Πειραιάς', '18531', 2024, 5, 1, 1);
set generator GEN_SCO_ID to 10;

insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_CALLS, CTE_REPLIES, CTE_USER_INS, CTE_USER_UPD)
  values (1, 3, '2104172290', 'ΤΗΛ.ΟΙΚΙΑΣ', 5, 0, 'Οικία', 2, 1, 1, 1);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES, CTE_USER_INS, CTE_USER_UPD)
  values (2, 3, '6932118844', 'ΚΙΝΗΤΟ', 5, 8, 'Κινητό', 'Απαντά απογεύματα', 1, 1, 1, 1);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_CALLS, CTE_REPLIES, CTE_USER_INS, CTE_USER_UPD)
  values (3, 7, '6945778812', 'ΚΙΝΗΤΟ', 5, 0, 'Κινητό', 0, 0, 1, 1);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_CALLS, CTE_REPLIES, CTE_USER_INS, CTE_USER_UPD)
  values (4, 8, '2104119000', 'ΤΗΛ.ΕΔΡΑΣ', 5, 0, 'Γραφεία', 1, 0, 1, 1);
set generator GEN_CTE_ID to 4;

insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (1, 1, '2026-11-18 10:42:00', 2, '-', 0.0004, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (2, 1, '2026-11-20 17:05:00', 2, '+', 0.0021, 2, 99, 0.0017);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (3, 2, '2026-11-25 18:10:00', 4, '+', 0.0035, 2, 99, 0.003);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (4, 4, '2026-12-02 09:30:00', 4, '-', 0.0005, 2, 99, 0);
set generator GEN_TCD_ID to 4;
