-- The office's telephony server is the stand-in that scripts/run starts on
-- its default port; calls, answered or not, fill the telephone actions.
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'TEL_SETTINGS_V4', 'TEL_SERVER', '127.0.0.1', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'TEL_SETTINGS_V4', 'TEL_PORT', '10900', 'INT');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'TEL_SETTINGS_V4_ENTYPES', 'ITEMSCOUNT', '2', 'INT');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'TEL_SETTINGS_V4_ENTYPES', 'STR_1', 'SUCC|1007', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'TEL_SETTINGS_V4_ENTYPES', 'STR_2', 'FAIL|1007', 'STR');
