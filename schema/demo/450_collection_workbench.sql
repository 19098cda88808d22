-- The collection department's workbench cases: twenty more cases of the Aegean
-- bank in the department's set beside Ε-301/2026 and Ε-302/2026, with thirty
-- debtors (Ε-311/2026 and Ε-312/2026 share one, some have a guarantor or a
-- co-debtor), phones of every kind with their values and calls, conversations,
-- failed calls, promises, payments and initial debts of the recent months. One
-- debtor may not be called before next week and another has a phone entered
-- yesterday; the phones entered earlier date from months ago, so that only that
-- one is new.
update T_COLL_TELS set CTE_WHEN_INS = current_timestamp - 150, CTE_WHEN_UPD = current_timestamp - 150;

insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Παπαδόπουλος', 'Δημήτριος', 'Ιωάννης', '230500012', 'Αθήνα', 'ΠΑΠΑΔΟΠΟΥΛΟΣ ΔΗΜΗΤΡΙΟΣ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Νικολάου', 'Μαρία', 'Γεώργιος', '230500085', 'Περιστέρι', 'ΝΙΚΟΛΑΟΥ ΜΑΡΙΑ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Αθανασίου', 'Κωνσταντίνος', 'Αθανάσιος', '230500153', 'Γλυφάδα', 'ΑΘΑΝΑΣΙΟΥ ΚΩΝΣΤΑΝΤΙΝΟΣ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Γεωργιάδου', 'Ευαγγελία', 'Νικόλαος', '230500221', 'Χαλάνδρι', 'ΓΕΩΡΓΙΑΔΟΥ ΕΥΑΓΓΕΛΙΑ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Καραμανλής', 'Σπυρίδων', 'Χρήστος', '230500294', 'Πειραιάς', 'ΚΑΡΑΜΑΝΛΗΣ ΣΠΥΡΙΔΩΝ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Ιωαννίδης', 'Αλέξανδρος', 'Παύλος', '230500362', 'Νέα Σμύρνη', 'ΙΩΑΝΝΙΔΗΣ ΑΛΕΞΑΝΔΡΟΣ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Δημητρίου', 'Αικατερίνη', 'Σταύρος', '230500430', 'Αιγάλεω', 'ΔΗΜΗΤΡΙΟΥ ΑΙΚΑΤΕΡΙΝΗ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Χριστοδούλου', 'Παναγιώτα', 'Μιχαήλ', '230500509', 'Ηλιούπολη', 'ΧΡΙΣΤΟΔΟΥΛΟΥ ΠΑΝΑΓΙΩΤΑ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Αντωνίου', 'Θεόδωρος', 'Αντώνιος', '230500571', 'Κηφισιά', 'ΑΝΤΩΝΙΟΥ ΘΕΟΔΩΡΟΣ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Ζαφειρίου', 'Ελευθερία', 'Ευάγγελος', '230500640', 'Ζωγράφου', 'ΖΑΦΕΙΡΙΟΥ ΕΛΕΥΘΕΡΙΑ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Πετρόπουλος', 'Νικόλαος', 'Πέτρος', '230500718', 'Καλλιθέα', 'ΠΕΤΡΟΠΟΥΛΟΣ ΝΙΚΟΛΑΟΣ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Μαυρομμάτη', 'Σοφία', 'Δημήτριος', '230500780', 'Βύρωνας', 'ΜΑΥΡΟΜΜΑΤΗ ΣΟΦΙΑ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Κυριακίδης', 'Ιωάννης', 'Κυριάκος', '230500859', 'Μαρούσι', 'ΚΥΡΙΑΚΙΔΗΣ ΙΩΑΝΝΗΣ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Λαμπράκη', 'Χριστίνα', 'Λάμπρος', '230500927', 'Παλαιό Φάληρο', 'ΛΑΜΠΡΑΚΗ ΧΡΙΣΤΙΝΑ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Σπανός', 'Γεώργιος', 'Βασίλειος', '230500990', 'Αγία Παρασκευή', 'ΣΠΑΝΟΣ ΓΕΩΡΓΙΟΣ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Τσακίρης', 'Απόστολος', 'Ηλίας', '230501069', 'Νίκαια', 'ΤΣΑΚΙΡΗΣ ΑΠΟΣΤΟΛΟΣ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Βλάχου', 'Αναστασία', 'Κωνσταντίνος', '230501137', 'Άλιμος', 'ΒΛΑΧΟΥ ΑΝΑΣΤΑΣΙΑ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Φραγκιαδάκης', 'Εμμανουήλ', 'Μανώλης', '230501205', 'Πειραιάς', 'ΦΡΑΓΚΙΑΔΑΚΗΣ ΕΜΜΑΝΟΥΗΛ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Ραφαηλίδου', 'Ιφιγένεια', 'Ραφαήλ', '230501278', 'Αθήνα', 'ΡΑΦΑΗΛΙΔΟΥ ΙΦΙΓΕΝΕΙΑ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Παπαδοπούλου', 'Ελένη', 'Σωτήριος', '230501346', 'Αθήνα', 'ΠΑΠΑΔΟΠΟΥΛΟΥ ΕΛΕΝΗ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Νικολάου', 'Γεώργιος', 'Ανδρέας', '230501414', 'Περιστέρι', 'ΝΙΚΟΛΑΟΥ ΓΕΩΡΓΙΟΣ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Γεωργιάδης', 'Στέφανος', 'Νικόλαος', '230501487', 'Χαλάνδρι', 'ΓΕΩΡΓΙΑΔΗΣ ΣΤΕΦΑΝΟΣ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Καραμανλή', 'Ουρανία', 'Πέτρος', '230501555', 'Πειραιάς', 'ΚΑΡΑΜΑΝΛΗ ΟΥΡΑΝΙΑ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Δημητρίου', 'Βασίλειος', 'Σταύρος', '230501623', 'Αιγάλεω', 'ΔΗΜΗΤΡΙΟΥ ΒΑΣΙΛΕΙΟΣ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Αντωνίου', 'Ζωή', 'Ιωάννης', '230501696', 'Κηφισιά', 'ΑΝΤΩΝΙΟΥ ΖΩΗ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Πετροπούλου', 'Δέσποινα', 'Αριστείδης', '230501764', 'Καλλιθέα', 'ΠΕΤΡΟΠΟΥΛΟΥ ΔΕΣΠΟΙΝΑ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Κυριακίδου', 'Αγγελική', 'Θωμάς', '230501832', 'Μαρούσι', 'ΚΥΡΙΑΚΙΔΟΥ ΑΓΓΕΛΙΚΗ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Σπανού', 'Μαρίνα', 'Χαράλαμπος', '230501900', 'Αγία Παρασκευή', 'ΣΠΑΝΟΥ ΜΑΡΙΝΑ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Βλάχος', 'Κυριάκος', 'Γεώργιος', '230501973', 'Άλιμος', 'ΒΛΑΧΟΣ ΚΥΡΙΑΚΟΣ', 1, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_AFM, SY_CITY1, SY_SNAME, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Φραγκιαδάκη', 'Ειρήνη', 'Εμμανουήλ', '230502042', 'Πειραιάς', 'ΦΡΑΓΚΙΑΔΑΚΗ ΕΙΡΗΝΗ', 1, 1);

insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230500012'), 'Είσπραξη καταναλωτικού δανείου', current_date - 30, 1960, 'Ε-310/2026', 'ΦΑΚ-310', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 1500.00, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230500085'), 'Είσπραξη πιστωτικής κάρτας', current_date - 67, 1960, 'Ε-311/2026', 'ΦΑΚ-311', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 9419.50, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230500085'), 'Είσπραξη στεγαστικού δανείου', current_date - 104, 1960, 'Ε-312/2026', 'ΦΑΚ-312', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 17339.00, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230500153'), 'Είσπραξη αλληλόχρεου λογαριασμού', current_date - 141, 1960, 'Ε-313/2026', 'ΦΑΚ-313', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 25258.50, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230500221'), 'Είσπραξη προσωπικού δανείου', current_date - 178, 1960, 'Ε-314/2026', 'ΦΑΚ-314', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 33176.00, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230500294'), 'Είσπραξη καταναλωτικού δανείου', current_date - 215, 1960, 'Ε-315/2026', 'ΦΑΚ-315', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 41095.50, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230500362'), 'Είσπραξη πιστωτικής κάρτας', current_date - 52, 1960, 'Ε-316/2026', 'ΦΑΚ-316', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 9015.00, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230500430'), 'Είσπραξη στεγαστικού δανείου', current_date - 89, 1960, 'Ε-317/2026', 'ΦΑΚ-317', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 16934.50, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230500509'), 'Είσπραξη αλληλόχρεου λογαριασμού', current_date - 126, 1960, 'Ε-318/2026', 'ΦΑΚ-318', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 24852.00, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230500571'), 'Είσπραξη προσωπικού δανείου', current_date - 163, 1960, 'Ε-319/2026', 'ΦΑΚ-319', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 32771.50, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230500640'), 'Είσπραξη καταναλωτικού δανείου', current_date - 200, 1960, 'Ε-320/2026', 'ΦΑΚ-320', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 40691.00, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230500718'), 'Είσπραξη πιστωτικής κάρτας', current_date - 37, 1960, 'Ε-321/2026', 'ΦΑΚ-321', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 8610.50, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230500780'), 'Είσπραξη στεγαστικού δανείου', current_date - 74, 1960, 'Ε-322/2026', 'ΦΑΚ-322', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 16528.00, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230500859'), 'Είσπραξη αλληλόχρεου λογαριασμού', current_date - 111, 1960, 'Ε-323/2026', 'ΦΑΚ-323', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 24447.50, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230500927'), 'Είσπραξη προσωπικού δανείου', current_date - 148, 1960, 'Ε-324/2026', 'ΦΑΚ-324', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 32367.00, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230500990'), 'Είσπραξη καταναλωτικού δανείου', current_date - 185, 1960, 'Ε-325/2026', 'ΦΑΚ-325', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 40286.50, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230501069'), 'Είσπραξη πιστωτικής κάρτας', current_date - 222, 1960, 'Ε-326/2026', 'ΦΑΚ-326', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 8204.00, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230501137'), 'Είσπραξη στεγαστικού δανείου', current_date - 59, 1960, 'Ε-327/2026', 'ΦΑΚ-327', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 16123.50, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230501205'), 'Είσπραξη αλληλόχρεου λογαριασμού', current_date - 96, 1960, 'Ε-328/2026', 'ΦΑΚ-328', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 24043.00, 1, 1);
insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_BEGDATE, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, YP_PLACE,
                       YP_DIKAST, YP_ADIK, YP_EDIK, YP_USRNUM2, YP_USER_INS, YP_USER_UPD)
  values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '099887768'), (select SY_ID from T_SYNALL where SY_AFM = '230501278'), 'Είσπραξη προσωπικού δανείου', current_date - 133, 1960, 'Ε-329/2026', 'ΦΑΚ-329', (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000'), 2, 0, 0, 31962.50, 1, 1);

update T_YPOTHES set YP_CUSTST = 303,
  YP_CATEG = (select VC_ID from T_VARCATEG where VC_CATEG = 10300 and VC_KOD = '030000000000')
  where YP_ARC1 between 'Ε-310/2026' and 'Ε-329/2026';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN)
  select gen_id(GEN_CRY_ID, 1), YP_ID, YP_CUST, 1, '+' from T_YPOTHES where YP_ARC1 between 'Ε-310/2026' and 'Ε-329/2026';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN)
  select gen_id(GEN_CRY_ID, 1), YP_ID, YP_ANTI, 2, '+' from T_YPOTHES where YP_ARC1 between 'Ε-310/2026' and 'Ε-329/2026';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN, CRY_KINDDESCR)
  select gen_id(GEN_CRY_ID, 1), YP_ID, (select SY_ID from T_SYNALL where SY_AFM = '230501346'), 2, '-', 'Συνοφειλέτης' from T_YPOTHES where YP_ARC1 = 'Ε-310/2026';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN, CRY_KINDDESCR)
  select gen_id(GEN_CRY_ID, 1), YP_ID, (select SY_ID from T_SYNALL where SY_AFM = '230501414'), 2, '-', 'Εγγυητής' from T_YPOTHES where YP_ARC1 = 'Ε-311/2026';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN, CRY_KINDDESCR)
  select gen_id(GEN_CRY_ID, 1), YP_ID, (select SY_ID from T_SYNALL where SY_AFM = '230501487'), 2, '-', 'Εγγυητής' from T_YPOTHES where YP_ARC1 = 'Ε-313/2026';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN, CRY_KINDDESCR)
  select gen_id(GEN_CRY_ID, 1), YP_ID, (select SY_ID from T_SYNALL where SY_AFM = '230501555'), 2, '-', 'Συνοφειλέτης' from T_YPOTHES where YP_ARC1 = 'Ε-315/2026';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN, CRY_KINDDESCR)
  select gen_id(GEN_CRY_ID, 1), YP_ID, (select SY_ID from T_SYNALL where SY_AFM = '230501623'), 2, '-', 'Εγγυητής' from T_YPOTHES where YP_ARC1 = 'Ε-317/2026';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN, CRY_KINDDESCR)
  select gen_id(GEN_CRY_ID, 1), YP_ID, (select SY_ID from T_SYNALL where SY_AFM = '230501696'), 2, '-', 'Συνοφειλέτης' from T_YPOTHES where YP_ARC1 = 'Ε-319/2026';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN, CRY_KINDDESCR)
  select gen_id(GEN_CRY_ID, 1), YP_ID, (select SY_ID from T_SYNALL where SY_AFM = '230501764'), 2, '-', 'Εγγυητής' from T_YPOTHES where YP_ARC1 = 'Ε-321/2026';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN, CRY_KINDDESCR)
  select gen_id(GEN_CRY_ID, 1), YP_ID, (select SY_ID from T_SYNALL where SY_AFM = '230501832'), 2, '-', 'Εγγυητής' from T_YPOTHES where YP_ARC1 = 'Ε-323/2026';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN, CRY_KINDDESCR)
  select gen_id(GEN_CRY_ID, 1), YP_ID, (select SY_ID from T_SYNALL where SY_AFM = '230501900'), 2, '-', 'Συνοφειλέτης' from T_YPOTHES where YP_ARC1 = 'Ε-325/2026';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN, CRY_KINDDESCR)
  select gen_id(GEN_CRY_ID, 1), YP_ID, (select SY_ID from T_SYNALL where SY_AFM = '230501973'), 2, '-', 'Εγγυητής' from T_YPOTHES where YP_ARC1 = 'Ε-327/2026';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN, CRY_KINDDESCR)
  select gen_id(GEN_CRY_ID, 1), YP_ID, (select SY_ID from T_SYNALL where SY_AFM = '230502042'), 2, '-', 'Συνοφειλέτης' from T_YPOTHES where YP_ARC1 = 'Ε-328/2026';
insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN, CRY_PCENT1)
  select gen_id(GEN_CRY_ID, 1), YP_ID, YP_USER, 512, '+', 100 from T_YPOTHES where YP_ARC1 between 'Ε-310/2026' and 'Ε-329/2026';
-- Giorgos handles them all since they came in.
insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE, CCC_ENDDATE, CCC_USER_INS, CCC_USER_UPD)
  select 0, YP_ID, YP_USER, YP_BEGDATE, null, 1, 1 from T_YPOTHES where YP_ARC1 between 'Ε-310/2026' and 'Ε-329/2026';

-- The phones, the calls made to them and their counts.
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500012'), '6930000000', 'Τ0 ΚΙΝΗΤΟ', 5, 0, 'Κινητό από την τράπεζα', 'Απαντά απογεύματα', 0, 0, null, null, 1, 1, current_timestamp - 60, current_timestamp - 60);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500085'), '2101130363', 'Τ0 ΟΙΚΙΑΣ', 3, 0, 'Οικία από την τράπεζα', 'Μόνο πρωινές ώρες', 1, 0, current_timestamp - 4, null, 1, 1, current_timestamp - 71, current_timestamp - 71);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 4 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500085'), '6950112636', 'ΚΙΝΗΤΟ', 8, 0, 'Κινητό', 'Ζητά να καλούμε μετά τις 18:00', 2, 1, current_timestamp - 5, current_timestamp - 7, 1, 1, current_timestamp - 76, current_timestamp - 76);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 7 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 14 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500085'), '6960120543', 'Τ0 ΚΙΝΗΤΟ', 0, 2, 'Κινητό από την τράπεζα', 'Τηλέφωνο συζύγου', 3, 2, current_timestamp - 6, current_timestamp - 8, 1, 1, current_timestamp - 81, current_timestamp - 81);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 8 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 17 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 24 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500153'), '2101260726', 'Δ0 ΕΡΓΑΣΙΑΣ', 8, 7, 'Εργοδότης', 'Ζητά να καλούμε μετά τις 18:00', 2, 0, current_timestamp - 7, null, 1, 1, current_timestamp - 82, current_timestamp - 82);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 7 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 16 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500153'), '2101277747', 'ΤΗΛ.ΟΙΚΙΑΣ', 0, 9, 'Οικία', 'Τηλέφωνο συζύγου', 3, 1, current_timestamp - 8, current_timestamp - 10, 1, 1, current_timestamp - 87, current_timestamp - 87);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 10 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 17 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 26 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500221'), '6960314187', 'ΡRSΜ ΚΙΝΗΤΟ', 0, 0, 'Κινητό από έρευνα', 'Τηλέφωνο συζύγου', 3, 0, current_timestamp - 10, null, 1, 1, current_timestamp - 93, current_timestamp - 93);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 10 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 19 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 28 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500294'), '2101521452', 'WΙΝD ΣΤΑΘΕΡΟ', 6, 9, 'Σταθερό από έρευνα', null, 4, 0, current_timestamp - 13, null, 1, 1, current_timestamp - 104, current_timestamp - 104);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 13 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 22 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 31 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 40 as timestamp) + 0.61, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500294'), '2101538473', 'FAX', 5, 0, 'Φαξ', null, 0, 0, null, null, 1, 1, current_timestamp - 109, current_timestamp - 109);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500294'), '6990434730', 'ΡRSΜ ΚΙΝΗΤΟ', 3, 7, 'Κινητό από έρευνα', null, 1, 1, current_timestamp - 15, current_timestamp - 17, 1, 1, current_timestamp - 114, current_timestamp - 114);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 17 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500362'), '6980523645', 'ΚΙΝΗΤΟ', 5, 2, 'Κινητό', null, 0, 0, null, null, 1, 1, current_timestamp - 115, current_timestamp - 115);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500362'), '6990531552', 'Τ0 ΚΙΝΗΤΟ', 3, 0, 'Κινητό από την τράπεζα', null, 1, 1, current_timestamp - 17, current_timestamp - 19, 1, 1, current_timestamp - 120, current_timestamp - 120);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 19 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500430'), '2101782178', 'ΤΗΛ.ΟΙΚΙΑΣ', 3, 0, 'Οικία', null, 1, 0, current_timestamp - 19, null, 1, 1, current_timestamp - 1, current_timestamp - 1);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 19 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500509'), '2101912541', 'ΤΗΛ.ΕΡΓΑΣΙΑΣ', 8, 0, 'Εργασία', 'Απαντά απογεύματα', 2, 0, current_timestamp - 22, null, 1, 1, current_timestamp - 137, current_timestamp - 137);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 22 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 31 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500509'), '2101929562', 'Δ0 ΕΡΓΑΣΙΑΣ', 0, 0, 'Εργοδότης', 'Μόνο πρωινές ώρες', 3, 1, current_timestamp - 23, current_timestamp - 25, 1, 1, current_timestamp - 142, current_timestamp - 142);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 25 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 32 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 41 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500509'), '2101946583', 'ΤΗΛ.ΟΙΚΙΑΣ', 6, 2, 'Οικία', 'Ζητά να καλούμε μετά τις 18:00', 4, 2, current_timestamp - 24, current_timestamp - 26, 1, 1, current_timestamp - 147, current_timestamp - 147);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 26 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 35 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 42 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 51 as timestamp) + 0.61, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500571'), '2102042904', 'FAX', 0, 7, 'Φαξ', 'Μόνο πρωινές ώρες', 3, 0, current_timestamp - 25, null, 1, 1, current_timestamp - 148, current_timestamp - 148);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 25 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 34 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 43 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500571'), '6950845739', 'ΡRSΜ ΚΙΝΗΤΟ', 6, 9, 'Κινητό από έρευνα', 'Ζητά να καλούμε μετά τις 18:00', 4, 1, current_timestamp - 1, current_timestamp - 3, 1, 1, current_timestamp - 153, current_timestamp - 153);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 3 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 10 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 19 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 28 as timestamp) + 0.61, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500640'), '6950942561', 'Τ0 ΚΙΝΗΤΟ', 6, 0, 'Κινητό από την τράπεζα', 'Ζητά να καλούμε μετά τις 18:00', 4, 0, current_timestamp - 3, null, 1, 1, current_timestamp - 159, current_timestamp - 159);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 3 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 12 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 21 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 30 as timestamp) + 0.61, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500718'), '2102303630', 'Τ0 ΟΙΚΙΑΣ', 5, 9, 'Οικία από την τράπεζα', 'Τηλέφωνο συζύγου', 0, 0, null, null, 1, 1, current_timestamp - 170, current_timestamp - 170);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500718'), '6971055197', 'ΚΙΝΗΤΟ', 3, 0, 'Κινητό', null, 1, 1, current_timestamp - 7, current_timestamp - 9, 1, 1, current_timestamp - 175, current_timestamp - 175);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 9 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500718'), '6981063104', 'Τ0 ΚΙΝΗΤΟ', 8, 7, 'Κινητό από την τράπεζα', null, 2, 2, current_timestamp - 8, current_timestamp - 10, 1, 1, current_timestamp - 180, current_timestamp - 180);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 10 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 19 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500780'), '2102433993', 'Δ0 ΕΡΓΑΣΙΑΣ', 3, 2, 'Εργοδότης', null, 1, 0, current_timestamp - 9, null, 1, 1, current_timestamp - 181, current_timestamp - 181);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 9 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500780'), '2102451014', 'ΤΗΛ.ΟΙΚΙΑΣ', 8, 0, 'Οικία', null, 2, 1, current_timestamp - 10, current_timestamp - 12, 1, 1, current_timestamp - 186, current_timestamp - 186);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 12 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 19 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500859'), '6981256748', 'ΡRSΜ ΚΙΝΗΤΟ', 8, 0, 'Κινητό από έρευνα', null, 2, 0, current_timestamp - 12, null, 1, 1, current_timestamp - 192, current_timestamp - 192);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 12 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 21 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500927'), '2102694719', 'WΙΝD ΣΤΑΘΕΡΟ', 0, 0, 'Σταθερό από έρευνα', null, 3, 0, current_timestamp - 15, null, 1, 1, current_timestamp - 203, current_timestamp - 203);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 15 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 24 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 33 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500927'), '2102711740', 'FAX', 6, 0, 'Φαξ', 'Απαντά απογεύματα', 4, 1, current_timestamp - 16, current_timestamp - 18, 1, 1, current_timestamp - 208, current_timestamp - 208);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 18 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 25 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 34 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 43 as timestamp) + 0.61, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500927'), '6941377291', 'ΡRSΜ ΚΙΝΗΤΟ', 5, 2, 'Κινητό από έρευνα', 'Μόνο πρωινές ώρες', 0, 0, null, null, 1, 1, current_timestamp - 63, current_timestamp - 63);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500990'), '6931466206', 'ΚΙΝΗΤΟ', 6, 7, 'Κινητό', 'Απαντά απογεύματα', 4, 0, current_timestamp - 18, null, 1, 1, current_timestamp - 64, current_timestamp - 64);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 18 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 27 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 36 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 45 as timestamp) + 0.61, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230500990'), '6941474113', 'Τ0 ΚΙΝΗΤΟ', 5, 9, 'Κινητό από την τράπεζα', 'Μόνο πρωινές ώρες', 0, 0, null, null, 1, 1, current_timestamp - 69, current_timestamp - 69);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501069'), '2102955445', 'ΤΗΛ.ΟΙΚΙΑΣ', 5, 0, 'Οικία', 'Μόνο πρωινές ώρες', 0, 0, null, null, 1, 1, current_timestamp - 75, current_timestamp - 75);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501137'), '2103085808', 'ΤΗΛ.ΕΡΓΑΣΙΑΣ', 3, 9, 'Εργασία', 'Ζητά να καλούμε μετά τις 18:00', 1, 0, current_timestamp - 24, null, 1, 1, current_timestamp - 86, current_timestamp - 86);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 24 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501137'), '2103102829', 'Δ0 ΕΡΓΑΣΙΑΣ', 8, 0, 'Εργοδότης', 'Τηλέφωνο συζύγου', 2, 1, current_timestamp - 25, current_timestamp - 27, 1, 1, current_timestamp - 91, current_timestamp - 91);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 27 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 34 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501137'), '2103119850', 'ΤΗΛ.ΟΙΚΙΑΣ', 0, 7, 'Οικία', null, 3, 2, current_timestamp - 1, current_timestamp - 3, 1, 1, current_timestamp - 96, current_timestamp - 96);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 3 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 12 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 19 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501205'), '2103216171', 'FAX', 8, 2, 'Φαξ', 'Τηλέφωνο συζύγου', 2, 0, current_timestamp - 2, null, 1, 1, current_timestamp - 97, current_timestamp - 97);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 2 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 11 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501205'), '6971788300', 'ΡRSΜ ΚΙΝΗΤΟ', 0, 0, 'Κινητό από έρευνα', null, 3, 1, current_timestamp - 3, current_timestamp - 5, 1, 1, current_timestamp - 102, current_timestamp - 102);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 5 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 12 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 21 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501278'), '6971885122', 'Τ0 ΚΙΝΗΤΟ', 0, 0, 'Κινητό από την τράπεζα', null, 3, 0, current_timestamp - 5, null, 1, 1, current_timestamp - 108, current_timestamp - 108);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 5 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 14 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 23 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501346'), '2103476897', 'Τ0 ΟΙΚΙΑΣ', 6, 0, 'Οικία από την τράπεζα', null, 4, 0, current_timestamp - 8, null, 1, 1, current_timestamp - 119, current_timestamp - 119);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 8 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 17 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 26 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 35 as timestamp) + 0.61, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501346'), '6991997758', 'ΚΙΝΗΤΟ', 5, 0, 'Κινητό', null, 0, 0, null, null, 1, 1, current_timestamp - 124, current_timestamp - 124);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501346'), '6932005665', 'Τ0 ΚΙΝΗΤΟ', 3, 2, 'Κινητό από την τράπεζα', 'Απαντά απογεύματα', 1, 1, current_timestamp - 10, current_timestamp - 12, 1, 1, current_timestamp - 129, current_timestamp - 129);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 12 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501414'), '2103607260', 'Δ0 ΕΡΓΑΣΙΑΣ', 5, 7, 'Εργοδότης', null, 0, 0, null, null, 1, 1, current_timestamp - 130, current_timestamp - 130);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501414'), '2103624281', 'ΤΗΛ.ΟΙΚΙΑΣ', 3, 9, 'Οικία', 'Απαντά απογεύματα', 1, 1, current_timestamp - 12, current_timestamp - 14, 1, 1, current_timestamp - 135, current_timestamp - 135);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 14 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501487'), '6932199309', 'ΡRSΜ ΚΙΝΗΤΟ', 3, 0, 'Κινητό από έρευνα', 'Απαντά απογεύματα', 1, 0, current_timestamp - 14, null, 1, 1, current_timestamp - 141, current_timestamp - 141);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 14 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501555'), '2103867986', 'WΙΝD ΣΤΑΘΕΡΟ', 8, 9, 'Σταθερό από έρευνα', 'Μόνο πρωινές ώρες', 2, 0, current_timestamp - 17, null, 1, 1, current_timestamp - 152, current_timestamp - 152);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 17 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 26 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501555'), '2103885007', 'FAX', 0, 0, 'Φαξ', 'Ζητά να καλούμε μετά τις 18:00', 3, 1, current_timestamp - 18, current_timestamp - 20, 1, 1, current_timestamp - 157, current_timestamp - 157);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 20 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 27 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 36 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501555'), '6962319852', 'ΡRSΜ ΚΙΝΗΤΟ', 6, 7, 'Κινητό από έρευνα', 'Τηλέφωνο συζύγου', 4, 2, current_timestamp - 19, current_timestamp - 21, 1, 1, current_timestamp - 162, current_timestamp - 162);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 21 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 30 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 37 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 46 as timestamp) + 0.61, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501623'), '6952408767', 'ΚΙΝΗΤΟ', 0, 2, 'Κινητό', 'Ζητά να καλούμε μετά τις 18:00', 3, 0, current_timestamp - 20, null, 1, 1, current_timestamp - 163, current_timestamp - 163);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 20 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 29 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 38 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501623'), '6962416674', 'Τ0 ΚΙΝΗΤΟ', 6, 0, 'Κινητό από την τράπεζα', 'Τηλέφωνο συζύγου', 4, 1, current_timestamp - 21, current_timestamp - 23, 1, 1, current_timestamp - 168, current_timestamp - 168);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 23 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 30 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 39 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 48 as timestamp) + 0.61, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501696'), '2104128712', 'ΤΗΛ.ΟΙΚΙΑΣ', 6, 0, 'Οικία', 'Τηλέφωνο συζύγου', 4, 0, current_timestamp - 23, null, 1, 1, current_timestamp - 174, current_timestamp - 174);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 23 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 32 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 41 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 50 as timestamp) + 0.61, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501764'), '2104259075', 'ΤΗΛ.ΕΡΓΑΣΙΑΣ', 5, 0, 'Εργασία', null, 0, 0, null, null, 1, 1, current_timestamp - 185, current_timestamp - 185);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501764'), '2104276096', 'Δ0 ΕΡΓΑΣΙΑΣ', 3, 0, 'Εργοδότης', null, 1, 1, current_timestamp - 2, current_timestamp - 4, 1, 1, current_timestamp - 190, current_timestamp - 190);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 4 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501764'), '2104293117', 'ΤΗΛ.ΟΙΚΙΑΣ', 8, 2, 'Οικία', null, 2, 2, current_timestamp - 3, current_timestamp - 5, 1, 1, current_timestamp - 195, current_timestamp - 195);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 5 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 14 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501832'), '2104389438', 'FAX', 3, 7, 'Φαξ', null, 1, 0, current_timestamp - 4, null, 1, 1, current_timestamp - 196, current_timestamp - 196);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 4 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501832'), '6992730861', 'ΡRSΜ ΚΙΝΗΤΟ', 8, 9, 'Κινητό από έρευνα', null, 2, 1, current_timestamp - 5, current_timestamp - 7, 1, 1, current_timestamp - 201, current_timestamp - 201);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 7 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 14 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501900'), '6992827683', 'Τ0 ΚΙΝΗΤΟ', 8, 0, 'Κινητό από την τράπεζα', null, 2, 0, current_timestamp - 7, null, 1, 1, current_timestamp - 207, current_timestamp - 207);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 7 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 16 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501973'), '2104650164', 'Τ0 ΟΙΚΙΑΣ', 0, 9, 'Οικία από την τράπεζα', 'Απαντά απογεύματα', 3, 0, current_timestamp - 10, null, 1, 1, current_timestamp - 68, current_timestamp - 68);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 10 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 19 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 28 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501973'), '6942940319', 'ΚΙΝΗΤΟ', 6, 0, 'Κινητό', 'Μόνο πρωινές ώρες', 4, 1, current_timestamp - 11, current_timestamp - 13, 1, 1, current_timestamp - 73, current_timestamp - 73);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 13 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '+', 0.0028, 2, 99, 0.0022);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 20 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 29 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 38 as timestamp) + 0.61, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230501973'), '6952948226', 'Τ0 ΚΙΝΗΤΟ', 5, 7, 'Κινητό από την τράπεζα', 'Ζητά να καλούμε μετά τις 18:00', 0, 0, null, null, 1, 1, current_timestamp - 78, current_timestamp - 78);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230502042'), '2104780527', 'Δ0 ΕΡΓΑΣΙΑΣ', 6, 2, 'Εργοδότης', 'Μόνο πρωινές ώρες', 4, 0, current_timestamp - 13, null, 1, 1, current_timestamp - 79, current_timestamp - 79);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 13 as timestamp) + 0.40, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 22 as timestamp) + 0.47, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 31 as timestamp) + 0.54, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELCALLS_DONE (TCD_ID, TCD_TEL, TCD_WHEN, TCD_USER, TCD_REPLIED, TCD_DURATION, TCD_INOUT, TCD_CALL_KIND, TCD_DURATION_CONN)
  values (gen_id(GEN_TCD_ID, 1), gen_id(GEN_CTE_ID, 0), cast(current_date - 40 as timestamp) + 0.61, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), '-', 0.0005, 2, 99, 0);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_NOTES, CTE_CALLS, CTE_REPLIES,
                         CTE_WHEN_LASTCALL, CTE_WHEN_LASTREPLY, CTE_USER_INS, CTE_USER_UPD, CTE_WHEN_INS, CTE_WHEN_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '230502042'), '2104797548', 'ΤΗΛ.ΟΙΚΙΑΣ', 5, 0, 'Οικία', 'Ζητά να καλούμε μετά τις 18:00', 0, 0, null, null, 1, 1, current_timestamp - 84, current_timestamp - 84);

