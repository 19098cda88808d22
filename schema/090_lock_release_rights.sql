-- Releasing other workstations' locks from the network window deletes their
-- rows with the releasing user's own privileges: everyone reads the locks,
-- and the delete right of function 100001 lets its holders delete them.
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_LOCK_RECS', 100001, 'S');
