-- The collection aggregate groups: each fixed group counts, dates or sums
-- the actions of a case whose type is in its list, by up to two kinds of
-- computation (0 none, 1 count, 2 last date, 3 first date, 4 value). The
-- rows are fixed; the office edits their descriptions, kinds and lists.
alter table T_COLL_CASEAGGR add CCA_TYPE1 integer default 0 not null;
alter table T_COLL_CASEAGGR add CCA_TYPE2 integer default 0 not null;
alter table T_COLL_CASEAGGR add CCA_ENTYPES blob sub_type text;
alter table T_COLL_CASEAGGR add CCA_WHEN_LUPD timestamp;
alter table T_COLL_CASEAGGR add constraint CHK_CCA_TYPES check (CCA_TYPE1 between 0 and 4 and CCA_TYPE2 between 0 and 4);

update or insert into T_COLL_CASEAGGR (CCA_ID, CCA_DESCR) values (1, 'Συνομιλίες με Οφειλέτη') matching (CCA_ID);
update or insert into T_COLL_CASEAGGR (CCA_ID, CCA_DESCR) values (2, 'Συνομιλίες με Συγγενείς Οφειλέτη') matching (CCA_ID);
update or insert into T_COLL_CASEAGGR (CCA_ID, CCA_DESCR) values (3, 'Επιτυχείς Επικοινωνίες') matching (CCA_ID);
update or insert into T_COLL_CASEAGGR (CCA_ID, CCA_DESCR) values (4, 'Κλήσεις σε Λάθος Αριθμό') matching (CCA_ID);
update or insert into T_COLL_CASEAGGR (CCA_ID, CCA_DESCR) values (5, 'Κλήσεις χωρίς Απάντηση') matching (CCA_ID);
update or insert into T_COLL_CASEAGGR (CCA_ID, CCA_DESCR) values (6, 'Αποτυχημένες Προσπάθειες') matching (CCA_ID);
update or insert into T_COLL_CASEAGGR (CCA_ID, CCA_DESCR) values (7, 'Αρχικές Οφειλές') matching (CCA_ID);
update or insert into T_COLL_CASEAGGR (CCA_ID, CCA_DESCR) values (8, 'Πρόσθετες Χρεώσεις') matching (CCA_ID);
update or insert into T_COLL_CASEAGGR (CCA_ID, CCA_DESCR) values (9, 'Υποσχέσεις Πληρωμής') matching (CCA_ID);
update or insert into T_COLL_CASEAGGR (CCA_ID, CCA_DESCR) values (10, 'Καταβολές') matching (CCA_ID);
update or insert into T_COLL_CASEAGGR (CCA_ID, CCA_DESCR) values (21, 'Πρόσθετο Σύνολο Εξέλιξης 1') matching (CCA_ID);
update or insert into T_COLL_CASEAGGR (CCA_ID, CCA_DESCR) values (22, 'Πρόσθετο Σύνολο Εξέλιξης 2') matching (CCA_ID);
update or insert into T_COLL_CASEAGGR (CCA_ID, CCA_DESCR) values (23, 'Πρόσθετο Σύνολο Εξέλιξης 3') matching (CCA_ID);
update or insert into T_COLL_CASEAGGR (CCA_ID, CCA_DESCR) values (31, 'Πρόσθετο Οικονομικό Σύνολο 1') matching (CCA_ID);
update or insert into T_COLL_CASEAGGR (CCA_ID, CCA_DESCR) values (32, 'Πρόσθετο Οικονομικό Σύνολο 2') matching (CCA_ID);
-- No other group exists: the workbench names its columns by the fixed ones.
delete from T_COLL_CASEAGGR where CCA_ID not in (1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 21, 22, 23, 31, 32);

-- Everyone reads the groups and the creditors' codes; the collection
-- settings right writes the groups, the creditor codes right the codes and
-- their mapping.
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_COLL_CASEAGGR', 100018, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_COLL_CUST_ENTYPES', 100023, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_COLL_CROSSCUST_ET', 100023, 'S');
