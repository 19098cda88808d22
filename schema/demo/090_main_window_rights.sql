-- The function rights behind the main window's menus: the lawyers take the
-- backup, the study of working time and the ledger lists; the secretaries
-- see those menus hidden or disabled.
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (26, 'Κινήσεις λογαριασμών λογιστικής');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (100001, 'Λήψη αντιγράφων ασφαλείας');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (100010, 'Υπολογισμός απασχόλησης');

insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE)
  select gen_id(GEN_RSE_ID, 1), ROLE_ID, SEL_ID, 1, 0, 0, 0
  from T_ROLES cross join T_SELECTIONS where ROLE_NAME = 'Δικηγόροι' and SEL_ID in (26, 100001, 100010);