-- One debtor may not be disturbed before next week.
update T_SYNALL set SY_USRDATE2 = current_date + 7 where SY_AFM = '230500221';

-- The conversations and failed calls of the cases.
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36001, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-310/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 2, timestamp '1899-12-30 09:00', '+', 'Συνομιλία με τον οφειλέτη για ρύθμιση');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36002, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-311/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 7, timestamp '1899-12-30 10:00', '+', 'Συνομιλία με σύζυγο του οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36003, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-311/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 18, timestamp '1899-12-30 11:15', '+', 'Ο αριθμός δεν ανήκει στον οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36003, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-312/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 12, timestamp '1899-12-30 11:00', '+', 'Ο αριθμός δεν ανήκει στον οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36004, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-312/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 23, timestamp '1899-12-30 12:15', '+', 'Δεν απάντησε');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36001, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-312/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 34, timestamp '1899-12-30 13:30', '+', 'Συνομιλία με τον οφειλέτη για ρύθμιση');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36004, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-313/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 17, timestamp '1899-12-30 12:00', '+', 'Δεν απάντησε');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36001, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-313/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 28, timestamp '1899-12-30 13:15', '+', 'Συνομιλία με τον οφειλέτη για ρύθμιση');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36002, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-313/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 39, timestamp '1899-12-30 14:30', '+', 'Συνομιλία με σύζυγο του οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36003, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-313/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 50, timestamp '1899-12-30 15:45', '+', 'Ο αριθμός δεν ανήκει στον οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36001, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-314/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 22, timestamp '1899-12-30 13:00', '+', 'Συνομιλία με τον οφειλέτη για ρύθμιση');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36002, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-315/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 27, timestamp '1899-12-30 14:00', '+', 'Συνομιλία με σύζυγο του οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36003, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-315/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 38, timestamp '1899-12-30 15:15', '+', 'Ο αριθμός δεν ανήκει στον οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36003, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-316/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 32, timestamp '1899-12-30 15:00', '+', 'Ο αριθμός δεν ανήκει στον οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36004, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-316/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 43, timestamp '1899-12-30 16:15', '+', 'Δεν απάντησε');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36001, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-316/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 54, timestamp '1899-12-30 09:30', '+', 'Συνομιλία με τον οφειλέτη για ρύθμιση');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36004, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-317/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 37, timestamp '1899-12-30 16:00', '+', 'Δεν απάντησε');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36001, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-317/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 48, timestamp '1899-12-30 09:15', '+', 'Συνομιλία με τον οφειλέτη για ρύθμιση');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36002, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-317/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 59, timestamp '1899-12-30 10:30', '+', 'Συνομιλία με σύζυγο του οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36003, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-317/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 70, timestamp '1899-12-30 11:45', '+', 'Ο αριθμός δεν ανήκει στον οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36001, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-318/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 42, timestamp '1899-12-30 09:00', '+', 'Συνομιλία με τον οφειλέτη για ρύθμιση');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36002, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-319/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 47, timestamp '1899-12-30 10:00', '+', 'Συνομιλία με σύζυγο του οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36003, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-319/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 58, timestamp '1899-12-30 11:15', '+', 'Ο αριθμός δεν ανήκει στον οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36003, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-320/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 52, timestamp '1899-12-30 11:00', '+', 'Ο αριθμός δεν ανήκει στον οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36004, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-320/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 63, timestamp '1899-12-30 12:15', '+', 'Δεν απάντησε');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36001, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-320/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 74, timestamp '1899-12-30 13:30', '+', 'Συνομιλία με τον οφειλέτη για ρύθμιση');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36004, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-321/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 57, timestamp '1899-12-30 12:00', '+', 'Δεν απάντησε');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36001, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-321/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 68, timestamp '1899-12-30 13:15', '+', 'Συνομιλία με τον οφειλέτη για ρύθμιση');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36002, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-321/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 79, timestamp '1899-12-30 14:30', '+', 'Συνομιλία με σύζυγο του οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36003, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-321/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 10, timestamp '1899-12-30 15:45', '+', 'Ο αριθμός δεν ανήκει στον οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36001, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-322/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 62, timestamp '1899-12-30 13:00', '+', 'Συνομιλία με τον οφειλέτη για ρύθμιση');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36002, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-323/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 67, timestamp '1899-12-30 14:00', '+', 'Συνομιλία με σύζυγο του οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36003, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-323/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 78, timestamp '1899-12-30 15:15', '+', 'Ο αριθμός δεν ανήκει στον οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36003, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-324/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 72, timestamp '1899-12-30 15:00', '+', 'Ο αριθμός δεν ανήκει στον οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36004, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-324/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 3, timestamp '1899-12-30 16:15', '+', 'Δεν απάντησε');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36001, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-324/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 14, timestamp '1899-12-30 09:30', '+', 'Συνομιλία με τον οφειλέτη για ρύθμιση');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36004, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-325/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 77, timestamp '1899-12-30 16:00', '+', 'Δεν απάντησε');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36001, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-325/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 8, timestamp '1899-12-30 09:15', '+', 'Συνομιλία με τον οφειλέτη για ρύθμιση');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36002, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-325/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 19, timestamp '1899-12-30 10:30', '+', 'Συνομιλία με σύζυγο του οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36003, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-325/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 30, timestamp '1899-12-30 11:45', '+', 'Ο αριθμός δεν ανήκει στον οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36001, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-326/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 2, timestamp '1899-12-30 09:00', '+', 'Συνομιλία με τον οφειλέτη για ρύθμιση');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36002, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-327/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 7, timestamp '1899-12-30 10:00', '+', 'Συνομιλία με σύζυγο του οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36003, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-327/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 18, timestamp '1899-12-30 11:15', '+', 'Ο αριθμός δεν ανήκει στον οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36003, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-328/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 12, timestamp '1899-12-30 11:00', '+', 'Ο αριθμός δεν ανήκει στον οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36004, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-328/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 23, timestamp '1899-12-30 12:15', '+', 'Δεν απάντησε');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36001, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-328/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 34, timestamp '1899-12-30 13:30', '+', 'Συνομιλία με τον οφειλέτη για ρύθμιση');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36004, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-329/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 17, timestamp '1899-12-30 12:00', '+', 'Δεν απάντησε');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36001, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-329/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 28, timestamp '1899-12-30 13:15', '+', 'Συνομιλία με τον οφειλέτη για ρύθμιση');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36002, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-329/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 39, timestamp '1899-12-30 14:30', '+', 'Συνομιλία με σύζυγο του οφειλέτη');
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO)
  values (gen_id(GEN_ENERG_ID, 1), 1, 1, 36003, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-329/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 50, timestamp '1899-12-30 15:45', '+', 'Ο αριθμός δεν ανήκει στον οφειλέτη');

