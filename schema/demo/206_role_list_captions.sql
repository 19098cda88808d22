-- The captions of the roles list's columns: each role with all, active and
-- inactive users.
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (22061, 'ROLE_ID', 'T_ROLES', 0, 2, 0, 'ID');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (22062, 'ROLE_NAME', 'T_ROLES', 0, 1, 0, 'Ρόλος');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (22063, 'AROLE_ALL', 'T_ROLES', 0, 2, 0, 'Χειριστές');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (22064, 'AROLE_ACT', 'T_ROLES', 0, 2, 0, 'Ενεργοί');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (22065, 'AROLE_NONACT', 'T_ROLES', 0, 2, 0, 'Ανενεργοί');
