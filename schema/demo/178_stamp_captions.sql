-- The captions of the stamp types' columns and of a stamp line's type, which
-- the stamp-type picker and the lines of a purchase show straight from their
-- tables.
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20301, 'ENSHTY_ID', 'T_ENSHMA_TYPES', 0, 2, 0, 'ID');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20302, 'ENSHTY_CATEG', 'T_ENSHMA_TYPES', 0, 2, 1, 'Κατηγορία');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20303, 'ENSHTY_SDESCR', 'T_ENSHMA_TYPES', 0, 1, 0, 'Συντ.Περιγραφή');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20304, 'ENSHTY_SUDESCR', 'T_ENSHMA_TYPES', 0, 1, 0, 'Συν.Περιγραφή');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20305, 'ENSHTY_DESCR', 'T_ENSHMA_TYPES', 0, 1, 0, 'Περιγραφή');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20306, 'ENSHTY_VALUE', 'T_ENSHMA_TYPES', 0, 4, 0, 'Αξία');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20307, 'ENSHMOVE_ENSHTYPE', 'T_ENSH_MOVES', 0, 2, 1, 'Είδος Ενσήμου');
