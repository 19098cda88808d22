-- A saved property set of giorgos: the properties of the Corvane debtors,
-- for the property list's set picker.
insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, RST_ATTR, RST_SQL)
  select gen_id(GEN_RST_ID, 1), 'Ακίνητα οφειλετών Corvane', 63, USR_ID, USR_ID, USR_ID, 1, ' '
  from T_USERS where upper(USR_DIAKR) = 'GIORGOS';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), PROP_ID, 63, 1 from T_PROPERTIES join T_SYNALL on SY_ID = PROP_SYNALL
  where SY_USRNUM6 in (3710001, 3710002);
update T_RECSETS set
  RST_NUMOFRECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_NUMOFRECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1)
  where RST_ID = gen_id(GEN_RST_ID, 0);
