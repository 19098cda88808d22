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
