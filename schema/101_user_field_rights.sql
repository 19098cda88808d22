-- The labels of the user-defined fields are read by everyone and written by
-- the users whose right 100004 (the field editor's) grants the update.
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_USRLEKT', 100004, 'S');
