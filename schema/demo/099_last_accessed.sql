-- The records the demo users opened or changed last, so that the lists of
-- the last persons, case cards and case actions show rows at the first
-- login. Record types: 1 customers, 2 opponents, 3 opponents' lawyers,
-- 4 external lawyers, 5 bailiffs, 6 notaries, 7 contacts, 9 the actions of
-- a case, 34 case cards. Rows whose person or case is missing are skipped.

-- DEMO: customers and opponents of the three demo cases, the first persons
-- of the other kinds, the cards and the actions of the cases.
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 1, S.SY_ID, current_timestamp - 3, 1
  from T_USERS U join T_SYNALL S on S.SY_AFM = '045123787' where upper(U.USR_DIAKR) = 'DEMO';
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 2, S.SY_ID, current_timestamp - 2.5, 0
  from T_USERS U join T_SYNALL S on S.SY_AFM = '134679855' where upper(U.USR_DIAKR) = 'DEMO';
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 1, S.SY_ID, current_timestamp - 2, 0
  from T_USERS U join T_SYNALL S on S.SY_AFM = '123456783' where upper(U.USR_DIAKR) = 'DEMO';
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select first 1 gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 3, S.SY_ID, current_timestamp - 1.9, 0
  from T_USERS U join T_SYNALL S on S.SY_KIND = 8 where upper(U.USR_DIAKR) = 'DEMO' order by S.SY_ID;
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select first 1 gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 4, S.SY_ID, current_timestamp - 1.8, 1
  from T_USERS U join T_SYNALL S on S.SY_KIND = 16 where upper(U.USR_DIAKR) = 'DEMO' order by S.SY_ID;
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select first 1 gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 5, S.SY_ID, current_timestamp - 1.7, 0
  from T_USERS U join T_SYNALL S on S.SY_KIND = 64 where upper(U.USR_DIAKR) = 'DEMO' order by S.SY_ID;
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select first 1 gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 6, S.SY_ID, current_timestamp - 1.6, 0
  from T_USERS U join T_SYNALL S on S.SY_KIND = 32 where upper(U.USR_DIAKR) = 'DEMO' order by S.SY_ID;
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select first 1 gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 7, S.SY_ID, current_timestamp - 1.5, 1
  from T_USERS U join T_SYNALL S on S.SY_KIND = 1024 where upper(U.USR_DIAKR) = 'DEMO' order by S.SY_ID;
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 34, Y.YP_ID, current_timestamp - 1, 1
  from T_USERS U join T_YPOTHES Y on Y.YP_ARC1 = 'Α-103/2026' where upper(U.USR_DIAKR) = 'DEMO';
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 34, Y.YP_ID, current_timestamp - 0.5, 0
  from T_USERS U join T_YPOTHES Y on Y.YP_ARC1 = 'Α-101/2026' where upper(U.USR_DIAKR) = 'DEMO';
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 9, Y.YP_ID, current_timestamp - 0.4, 1
  from T_USERS U join T_YPOTHES Y on Y.YP_ARC1 = 'Α-101/2026' where upper(U.USR_DIAKR) = 'DEMO';
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 9, Y.YP_ID, current_timestamp - 0.2, 0
  from T_USERS U join T_YPOTHES Y on Y.YP_ARC1 = 'Α-103/2026' where upper(U.USR_DIAKR) = 'DEMO';

-- GIORGOS: the cheque case he handles, its customer and its opponent.
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 1, S.SY_ID, current_timestamp - 1.2, 0
  from T_USERS U join T_SYNALL S on S.SY_AFM = '094556106' where upper(U.USR_DIAKR) = 'GIORGOS';
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 2, S.SY_ID, current_timestamp - 1.1, 1
  from T_USERS U join T_SYNALL S on S.SY_AFM = '800112233' where upper(U.USR_DIAKR) = 'GIORGOS';
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 34, Y.YP_ID, current_timestamp - 0.9, 1
  from T_USERS U join T_YPOTHES Y on Y.YP_ARC1 = 'Α-102/2026' where upper(U.USR_DIAKR) = 'GIORGOS';
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 9, Y.YP_ID, current_timestamp - 0.3, 1
  from T_USERS U join T_YPOTHES Y on Y.YP_ARC1 = 'Α-102/2026' where upper(U.USR_DIAKR) = 'GIORGOS';

-- SOFIA: the shop-lease case of the secretariat.
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 1, S.SY_ID, current_timestamp - 0.8, 0
  from T_USERS U join T_SYNALL S on S.SY_AFM = '123456783' where upper(U.USR_DIAKR) = 'SOFIA';
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 34, Y.YP_ID, current_timestamp - 0.7, 0
  from T_USERS U join T_YPOTHES Y on Y.YP_ARC1 = 'Α-103/2026' where upper(U.USR_DIAKR) = 'SOFIA';
insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_WHEN, LASTACC_UPDATED)
  select gen_id(GEN_LASTACC_ID, 1), U.USR_ID, 9, Y.YP_ID, current_timestamp - 0.1, 1
  from T_USERS U join T_YPOTHES Y on Y.YP_ARC1 = 'Α-103/2026' where upper(U.USR_DIAKR) = 'SOFIA';
