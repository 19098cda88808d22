-- The captions of the ledger documents' and moves' columns that the move
-- search, the journal of an account and the last opened documents show
-- straight from their tables.
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31001, 'LD_ID', 'T_LGDOCS', 0, 2, 0, 'ID Πράξης');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31002, 'LD_DATE', 'T_LGDOCS', 0, 5, 0, 'Ημερομηνία');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31003, 'LD_STRNUM', 'T_LGDOCS', 0, 1, 0, 'Παραστατικό');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31004, 'LD_CATEG', 'T_LGDOCS', 0, 2, 1, 'Είδος Πράξης');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31005, 'LD_DOCDESCR', 'T_LGDOCS', 0, 1, 0, 'Αιτιολογία');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31006, 'LD_PERIOD', 'T_LGDOCS', 0, 2, 1, 'Περίοδος');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31007, 'LD_WHEN_INS', 'T_LGDOCS', 0, 7, 0, 'Εισαγωγή');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31008, 'LD_USER_INS', 'T_LGDOCS', 0, 2, 0, 'Χειριστής Εισαγωγής');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31009, 'LD_WHEN_UPD', 'T_LGDOCS', 0, 7, 0, 'Τελ.Μεταβολή');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31010, 'LD_USER_UPD', 'T_LGDOCS', 0, 2, 0, 'Χειριστής Μεταβολής');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31011, 'LM_ID', 'T_LGMOVES', 0, 2, 0, 'ID Κίνησης');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31012, 'LM_DEBIT', 'T_LGMOVES', 0, 3, 0, 'Χρέωση');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31013, 'LM_CREDIT', 'T_LGMOVES', 0, 3, 0, 'Πίστωση');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31014, 'LM_BALANCE', null, 0, 3, 0, 'Υπόλοιπο');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31015, 'LM_ACCOUNT', 'T_LGMOVES', 0, 2, 1, 'Λογαριασμός');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31016, 'LM_NOTES', 'T_LGMOVES', 0, 1, 0, 'Σχόλια');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31017, 'LM_YPOTH', 'T_LGMOVES', 0, 2, 0, 'ID Υπόθεσης');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31018, 'LG_TREEKOD', 'T_LGACCOUNTS', 0, 1, 0, 'Κωδ.Δέντρου');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (31019, 'LM_DOC', 'T_LGMOVES', 0, 2, 0, 'Πράξη');
