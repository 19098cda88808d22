-- The demo office's own settings: its name and kind, one document folder
-- (tavrion-demo points it at the folder scripts/run makes in its data
-- folder), the case's start date required, department control off.
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'APPL_OFFICE_INFO', 'OFFICENAME', 'Δικηγορικό Γραφείο Δημητρίου & Συνεργάτες', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'APPL_OFFICE_INFO', 'OFFICEKIND', 'Νομικό Γραφείο', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'APPL_WINDOWS_DOC_PATHLIST', 'ITEMSCOUNT', '1', 'INT');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'APPL_WINDOWS_DOC_PATHLIST', 'STR_1', '/srv/tavrion/documents', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'APPL_WINDOWS_DOC_INFO', 'NEWDOCPATH', '/srv/tavrion/documents', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'APPL_WINDOWS_DOC_INFO', 'USENEWDOCPATH', '1', 'ILOGICAL');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'APPL_WINDOWS_DOC_INFO', 'USESUBFOLD', '1', 'ILOGICAL');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'APPL_NEEDED_DATA', 'CASE_BEGDATE', '1', 'ILOGICAL');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'APPL_DEPT_RESTRICT', 'CTL_ACCESS_DEPT', '0', 'INT');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'APPL_DEPT_RESTRICT', 'USER_WITHNODEPT_ACCESS', '1', 'INT');

-- The secretaries do not enter fees (the action types under group 42); they
-- may still change and delete them as any other action.
update T_ROLES set ROLE_ENTYPES_RESTRICTED = '42|-1@0|@|@' where ROLE_NAME = 'Γραμματεία';
