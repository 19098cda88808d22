-- The office's collection settings: the Aegean bank is creditor 140 beside
-- the Corvane bank of 144, an opponents' date field forbids calls, a case
-- money field holds the initial debt, and the telephone and economic action
-- types of collection fill the aggregate groups and the four lists.
update T_USRLEKT set UL_USED = '+', UL_DESCR = 'Μη όχληση έως' where UL_ID = 2402;
update T_USRLEKT set UL_USED = '+', UL_DESCR = 'Αρχική οφειλή' where UL_ID = 10202;
update T_YPOTHES set YP_USRNUM2 = 18450.00 where YP_ARC1 = 'Ε-301/2026';
update T_YPOTHES set YP_USRNUM2 = 62300.00 where YP_ARC1 = 'Ε-302/2026';

insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (36001, 'Συνομιλία με οφειλέτη', 1, '100010010000', 0, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (36002, 'Συνομιλία με συγγενή', 1, '100010020000', 0, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (36003, 'Λάθος αριθμός', 1, '100010030000', 0, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (36004, 'Δεν απαντά', 1, '100010040000', 0, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (36005, 'Αρχική οφειλή', 1, '04FFF0010000', 0, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (36006, 'Πρόσθετη χρέωση', 1, '04FFF0020000', 0, '-', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (36007, 'Υπόσχεση πληρωμής', 1, '04FFF0030000', 0, '+', null, 0, 0, null);
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (36008, 'Καταβολή οφειλέτη', 1, '04FFF0040000', 0, '-', null, 0, 0, null);

-- Counts and last dates of the conversations and failed calls; the economic
-- groups sum their values, the promises counted first (the workbench's tab of
-- them shows how many) and summed second.
update T_COLL_CASEAGGR set CCA_TYPE1 = 1, CCA_TYPE2 = 2, CCA_ENTYPES = '36001' where CCA_ID = 1;
update T_COLL_CASEAGGR set CCA_TYPE1 = 1, CCA_TYPE2 = 2, CCA_ENTYPES = '36002' where CCA_ID = 2;
update T_COLL_CASEAGGR set CCA_TYPE1 = 1, CCA_TYPE2 = 0, CCA_ENTYPES = '36003' where CCA_ID = 4;
update T_COLL_CASEAGGR set CCA_TYPE1 = 1, CCA_TYPE2 = 2, CCA_ENTYPES = '36004' where CCA_ID = 5;
update T_COLL_CASEAGGR set CCA_TYPE1 = 4, CCA_TYPE2 = 0, CCA_ENTYPES = '36005' where CCA_ID = 7;
update T_COLL_CASEAGGR set CCA_TYPE1 = 4, CCA_TYPE2 = 0, CCA_ENTYPES = '36006' where CCA_ID = 8;
update T_COLL_CASEAGGR set CCA_TYPE1 = 1, CCA_TYPE2 = 4, CCA_ENTYPES = '36007' where CCA_ID = 9;
update T_COLL_CASEAGGR set CCA_TYPE1 = 4, CCA_TYPE2 = 2, CCA_ENTYPES = '36008' where CCA_ID = 10;

insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'COLL_SETTINGS', 'CREDITOR_140_CUST_ID', (select SY_ID from T_SYNALL where SY_AFM = '099887768'), 'INT');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'COLL_SETTINGS', 'OFEILH_FIELD_USE', '1', 'ILOGICAL');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'COLL_SETTINGS', 'OFEILH_FIELD', '10202', 'INT');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'COLL_SETTINGS', 'ANTINOCALLDATE_FIELD_USE', '1', 'ILOGICAL');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'COLL_SETTINGS', 'ANTINOCALLDATE_FIELD', '2402', 'INT');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'COLL_SETTINGS', 'OFEILES', '36005', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'COLL_SETTINGS', 'PAYMENTS', '36008', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'COLL_SETTINGS', 'YPOSXESEIS', '36007', 'STR');
insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) values (gen_id(GEN_INI_ID, 1), 'COLL_SETTINGS', 'COMM_WITH_SAME', '36001', 'STR');
