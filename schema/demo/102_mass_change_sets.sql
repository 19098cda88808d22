-- Saved sets to try the mass changes on: the cases handled by Ελένη
-- Δημητρίου, ready to be handed over to another lawyer from the case list,
-- and the office's pending actions of every table, whose handler, status,
-- date or sending marks the action list of a set changes at once.
insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, RST_ATTR, RST_SQL)
  select gen_id(GEN_RST_ID, 1), 'Υποθέσεις Ελένης Δημητρίου προς ανάθεση', 34, USR_ID, USR_ID, USR_ID, 1,
         'select YP_ID from T_YPOTHES where YP_USER = (select USR_ID from T_USERS where upper(USR_DIAKR) = ''DEMO'')'
  from T_USERS where upper(USR_DIAKR) = 'DEMO';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), YP_ID, 34, 1
  from T_YPOTHES where YP_USER = (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO');

insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, RST_ATTR, RST_SQL)
  select gen_id(GEN_RST_ID, 1), 'Εκκρεμείς ενέργειες γραφείου προς μαζική μεταβολή', 7168, USR_ID, USR_ID, USR_ID, 1, ' '
  from T_USERS where upper(USR_DIAKR) = 'DEMO';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), EN_ID, 1024, 1 from T_ENERG where EN_STATUS = '-';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), EN_ID, 2048, 1 from T_ECONOM where EN_STATUS = '-';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), EN_ID, 4096, 1 from T_RELFILES where EN_STATUS = '-';

update T_RECSETS set
  RST_NUMOFRECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_NUMOFRECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1),
  RST_RECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_RECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1)
  where RST_ID > gen_id(GEN_RST_ID, 0) - 2;
