-- A stay application of the earlier generation composed for the case
-- Α-102/2026 and not yet produced, so that the documents of that case list
-- one document of each generation and open each in its own composer.
insert into T_AUTODOCS (ADOC_ID, ADOC_TYPE, ADOC_YPOTH, ADOC_EN_ID, ADOC_DATA, ADOC_USER_INS, ADOC_USER_UPD)
  select gen_id(GEN_ADOC_ID, 1), 3, YP_ID, -1,
         '0<@||@>DIKASTHRIO<@||@>ΜΟΝΟΜΕΛΕΣ ΠΡΩΤΟΔΙΚΕΙΟ ΑΘΗΝΩΝ' || ascii_char(13) || ascii_char(10) ||
         '0<@||@>APOFASH<@||@>1187/2026' || ascii_char(13) || ascii_char(10) ||
         '0<@||@>POSO<@||@>7240_5',
         1, 1
  from T_YPOTHES where YP_ARC1 = 'Α-102/2026';

-- The captions of the composed documents' columns, which the documents of a
-- case show straight from their table.
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20351, 'ADOC_ID', 'T_AUTODOCS', 0, 2, 0, 'ID Δικογράφου');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20352, 'ADOC_TYPE', 'T_AUTODOCS', 0, 2, 0, 'ID Τύπου');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20353, 'ADOC_YPOTH', 'T_AUTODOCS', 0, 2, 0, 'ID Υπόθεσης');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20354, 'ADOC_WHEN_LASTISSUE', 'T_AUTODOCS', 0, 7, 0, 'Τελευταία Έκδοση');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20355, 'ADOC_WHEN_INS', 'T_AUTODOCS', 0, 7, 0, 'Καταχώρηση');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20356, 'ADOC_WHEN_UPD', 'T_AUTODOCS', 0, 7, 0, 'Μεταβολή');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20357, 'ADOC_USER_INS', 'T_AUTODOCS', 0, 2, 0, 'Χειριστής Καταχώρησης');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20358, 'ADOC_USER_UPD', 'T_AUTODOCS', 0, 2, 0, 'Χειριστής Μεταβολής');
