-- A saved set of the collection department's cases, held by the collection
-- lawyer, so that a case list has a set of creditor work to show.
insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, RST_ATTR, RST_CATEG, RST_SQL)
  select gen_id(GEN_RST_ID, 1), 'Υποθέσεις εισπρακτικού τμήματος', 34, USR_ID, USR_ID, USR_ID, 1, 1101,
         'select YP_ID from T_YPOTHES join T_VARCATEG on VC_ID = YP_PLACE where VC_CATEG = 7 and VC_KOD = ''030000000000'''
  from T_USERS where upper(USR_DIAKR) = 'GIORGOS';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), YP_ID, 34, 1
  from T_YPOTHES join T_VARCATEG on VC_ID = YP_PLACE
  where VC_CATEG = 7 and VC_KOD = '030000000000';
update T_RECSETS set
  RST_NUMOFRECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_NUMOFRECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1),
  RST_RECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_RECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1)
  where RST_ID = gen_id(GEN_RST_ID, 0);
