-- The ledger's settings of the demo office: VAT to be remitted on the
-- reserved account at the office's 24%, the customers under "Πελάτες", the
-- fee and expense types that the cases carry into the ledger, and the types
-- a customer's payment writes on the cases.
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'LG_MAIN', 'VAT_APODOSH_ACCOUNT', '13', 'INT');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'LG_MAIN', 'CUST_ROOT_ACCOUNT', '2', 'INT');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'LG_MAIN', 'ECOENTYPES_FORLG', '43,51,52', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'LG_MAIN', 'TYPICAL_EXODAPAY_ENTYPE', '53', 'INT');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'LG_MAIN', 'TYPICAL_AMOIBESPAY_ENTYPE', '46', 'INT');

