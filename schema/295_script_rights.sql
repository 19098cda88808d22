-- Every workstation reads the stored scripts; only those who may write
-- scripts (the script editor's right) store, change or remove them.
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_RT_SCRIPTS', 100042, 'S');
