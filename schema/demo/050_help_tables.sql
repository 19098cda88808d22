-- The demo office's help tables: labels of user-defined fields, categories,
-- action types, places, stamps, ledger, scripts, price lists, creditor codes
-- and description sets.
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) values (1001, 'SY_USRSTR1', '+', 'Επάγγελμα', 0, 0);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) values (1201, 'SY_USRNUM1', '+', 'Πιστωτικό όριο', 0, 1);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) values (10001, 'YP_USRSTR1', '+', 'Αριθμός κατάθεσης', 0, 0);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) values (10201, 'YP_USRNUM1', '+', 'Αξία αντικειμένου', 0, 1);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) values (21401, 'EN_USRDATE1', '+', 'Ημερομηνία πρωτοκόλλου', 0, 0);

insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Αστικό τμήμα', '010000000000', 7, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Ποινικό τμήμα', '020000000000', 7, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (gen_id(GEN_VC_ID, 1), 'Εισπρακτικό τμήμα', '030000000000', 7, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (1910, 'Νέα υπόθεση', '010000000000', 8, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (1960, 'Σε εξέλιξη', '020000000000', 8, '+');
insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (1980, 'Έκλεισε', '030000000000', 8, '+');

insert into T_VARKODS (ID, DESCR, INT1, INT2) values (4, 'Σημειώσεις ενεργειών ως blob', 1, 0);
insert into T_VARKODS (ID, DESCR, INT1, INT2) values (201, 'Λογιστικές περίοδοι: προηγούμενη, τρέχουσα', 1, 2);

-- Action types: the fixed groups of the tree, one reserved row (ET_ATTR 1) per
-- group position with the position as its ID, then the office's own types from
-- 1001 under them and the personal event and task under the third root "90".
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (1, 'Εξέλιξη Υπόθεσης', 1, '010000000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (2, 'Κοινοποιήσεις', 1, '010010000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (3, 'Καταθ.Εγγράφων', 1, '010040000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (4, 'Συζητήσεις', 1, '010070000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (5, 'Αποφάσεις', 1, '010100000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (6, 'Λοιπά Εξέλιξης', 1, '01FFF0000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (41, 'Οικονομικά', 1, '040000000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (42, 'Αμοιβές', 1, '040010000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (43, 'Λοιπές Αμοιβές', 1, '040010300000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (44, 'Αμοιβές Χ/χρέωσης', 1, '040010320000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (46, 'Προεισπράξεις', 1, '040010310000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (50, 'Έξοδα', 1, '040040000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (51, 'Γεν.Έξοδα', 1, '040040030000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (52, 'Παράβολα', 1, '040040050000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (53, 'Είσπρ.ε/Εξόδων', 1, '040040070000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (54, 'Έξοδα Δικ.Ε/τών', 1, '04004FF10000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (55, 'Έξοδα Συμβ/φων', 1, '04004FF20000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (56, 'Εξοδα Εξωτ.Δικ.', 1, '04004FF30000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (65, 'Λοιπά Οικ/κά', 1, '04FFF0000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (71, 'Σχετικά Έγγραφα', 1, '080000000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (72, 'Έγγραφα Word', 1, '080010000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (73, 'Έγγραφα Excel(xls)', 1, '080040000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (74, 'Κείμενα (txt)', 1, '080070000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (75, 'Λοιπά Σχετικά', 1, '080200000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (76, 'Στοιχεία Τόκων (ΤΟ2)', 1, '080090000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (77, 'Μηνύματα (msg)', 1, '0800B0000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (78, 'Έγγραφα Acrobat (pdf)', 1, '0800D0000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (81, 'Λοιπές Ενέργειες', 1, '100000000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (84, 'Tηλεφ. ΧρονοΑπασχόληση', 1, '100FE0000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (90, 'Προστατευμένα Έγγραφα', 1, '080170000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (1001, 'Δικάσιμος', 1, '010070010000', 0, '+', 'ΔΙΚ', 2, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (1002, 'Κατάθεση δικογράφου', 1, '010040010000', 0, '-', 'ΚΑΤ', 2, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (1003, 'Επίδοση', 1, '010010010000', 0, '-', 'ΕΠΙ', 0, 0, 'Επίδοση εγγράφου');
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (1004, 'Αμοιβή παράστασης', 1, '040010010000', 0, '-', 'ΑΜΒ', 2, 15204300, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (1005, 'Δικαστικό ένσημο', 1, '040040030100', 0, '-', 'ΔΕΝ', 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (1006, 'Υπόμνημα (Word)', 1, '080010010000', 0, '-', 'ΥΠΜ', 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (1007, 'Τηλεφωνική επικοινωνία', 1, '100010000000', 0, '-', 'ΤΗΛ', 0, 13434828, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (900, 'Ελεύθερες ενέργειες', 1, '900000000000', 1, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (981, 'Προσωπικό γεγονός', 1, '900010000000', 0, '-', 'ΓΕΓ', 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (982, 'Εργασία', 1, '900020000000', 0, '-', 'ΕΡΓ', 0, 0, null);
-- Types added later take IDs past the reserved and the demo ones.
set generator GEN_ET_ID to 1007;

-- Places of Athens; the other cities' are in 061_registers.sql, with the
-- categories their columns name.
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_EXTCODE1) values (1, 1, 'Πρωτοδικείο Αθηνών', 102, 602, 1301, 'PPA');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_EXTCODE1) values (2, 1, 'Ειρηνοδικείο Αθηνών', 102, 601, 1301, 'EIA');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_EXTCODE1) values (3, 2, 'Δ.Ο.Υ. Α΄ Αθηνών', 102, 0, 0, '1101');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_EXTCODE1, MPL_ISLANDREG) values (4, 4, 'Υποθηκοφυλακείο Αθηνών', 102, 0, 1201, 'YA', '+');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_EXTCODE1) values (5, 1, 'Εφετείο Αθηνών', 102, 603, 1301, 'EFA');

insert into T_ENSHMA_TYPES (ENSHTY_ID, ENSHTY_CATEG, ENSHTY_SDESCR, ENSHTY_DESCR, ENSHTY_VALUE, ENSHTY_CODE) values (1, 1, 'ΓΡΑΜ', 'Γραμμάτιο προείσπραξης', 25.5, 'GP');
insert into T_ENSHMA_TYPES (ENSHTY_ID, ENSHTY_CATEG, ENSHTY_SDESCR, ENSHTY_DESCR, ENSHTY_VALUE, ENSHTY_CODE) values (2, 1, 'ΕΝΣΗ', 'Ένσημο Δ.Σ.Α.', 12, 'ED');

-- The chart of accounts, on the fixed roots of the person kinds' pickers:
-- 20 the cash boxes and banks, 30 the customers, 35 the bailiffs, 40 the
-- external lawyers, 43 the notaries, 45 the contacts; then VAT, income and
-- the office's expenses. Accounts 1, 2 and 3 keep their IDs: tests name them.
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (4, 'Ταμείο και Τράπεζες', '200000000000', 1, '-', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (1, 'Ταμείο', '200500000000', 1, '+', 0, '38.00');
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (5, 'Ταμείο Ελένης Δημητρίου', '200500500000', 1, '+', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (6, 'Ταμείο Γιώργου Αντωνίου', '200500510000', 1, '+', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (7, 'Τράπεζα Πειραιώς όψεως', '200510000000', 1, '+', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (2, 'Πελάτες', '300000000000', 1, '+', 0, '30.00');
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (20, 'Παπαδόπουλος Νικόλαος', '300500000000', 1, '+', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (21, 'Αφοί Κωνσταντίνου Α.Ε.', '300510000000', 1, '+', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (22, 'Αλεξίου Ευαγγελία', '300520000000', 1, '+', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (23, 'Τεχνική Βορείου Ελλάδος Ε.Π.Ε.', '300530000000', 1, '+', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (24, 'Τράπεζα Αιγαίου Α.Ε.', '300540000000', 1, '+', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (25, 'Οικονόμου Ελένη', '300550000000', 1, '+', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (26, 'Corvane Τράπεζα Α.Ε.', '300560000000', 1, '+', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (8, 'Δικαστικοί Επιμελητές', '350000000000', 1, '-', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (30, 'Λαμπρόπουλος Δημήτριος', '350500000000', 1, '-', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (31, 'Σταματοπούλου Ιωάννα', '350510000000', 1, '-', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (9, 'Εξωτερικοί Δικηγόροι', '400000000000', 1, '-', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (32, 'Βασιλείου Αθανάσιος', '400500000000', 1, '-', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (33, 'Οικονόμου Σταυρούλα', '400510000000', 1, '-', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (10, 'Συμβολαιογράφοι', '430000000000', 1, '-', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (34, 'Πετροπούλου Αναστασία', '430500000000', 1, '-', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (35, 'Χατζηδάκης Εμμανουήλ', '430510000000', 1, '-', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (11, 'Επαφές', '450000000000', 1, '-', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (12, 'Φ.Π.Α.', '500000000000', 1, '-', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (13, 'Φ.Π.Α. προς Απόδοση', '500500000000', 1, '-', 1, '54.00');
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (14, 'Έσοδα', '600000000000', 1, '-', 0, null);
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (3, 'Έσοδα αμοιβών', '600500000000', 1, '-', 0, '70.00');
insert into T_LGACCOUNTS (LG_ID, LG_DESCR, LG_TREEKOD, LG_CAT, LG_MOVE_TOT, LG_ATTR, LG_CODE) values (15, 'Έξοδα Γραφείου', '700000000000', 1, '-', 0, null);
-- Accounts added later take IDs past the demo ones.
set generator GEN_LG_ID to 99;
update T_USERS set USR_LGACC = 5 where upper(USR_DIAKR) = 'DEMO';
update T_USERS set USR_LGACC = 6 where upper(USR_DIAKR) = 'GIORGOS';

insert into T_LGPERIODS (LGP_ID, LGP_DESCR) values (1, 'Χρήση 2025');
insert into T_LGPERIODS (LGP_ID, LGP_DESCR) values (2, 'Χρήση 2026');

insert into T_RT_SCRIPTS (RSCR_ID, RSCR_CATEG, RSCR_CODE, RSCR_DESCR, RSCR_LANG, RSCR_MEMO) values (1, 100301, 'DEFAULT', 'Κοινό σενάριο ενεργειών υπόθεσης', 1, 'begin end.');
insert into T_RT_SCRIPTS (RSCR_ID, RSCR_CATEG, RSCR_CODE, RSCR_DESCR, RSCR_LANG, RSCR_MEMO) values (2, 0, 'DRAFT', 'Πρόχειρο χωρίς γλώσσα', 0, '');

-- Each list gets its rows, one per priced action type, as it is inserted;
-- the prices are set on them afterwards.
insert into T_PRICELISTS (PRILI_ID, PRILI_DESCR) values (1, 'Τιμοκατάλογος ιδιωτών');
insert into T_PRICELISTS (PRILI_ID, PRILI_DESCR) values (2, 'Τιμοκατάλογος εταιρειών');
insert into T_PRICELISTS (PRILI_ID, PRILI_DESCR) values (3, 'Ειδικός τιμοκατάλογος');
set generator GEN_PRILI_ID to 3;
update T_PRICELISTS_DET set PRILIDET_KIND = 1,
    PRILIDET_VALUE = decode(PRILIDET_ENTYPE, 1001, 150, 1002, 80, 1004, 200)
  where PRILIDET_PRICELIST = 1;
update T_PRICELISTS_DET set PRILIDET_KIND = 1,
    PRILIDET_VALUE = decode(PRILIDET_ENTYPE, 1001, 220, 1002, 120, 1004, 300)
  where PRILIDET_PRICELIST = 2;

insert into T_COLL_CUST_ENTYPES (CCET_ID, CCET_CATEG, CCET_TREECODE, CCET_DESCR, CCET_CODE, CCET_USED, CCET_STR1) values (10002, 140, '020010000000', 'Υπόσχεση πληρωμής', 'PTP', '+', 'Θετικό');
insert into T_COLL_CUST_ENTYPES (CCET_ID, CCET_CATEG, CCET_TREECODE, CCET_DESCR, CCET_CODE, CCET_USED, CCET_STR1) values (10003, 140, '020020000000', 'Άρνηση πληρωμής', 'RTP', '+', 'Αρνητικό');
insert into T_COLL_CROSSCUST_ET (CCCET_ID, CCCET_CATEG, CCCET_ET, CCCET_CCET, CCCET_ACTIVE) values (1, 140, 1007, 10002, '+');

insert into T_USERDEF_SETS (UDS_ID, UDS_DESCR) values (1, 'Περιγραφές εισπρακτικών υποθέσεων');
insert into T_USERDEF_SETDET (UDSD_ID, UDSD_SET, UDSD_UDEF, UDSD_USED, UDSD_DESCR, UDSD_RESTRICTED) values (1, 1, 10001, '+', 'Αριθμός σύμβασης', 0);
insert into T_USERDEF_SETDET (UDSD_ID, UDSD_SET, UDSD_UDEF, UDSD_USED, UDSD_DESCR, UDSD_RESTRICTED) values (2, 1, 10201, '+', 'Οφειλόμενο ποσό', 0);

-- The demo office's own list of restrictable standard fields replaces the
-- one a new database starts with.
delete from T_DBINI where INI_SECTION = 'STD_FLD_RESTRICT_LIST';
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'STD_FLD_RESTRICT_LIST', 'ITEMSCOUNT', '7', 'INT');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'STD_FLD_RESTRICT_LIST', 'STR_1', 'CASE|YP_KOD|+', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'STD_FLD_RESTRICT_LIST', 'STR_2', 'CASE|YP_BEGDATE|+', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'STD_FLD_RESTRICT_LIST', 'STR_3', 'CUST|SY_AFM|+', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'STD_FLD_RESTRICT_LIST', 'STR_4', 'CASE|YP_CUST|-', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'STD_FLD_RESTRICT_LIST', 'STR_5', 'CASE|YP_USER|-', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'STD_FLD_RESTRICT_LIST', 'STR_6', 'CASE|YP_ANTI|-', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'STD_FLD_RESTRICT_LIST', 'STR_7', 'CUST|SY_INTERNMEMO|+', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'DIKOGR_MAIN', 'TOY_STR', 'του', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'DIKOGR_MAIN', 'KAI_THS_STR', 'και της', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'DIKOGR_MAIN', 'DEFAULT_TEMPL_PATH', '/srv/tavrion/dikografa', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'DIKOGR_MAIN', 'SAVE_AUTODOC_PATH', '/srv/tavrion/documents', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'DIKOGR_MAIN', 'AUTODOC_NAME_MASK', 'TYPE_0', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'DIKOGR_MAIN', 'AUTODOC_V4_STARTDATE', '2014.01.01', 'DATE');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'LG_MAIN', 'CALC_VAT_PC', '24', 'FLOAT');

insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (1, 'YP_KOD', 'T_YPOTHES', 0, 1, 0, 'Κωδικός υπόθεσης');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (2, 'YP_BEGDATE', 'T_YPOTHES', 0, 5, 0, 'Έναρξη');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (3, 'SY_AFM', 'T_SYNALL', 0, 1, 0, 'Α.Φ.Μ.');

-- Each demo user works in a department, as the user label shows it.
update T_USERS set USR_GROUP = (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '010000000000') where upper(USR_DIAKR) = 'DEMO';
update T_USERS set USR_GROUP = (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '020000000000') where upper(USR_DIAKR) = 'GIORGOS';
update T_USERS set USR_GROUP = (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '030000000000') where upper(USR_DIAKR) = 'SOFIA';
