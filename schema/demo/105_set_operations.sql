-- Record sets for the set operations and the set card: the collection
-- lawyer's cases with an amount limit for the collection work, and the two
-- subsets into which the secretariat split the cases under review for two
-- handlers, as the split writes them (attribute 3, the source in the
-- information text).
insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, RST_ATTR, RST_CATEG,
                       RST_SQL, RST_CRITERIO)
  select gen_id(GEN_RST_ID, 1), 'Υποθέσεις είσπραξης με όριο ποσού', 34, USR_ID, USR_ID, USR_ID, 1, 1101, ' ',
         '<ΑΡ1>5000</ΑΡ1>'
  from T_USERS where upper(USR_DIAKR) = 'GIORGOS';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), YP_ID, 34, 1 from T_YPOTHES where mod(YP_ID, 2) = 0;
update T_RECSETS set
  RST_NUMOFRECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_NUMOFRECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1)
  where RST_ID = gen_id(GEN_RST_ID, 0);

insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, RST_ATTR, RST_CATEG,
                       RST_DEPT, RST_SQL, RST_INFO, RST_WHEN_LUPD)
  select gen_id(GEN_RST_ID, 1), 'Έλεγχος προθεσμιών: Γιώργος', 34, USR_ID, USR_ID, USR_ID, 3, 0, 0, ' ',
         'SubSet of: Υποθέσεις προς έλεγχο προθεσμιών', '1900-10-01 00:00:00'
  from T_USERS where upper(USR_DIAKR) = 'DEMO';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), YP_ID, 34, 1 from T_YPOTHES where mod(YP_ID, 2) = 1;
update T_RECSETS set
  RST_NUMOFRECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_NUMOFRECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1)
  where RST_ID = gen_id(GEN_RST_ID, 0);

insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, RST_ATTR, RST_CATEG,
                       RST_DEPT, RST_SQL, RST_INFO, RST_WHEN_LUPD)
  select gen_id(GEN_RST_ID, 1), 'Έλεγχος προθεσμιών: Σοφία', 34, USR_ID, USR_ID, USR_ID, 3, 0, 0, ' ',
         'SubSet of: Υποθέσεις προς έλεγχο προθεσμιών', '1900-10-01 00:00:00'
  from T_USERS where upper(USR_DIAKR) = 'DEMO';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), YP_ID, 34, 1 from T_YPOTHES where mod(YP_ID, 2) = 0;
update T_RECSETS set
  RST_NUMOFRECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_NUMOFRECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1)
  where RST_ID = gen_id(GEN_RST_ID, 0);
