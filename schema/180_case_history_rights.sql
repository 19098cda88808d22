-- The ratings and the handler-assignment periods of a case are written by
-- the users whose rights on their own selections (52 and 53) allow it;
-- every user may read them with the case.
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_CASERATES', 52, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_CROSSCASE_COLL', 53, 'S');
