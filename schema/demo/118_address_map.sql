-- The address map in use: Κωνσταντίνος Μαυρίδης's work address placed on
-- the map at the harbour front, and a summer house of his not yet placed,
-- whose point the map is there to find.
update T_SYNALL_COLL set SCO_LAT = 37.9436, SCO_LNG = 23.6447 where SCO_SYNALL = 7 and SCO_TYPE = 22;

insert into T_SYNALL_COLL (SCO_ID, SCO_SYNALL, SCO_TYPE, SCO_TYPESTR, SCO_STR1, SCO_STR2, SCO_MSTR1, SCO_SSTR1, SCO_MSTR2, SCO_YEAR, SCO_USER_INS, SCO_USER_UPD)
  values (gen_id(GEN_SCO_ID, 1), 7, 29, 'Εξοχική κατοικία', 'Λεωφ. Ποσειδώνος 12', 'Θερινοί μήνες', 'Σαρωνίδα', '19013', 'Παραθαλάσσια', 2025, 1, 1);
