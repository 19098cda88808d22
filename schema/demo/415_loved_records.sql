-- The favourites of the demo users, so that the favourites panel shows both
-- tabs at the first login, the persons in the colours of their kinds.
-- Record types: 1 customers, 2 opponents, 4 external lawyers, 34 cases.
-- DEMO: two customers, an opponent, an external lawyer and two cases.
insert into T_LOVEDRECS (LOV_USER, LOV_TABLEID, LOV_REC)
  select U.USR_ID, 1, S.SY_ID from T_USERS U join T_SYNALL S on S.SY_AFM = '045123787' where upper(U.USR_DIAKR) = 'DEMO';
insert into T_LOVEDRECS (LOV_USER, LOV_TABLEID, LOV_REC)
  select U.USR_ID, 1, S.SY_ID from T_USERS U join T_SYNALL S on S.SY_AFM = '099887768' where upper(U.USR_DIAKR) = 'DEMO';
insert into T_LOVEDRECS (LOV_USER, LOV_TABLEID, LOV_REC)
  select U.USR_ID, 2, S.SY_ID from T_USERS U join T_SYNALL S on S.SY_AFM = '134679855' where upper(U.USR_DIAKR) = 'DEMO';
insert into T_LOVEDRECS (LOV_USER, LOV_TABLEID, LOV_REC)
  select U.USR_ID, 4, S.SY_ID from T_USERS U join T_SYNALL S on S.SY_AFM = '167458922' where upper(U.USR_DIAKR) = 'DEMO';
insert into T_LOVEDRECS (LOV_USER, LOV_TABLEID, LOV_REC)
  select U.USR_ID, 34, Y.YP_ID from T_USERS U join T_YPOTHES Y on Y.YP_ARC1 in ('Α-101/2026', 'Ε-302/2026')
  where upper(U.USR_DIAKR) = 'DEMO';
-- GIORGOS: the case he handles.
insert into T_LOVEDRECS (LOV_USER, LOV_TABLEID, LOV_REC)
  select U.USR_ID, 34, Y.YP_ID from T_USERS U join T_YPOTHES Y on Y.YP_ARC1 = 'Π-201/2026'
  where upper(U.USR_DIAKR) = 'GIORGOS';
