-- The debtors' cards in use: the map points of the addresses already
-- located, a work phone and a further address of Αικατερίνη Γεωργίου with
-- her accountant as contact, the tax-number identity of Κωνσταντίνος
-- Μαυρίδης and the fax of Ναυτιλιακή Αιγαίου.
update T_SYNALL_COLL set SCO_LAT = 37.9447, SCO_LNG = 23.6467 where SCO_SYNALL = 3 and SCO_TYPE = 21;
update T_SYNALL_COLL set SCO_LAT = 37.9566, SCO_LNG = 23.6614 where SCO_SYNALL = 7 and SCO_TYPE = 21;

insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_STR2, SCO_YEAR, SCO_INT2, SCO_USER_INS, SCO_USER_UPD)
  values (gen_id(GEN_SCO_ID, 1), 3, 6, 'ΤΗΛ.ΕΡΓΑΣΙΑΣ', '2104110550', 'Λογιστήριο εργοδότη', 2025, 4, 1, 1);
insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_STR2, SCO_MSTR1, SCO_SSTR1, SCO_YEAR, SCO_INT2, SCO_LAT, SCO_LNG, SCO_USER_INS, SCO_USER_UPD)
  values (gen_id(GEN_SCO_ID, 1), 3, 23, 'Δ3', 'Ηρώων Πολυτεχνείου 45', 'Κατοικία μητέρας', 'Πειραιάς', '18536', 2025, 3, 37.9421, 23.6489, 1, 1);
insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_SSTR1, SCO_YEAR, SCO_USER_INS, SCO_USER_UPD)
  values (gen_id(GEN_SCO_ID, 1), 7, 87, 'ΑΦΜ', '128481302 Δ.Ο.Υ. Νίκαιας', 'ΑΦΜ', 2024, 1, 1);
insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_STR2, SCO_YEAR, SCO_INT2, SCO_USER_INS, SCO_USER_UPD)
  values (gen_id(GEN_SCO_ID, 1), 8, 16, 'FAX', '2104119009', 'Γραμματεία', 2024, 2, 1, 1);

insert into T_SYNALL_CROSS (SYCR_ID, SYCR_MASTER, SYCR_SLAVE, SYCR_USER_INS) values (gen_id(GEN_SYCR_ID, 1), 3, 18, 1);
