-- The captions of the collection workbench's columns that the field
-- dictionary did not name yet.
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (53001, 'CRY_KINDDESCR', null, 0, 1, 0, 'Χαρ/σμός');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (53002, 'CRY_ID', null, 0, 2, 0, 'ID Συμμετοχής');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (53003, 'CRY_MAIN', null, 0, 10, 0, 'Βασικός');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (53004, 'ANTI_ID', null, 0, 2, 0, 'ID Αντιδίκου');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (53005, 'EN_DISPSTATUS', null, 0, 11, 0, 'Κατάσταση');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (53006, 'ET_HASSTATUS', null, 0, 10, 0, 'Με Κατάσταση');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (53007, 'ET_KODID', null, 0, 2, 0, 'Κατηγορία');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (53008, 'TABLE_ID', null, 0, 2, 0, 'Πίνακας');
