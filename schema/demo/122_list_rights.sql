-- The function rights of the list windows: both roles print and export the
-- lists and change actions of a set at once; only the lawyers change the
-- handler of a set's cases. Mass deletion stays with the administrator.
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (100007, 'Μαζική αλλαγή χειριστή υποθέσεων');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (100008, 'Μαζική μεταβολή ενεργειών');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (100040, 'Εξαγωγή λίστας');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (100041, 'Εκτύπωση λίστας και εξαγωγή στο Outlook');

insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE)
  select gen_id(GEN_RSE_ID, 1), ROLE_ID, SEL_ID, 1, 0, 0, 0
  from T_ROLES cross join T_SELECTIONS where ROLE_NAME = 'Δικηγόροι' and SEL_ID in (100007, 100008, 100040, 100041);
insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE)
  select gen_id(GEN_RSE_ID, 1), ROLE_ID, SEL_ID, 1, 0, 0, 0
  from T_ROLES cross join T_SELECTIONS where ROLE_NAME = 'Γραμματεία' and SEL_ID in (100008, 100040, 100041);
