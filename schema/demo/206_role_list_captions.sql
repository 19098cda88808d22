-- The caption of the roles' name, which the roles list shows beside the
-- counts of their users.
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (22062, 'ROLE_NAME', 'T_ROLES', 0, 1, 0, 'Ρόλος');