-- Initial debts handed over later, extra charges, promises and payments.
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36005, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-310/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 60, '-', 'Αρχική οφειλή δεύτερης σύμβασης', 0.00, 800.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-310/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 5, '+', 'Καταβολή δόσης', 120.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36006, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-311/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 21, '-', 'Τόκοι υπερημερίας', 0.00, 96.40, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-311/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 4, '-', 'Υπόσχεση καταβολής δόσης', 170.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-311/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 6, '+', 'Καταβολή δόσης', 155.25, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-311/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 36, '+', 'Καταβολή δόσης', 235.25, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-312/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 5, '-', 'Υπόσχεση καταβολής δόσης', 190.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-312/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 35, '-', 'Υπόσχεση καταβολής δόσης', 240.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-312/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 12, '+', 'Υπόσχεση καταβολής δόσης', 200.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36005, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-313/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 69, '-', 'Αρχική οφειλή δεύτερης σύμβασης', 0.00, 1175.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-313/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 8, '+', 'Καταβολή δόσης', 225.75, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-314/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 7, '-', 'Υπόσχεση καταβολής δόσης', 230.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-314/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 9, '+', 'Καταβολή δόσης', 120.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-314/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 39, '+', 'Καταβολή δόσης', 200.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36006, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-315/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 25, '-', 'Τόκοι υπερημερίας', 0.00, 100.40, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-315/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 8, '-', 'Υπόσχεση καταβολής δόσης', 150.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-315/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 38, '-', 'Υπόσχεση καταβολής δόσης', 200.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36005, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-316/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 78, '-', 'Αρχική οφειλή δεύτερης σύμβασης', 0.00, 1550.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-316/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 11, '+', 'Καταβολή δόσης', 190.50, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-317/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 3, '-', 'Υπόσχεση καταβολής δόσης', 190.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-317/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 17, '+', 'Υπόσχεση καταβολής δόσης', 200.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-317/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 12, '+', 'Καταβολή δόσης', 225.75, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-317/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 42, '+', 'Καταβολή δόσης', 305.75, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-318/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 4, '-', 'Υπόσχεση καταβολής δόσης', 210.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-318/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 34, '-', 'Υπόσχεση καταβολής δόσης', 260.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36005, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-319/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 87, '-', 'Αρχική οφειλή δεύτερης σύμβασης', 0.00, 1925.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36006, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-319/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 29, '-', 'Τόκοι υπερημερίας', 0.00, 104.40, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-319/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 5, '+', 'Καταβολή δόσης', 155.25, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-320/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 6, '-', 'Υπόσχεση καταβολής δόσης', 150.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-320/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 6, '+', 'Καταβολή δόσης', 190.50, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-320/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 36, '+', 'Καταβολή δόσης', 270.50, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-321/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 7, '-', 'Υπόσχεση καταβολής δόσης', 170.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-321/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 37, '-', 'Υπόσχεση καταβολής δόσης', 220.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36005, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-322/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 96, '-', 'Αρχική οφειλή δεύτερης σύμβασης', 0.00, 2300.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-322/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 22, '+', 'Υπόσχεση καταβολής δόσης', 200.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-322/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 8, '+', 'Καταβολή δόσης', 120.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36006, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-323/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 33, '-', 'Τόκοι υπερημερίας', 0.00, 108.40, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-323/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 9, '-', 'Υπόσχεση καταβολής δόσης', 210.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-323/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 9, '+', 'Καταβολή δόσης', 155.25, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-323/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 39, '+', 'Καταβολή δόσης', 235.25, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-324/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 3, '-', 'Υπόσχεση καταβολής δόσης', 230.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-324/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 33, '-', 'Υπόσχεση καταβολής δόσης', 280.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36005, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-325/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 105, '-', 'Αρχική οφειλή δεύτερης σύμβασης', 0.00, 2675.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-325/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 11, '+', 'Καταβολή δόσης', 225.75, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-326/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 5, '-', 'Υπόσχεση καταβολής δόσης', 170.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-326/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 12, '+', 'Καταβολή δόσης', 120.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-326/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 42, '+', 'Καταβολή δόσης', 200.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36006, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-327/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 37, '-', 'Τόκοι υπερημερίας', 0.00, 112.40, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-327/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 6, '-', 'Υπόσχεση καταβολής δόσης', 190.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-327/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 36, '-', 'Υπόσχεση καταβολής δόσης', 240.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-327/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 27, '+', 'Υπόσχεση καταβολής δόσης', 200.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36005, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-328/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 114, '-', 'Αρχική οφειλή δεύτερης σύμβασης', 0.00, 3050.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-328/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 5, '+', 'Καταβολή δόσης', 190.50, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-329/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 8, '-', 'Υπόσχεση καταβολής δόσης', 230.00, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-329/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 6, '+', 'Καταβολή δόσης', 225.75, 0.00, 0);
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT, EN_DEBIT, EN_CURRENCY)
  values (gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-329/2026'), (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 36, '+', 'Καταβολή δόσης', 305.75, 0.00, 0);

-- The cases join the department's set.
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, (select RST_ID from T_RECSETS where RST_DESCR = 'Υποθέσεις εισπρακτικού τμήματος'), YP_ID, 34, 1
  from T_YPOTHES where YP_ARC1 between 'Ε-310/2026' and 'Ε-329/2026';
update T_RECSETS set
  RST_NUMOFRECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_NUMOFRECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1),
  RST_RECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_RECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1)
  where RST_DESCR = 'Υποθέσεις εισπρακτικού τμήματος';
