-- The demo office's saved record sets, so that the set picker lists some:
-- the customers of Athens and the opponents in collection work of the
-- lawyers, a public list of the secretariat, and a set of cases with two
-- members taken out of it, which the set list can restore or purge.
insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, RST_ATTR, RST_CATEG, RST_SQL)
  select gen_id(GEN_RST_ID, 1), 'Πελάτες Αθήνας', 2, USR_ID, USR_ID, USR_ID, 1,
         1103, ' '
  from T_USERS where upper(USR_DIAKR) = 'DEMO';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), SY_ID, 2, 1 from T_SYNALL where SY_KIND = 1 and SY_CITY1 = 'Αθήνα';

insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, RST_ATTR, RST_CATEG, RST_SQL)
  select gen_id(GEN_RST_ID, 1), 'Αντίδικοι σε είσπραξη', 3, USR_ID, USR_ID, USR_ID, 1,
         1101, ' '
  from T_USERS where upper(USR_DIAKR) = 'GIORGOS';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), SY_ID, 3, 1 from T_SYNALL
  where SY_KIND = 2 and exists (select 1 from T_SYNALL_COLL where SCO_SYNALL = SY_ID);

insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, RST_ATTR, RST_SQL)
  select gen_id(GEN_RST_ID, 1), 'Πελάτες για ευχετήριες κάρτες (PUBLIC)', 2, USR_ID, USR_ID, USR_ID, 1, ' '
  from T_USERS where upper(USR_DIAKR) = 'SOFIA';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), SY_ID, 2, 1 from T_SYNALL where SY_KIND = 1;

insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, RST_ATTR, RST_SQL)
  select gen_id(GEN_RST_ID, 1), 'Υποθέσεις προς έλεγχο προθεσμιών', 34, USR_ID, USR_ID, USR_ID, 1, ' '
  from T_USERS where upper(USR_DIAKR) = 'DEMO';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), YP_ID, 34, 1 from T_YPOTHES;
update T_RECSET_DET set RSD_ATTR = 0
  where RSD_RECSET = gen_id(GEN_RST_ID, 0)
    and RSD_REC in (select first 2 YP_ID from T_YPOTHES order by YP_ID desc);

update T_RECSETS set
  RST_NUMOFRECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_NUMOFRECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1),
  RST_RECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_RECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1);
