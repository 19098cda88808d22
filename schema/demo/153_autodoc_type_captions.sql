-- The captions of the document-template types' columns, which the list of
-- types shows straight from its table. The action type is a key of another
-- record and carries the look-up attribute (1): the grids show its name.
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20201, 'ADT_ID', 'T_AUTODOC_TYPES', 0, 2, 0, 'ID');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20202, 'ADT_ACTIVE', 'T_AUTODOC_TYPES', 0, 10, 0, 'Ενεργός');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20203, 'ADT_NAME', 'T_AUTODOC_TYPES', 0, 1, 0, 'Όνομα Τύπου');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20204, 'ADT_CODE', 'T_AUTODOC_TYPES', 0, 1, 0, 'Κωδικός');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20205, 'ADT_INDICATION', 'T_AUTODOC_TYPES', 0, 1, 0, 'Ένδειξη');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20206, 'ADT_FNAME', 'T_AUTODOC_TYPES', 0, 1, 0, 'Πρότυπο');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20207, 'ADT_EN_CATEG', 'T_AUTODOC_TYPES', 0, 2, 1, 'Είδος Ενέργειας');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20208, 'ADT_WHEN_INS', 'T_AUTODOC_TYPES', 0, 7, 0, 'Καταχώρηση');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20209, 'ADT_USER_INS', 'T_AUTODOC_TYPES', 0, 2, 0, 'Χειριστής Καταχώρησης');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20210, 'ADT_WHEN_UPD', 'T_AUTODOC_TYPES', 0, 7, 0, 'Μεταβολή');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20211, 'ADT_USER_UPD', 'T_AUTODOC_TYPES', 0, 2, 0, 'Χειριστής Μεταβολής');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20212, 'ADT_DEF_WHEN_UPD', 'T_AUTODOC_TYPES', 0, 7, 0, 'Μεταβολή Ορισμών');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20213, 'ADT_DEF_USER_UPD', 'T_AUTODOC_TYPES', 0, 2, 0, 'Χειριστής Ορισμών');
