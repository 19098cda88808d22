-- A saved set of actions of the demo office, so that the action list opens
-- on progress actions, economic moves and related files together: all the
-- actions of the road accident claim and of the business loan collection.
insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, RST_ATTR, RST_SQL)
  select gen_id(GEN_RST_ID, 1), 'Ενέργειες τροχαίου και δανείου Ε-302', 7168, USR_ID, USR_ID, USR_ID, 1, ' '
  from T_USERS where upper(USR_DIAKR) = 'DEMO';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), EN_ID, 1024, 1 from T_ENERG
  where EN_YPOTH in (select YP_ID from T_YPOTHES where YP_ARC1 in ('Α-101/2026', 'Ε-302/2026'));
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), EN_ID, 2048, 1 from T_ECONOM
  where EN_YPOTH in (select YP_ID from T_YPOTHES where YP_ARC1 in ('Α-101/2026', 'Ε-302/2026'));
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), EN_ID, 4096, 1 from T_RELFILES
  where EN_YPOTH in (select YP_ID from T_YPOTHES where YP_ARC1 in ('Α-101/2026', 'Ε-302/2026'));
update T_RECSETS set
  RST_NUMOFRECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_NUMOFRECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1),
  RST_RECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_RECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1)
where RST_ID = gen_id(GEN_RST_ID, 0);
