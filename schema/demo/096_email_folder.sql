-- The folder where messages dropped on a case's actions are saved
-- (tavrion-demo points it at the folder scripts/run makes in its data
-- folder, beside the documents).
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'APPL_WINDOWS_DOC_INFO', 'NEWDDEMAILPATH', '/srv/tavrion/emails', 'STR');
