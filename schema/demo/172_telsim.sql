-- The telephony service's account: a role that may add call rows and no
-- more, and the service user "telsim". The demo tool gives it the password
-- of TAVRION_TELSIM_PASSWORD, never the demo users' one.
insert into T_ROLES (ROLE_ID, ROLE_NAME, ROLE_UNAME, ROLE_DESCR, ROLE_USER_INS, ROLE_USER_UPD)
  values (gen_id(GEN_ROL_ID, 1), 'Τηλεφωνικό κέντρο', 'ΤΗΛΕΦΩΝΙΚΟ ΚΕΝΤΡΟ', 'Η υπηρεσία του τηλεφωνικού κέντρου', 1, 1);
insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE)
  select 0, ROLE_ID, 175, 1, 1, 0, 0 from T_ROLES where ROLE_NAME = 'Τηλεφωνικό κέντρο';
insert into T_USERS (USR_ID, USR_NAME, USR_UNAME, USR_ROLE, USR_DIAKR, USR_LAWYER, USR_FNAME, USR_LNAME,
                     USR_SERVICE, USR_USER_INS, USR_USER_UPD)
  select gen_id(GEN_USER_ID, 1), 'Τηλεφωνικό κέντρο', 'ΤΗΛΕΦΩΝΙΚΟ ΚΕΝΤΡΟ', ROLE_ID, 'telsim', '-', 'Τηλεφωνικό', 'κέντρο',
         '+', 1, 1
  from T_ROLES where ROLE_NAME = 'Τηλεφωνικό κέντρο';
-- The office's own roles took every table selection with all its values;
-- the service's right is the service's alone.
update T_ROLE_SELECTIONS set RSE_I_QUERY = 0, RSE_I_INSERT = 0, RSE_I_UPDATE = 0, RSE_I_DELETE = 0
  where RSE_SEL_ID = 175 and RSE_ROLE_ID not in (select ROLE_ID from T_ROLES where ROLE_NAME = 'Τηλεφωνικό κέντρο');
