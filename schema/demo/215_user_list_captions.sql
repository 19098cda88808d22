-- The captions of the users' columns, which the users list shows beside the
-- names of their roles.
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (22063, 'USR_NAME', 'T_USERS', 0, 1, 0, 'Ονοματεπώνυμο');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (22064, 'USR_ACT', 'T_USERS', 0, 1, 0, 'Ενεργός');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (22065, 'USR_CONNECT', 'T_USERS', 0, 1, 0, 'Συνδέεται');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (22066, 'USR_DIAKR', 'T_USERS', 0, 1, 0, 'Διακριτικό');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (22067, 'USR_GROUP', 'T_USERS', 0, 2, 1, 'Τμήμα');
