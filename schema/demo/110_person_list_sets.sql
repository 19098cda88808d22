-- Saved sets for the person lists: the office's customers in Αθήνα and its
-- opponents in cases, which the set picker of the customers and opponents
-- lists offers, and an unsaved result of a customer search that the lists
-- prune in place.
insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, RST_ATTR, RST_SQL)
  select gen_id(GEN_RST_ID, 1), 'Πελάτες γραφείου με έδρα την Αθήνα', 2, USR_ID, USR_ID, USR_ID, 1,
         'select SY_ID from T_SYNALL where SY_KIND = 1 and SY_CITY1 = ''Αθήνα'''
  from T_USERS where upper(USR_DIAKR) = 'DEMO';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), SY_ID, 2, 1 from T_SYNALL where SY_KIND = 1 and SY_CITY1 = 'Αθήνα';

insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, RST_ATTR, RST_SQL)
  select gen_id(GEN_RST_ID, 1), 'Αντίδικοι εκκρεμών υποθέσεων', 3, USR_ID, USR_ID, USR_ID, 1,
         'select distinct CRY_PERSON from T_CROSSYP where CRY_KIND = 2'
  from T_USERS where upper(USR_DIAKR) = 'DEMO';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select distinct 0, gen_id(GEN_RST_ID, 0), CRY_PERSON, 3, 1 from T_CROSSYP where CRY_KIND = 2 and CRY_PERSON > 0;

insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, RST_ATTR, RST_SQL)
  select gen_id(GEN_RST_ID, 1), 'Αναζήτηση πελατών', 2, USR_ID, USR_ID, USR_ID, 0,
         'select SY_ID from T_SYNALL where SY_KIND = 1'
  from T_USERS where upper(USR_DIAKR) = 'DEMO';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), SY_ID, 2, 1 from T_SYNALL where SY_KIND = 1;

update T_RECSETS set
  RST_NUMOFRECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_NUMOFRECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1),
  RST_RECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_RECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1)
  where RST_ID > gen_id(GEN_RST_ID, 0) - 3;
