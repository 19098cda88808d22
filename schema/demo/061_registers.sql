-- The demo office's registers: the lists of categories, the courts of
-- Athens, Piraeus and Thessaloniki at each level, tax offices and land
-- registries; the rights on persons and places; the labels of the
-- customers' and opponents' user-defined fields.

insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (101, 'Ελλάδα', '010000000000', 1, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (102, 'Αττική', '010010000000', 1, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (103, 'Κεντρική Μακεδονία', '010020000000', 1, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (104, 'Δυτική Ελλάδα', '010030000000', 1, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (105, 'Κρήτη', '010040000000', 1, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (106, 'Νότιο Αιγαίο', '010050000000', 1, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (107, 'Κύπρος', '020000000000', 1, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (201, 'Ανώνυμη Εταιρεία (Α.Ε.)', '010000000000', 2, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (202, 'Εταιρεία Περιορισμένης Ευθύνης (Ε.Π.Ε.)', '020000000000', 2, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (203, 'Ομόρρυθμη Εταιρεία (Ο.Ε.)', '030000000000', 2, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (204, 'Ιδιωτική Κεφαλαιουχική Εταιρεία (Ι.Κ.Ε.)', '040000000000', 2, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (205, 'Ναυτική Εταιρεία (Ν.Ε.)', '050000000000', 2, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (301, 'Ενάγων', '010000000000', 3, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (302, 'Εναγόμενος', '020000000000', 3, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (303, 'Αιτών', '030000000000', 3, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (304, 'Καθ'' ου η αίτηση', '040000000000', 3, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (305, 'Εγκαλών', '050000000000', 3, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (401, 'Ιδιωτικός υπάλληλος', '010000000000', 4, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (402, 'Ελεύθερος επαγγελματίας', '020000000000', 4, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (403, 'Έμπορος', '030000000000', 4, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (404, 'Συνταξιούχος', '040000000000', 4, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (405, 'Ναυτιλία', '050000000000', 4, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (601, 'Ειρηνοδικείο', '010000000000', 6, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (602, 'Πρωτοδικείο', '020000000000', 6, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (603, 'Εφετείο', '030000000000', 6, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (604, 'Άρειος Πάγος', '040000000000', 6, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (1001, 'Ωριαία χρέωση', '010000000000', 10, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (1002, 'Κατ'' αποκοπή', '020000000000', 10, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (1003, 'Ανά πράξη (τιμοκατάλογος)', '030000000000', 10, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (1101, 'Εισπρακτικά', '010000000000', 11, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (1102, 'Καταναλωτικά δάνεια', '010010000000', 11, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (1103, 'Γενικά', '020000000000', 11, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (1201, 'Έμμισθο Υποθηκοφυλακείο', '010000000000', 12, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (1202, 'Άμισθο Υποθηκοφυλακείο', '020000000000', 12, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (1203, 'Κτηματολογικό Γραφείο', '030000000000', 12, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (1301, 'Πολιτικά Δικαστήρια', '010000000000', 13, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (1302, 'Ποινικά Δικαστήρια', '020000000000', 13, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (1303, 'Διοικητικά Δικαστήρια', '030000000000', 13, '+');
-- The office's own categories are numbered after these.
set generator GEN_VC_ID to 2000;

insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (6, 1, 'Ειρηνοδικείο Πειραιώς', 102, 601, 1301, 'Σκουζέ 3-5', 'Πειραιάς', '18535', '2104176400', '2104176499');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (7, 1, 'Πρωτοδικείο Πειραιώς', 102, 602, 1301, 'Σκουζέ 3-5', 'Πειραιάς', '18535', '2104176100', '2104176199');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (8, 1, 'Εφετείο Πειραιώς', 102, 603, 1301, 'Φίλωνος 133', 'Πειραιάς', '18536', '2104126400', '2104126499');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (9, 1, 'Ειρηνοδικείο Θεσσαλονίκης', 103, 601, 1301, '26ης Οκτωβρίου 1', 'Θεσσαλονίκη', '54627', '2310507200', '2310507299');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (10, 1, 'Πρωτοδικείο Θεσσαλονίκης', 103, 602, 1301, '26ης Οκτωβρίου 1', 'Θεσσαλονίκη', '54627', '2310507100', '2310507199');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (11, 1, 'Εφετείο Θεσσαλονίκης', 103, 603, 1301, '26ης Οκτωβρίου 1', 'Θεσσαλονίκη', '54627', '2310507500', '2310507599');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (12, 1, 'Άρειος Πάγος', 102, 604, 1301, 'Λ. Αλεξάνδρας 121', 'Αθήνα', '11522', '2106411526', '2106433799');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (13, 1, 'Τριμελές Πλημμελειοδικείο Αθηνών', 102, 602, 1302, 'Λ. Αλεξάνδρας 121', 'Αθήνα', '11522', '2108827400', '2108827499');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (14, 1, 'Διοικητικό Πρωτοδικείο Αθηνών', 102, 602, 1303, 'Κεφαλληνίας 5', 'Αθήνα', '11257', '2108838200', '2108838299');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (21, 2, 'Δ.Ο.Υ. ΙΓ Αθηνών', 102, 0, 0, 'Πατησίων 134', 'Αθήνα', '11257', '2108673300', '2108673399');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (22, 2, 'Δ.Ο.Υ. Α Πειραιά', 102, 0, 0, 'Φίλωνος 109', 'Πειραιάς', '18536', '2104190600', '2104190699');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (23, 2, 'Δ.Ο.Υ. Δ Θεσσαλονίκης', 103, 0, 0, 'Μακεδονομάχων Πολεμιστών 3', 'Θεσσαλονίκη', '54624', '2310254400', '2310254499');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (24, 2, 'Δ.Ο.Υ. ΦΑΕ Αθηνών', 102, 0, 0, 'Αναγνωσταρά 6', 'Αθήνα', '11473', '2106449600', '2106449699');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (25, 2, 'Δ.Ο.Υ. Α Πατρών', 104, 0, 0, 'Ζαΐμη 13', 'Πάτρα', '26221', '2610274200', '2610274299');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_EXTCODE1, MPL_ISLANDREG, MPL_ISLANDOFF)
  values (31, 4, 'Υποθηκοφυλακείο Πειραιά', 102, 0, 1201, 'Κολοκοτρώνη 113', 'Πειραιάς', '18535', '2104171300', 'PIR', '+', '-');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_EXTCODE1, MPL_ISLANDREG, MPL_ISLANDOFF)
  values (32, 4, 'Υποθηκοφυλακείο Θεσσαλονίκης', 103, 0, 1201, 'Τσιμισκή 17', 'Θεσσαλονίκη', '54624', '2310222110', 'THE', '+', '-');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_EXTCODE1, MPL_ISLANDREG, MPL_ISLANDOFF)
  values (33, 4, 'Κτηματολογικό Γραφείο Θεσσαλονίκης', 103, 0, 1203, 'Ερμού 54', 'Θεσσαλονίκη', '54623', '2310270300', 'KTH', '-', '+');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_EXTCODE1, MPL_ISLANDREG, MPL_ISLANDOFF)
  values (34, 4, 'Κτηματολογικό Γραφείο Αθηνών', 102, 0, 1203, 'Λεωφ. Μεσογείων 288', 'Χολαργός', '15562', '2106505600', 'KAT', '-', '+');
-- The search form of every name, as the cards write it.
update T_MPL set MPL_SNAME = F_SEARCH_FORM(MPL_NAME);
set generator GEN_MPL_ID to 100;

-- The customers' and opponents' user-defined fields.
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) values (1002, 'SY_USRSTR2', '+', 'Κωδικός πελάτη', 0, 0);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) values (1101, 'SY_USRBOOL1', '+', 'Τακτικός πελάτης', 0, 0);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) values (1401, 'SY_USRDATE1', '+', 'Πελάτης από', 0, 0);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) values (2001, 'SY_USRSTR1', '+', 'Αριθμός σύμβασης', 0, 0);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) values (2002, 'SY_USRSTR2', '+', 'Εργοδότης', 0, 0);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) values (2101, 'SY_USRBOOL1', '+', 'Σε πτώχευση', 0, 0);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) values (2201, 'SY_USRNUM1', '+', 'Οφειλόμενο κεφάλαιο', 0, 1);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) values (2401, 'SY_USRDATE1', '+', 'Ημερομηνία καταγγελίας', 0, 0);
