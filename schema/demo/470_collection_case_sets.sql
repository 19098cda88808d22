-- Giorgos follows the Aegean bank's collection cases in two monthly sets,
-- each with the target percentage of payments kept in its criteria. The
-- January debtor promised and paid a third of his debt, which passes 30 %;
-- the February company has paid nothing of its large debt and stays below 60 %.
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT,
                      EN_DEBIT, EN_CURRENCY)
  select gen_id(GEN_ECONOM_ID, 1), 1, 1, 36007, YP_ID, YP_USER, current_date - 60, '+', 'Υπόσχεση εφάπαξ καταβολής',
         6500, 0, 0
  from T_YPOTHES where YP_ARC1 = 'Ε-301/2026';
insert into T_ECONOM (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_CREDIT,
                      EN_DEBIT, EN_CURRENCY)
  select gen_id(GEN_ECONOM_ID, 1), 1, 1, 36008, YP_ID, YP_USER, current_date - 45, '+', 'Καταβολή έναντι οφειλής',
         6000, 0, 0
  from T_YPOTHES where YP_ARC1 = 'Ε-301/2026';

insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, RST_ATTR, RST_CATEG,
                       RST_CRITERIO)
  select gen_id(GEN_RST_ID, 1), 'Αιγαίου – Ιανουάριος', 34, USR_ID, USR_ID, USR_ID, 1, 1101, '<ΑΡ1>30</ΑΡ1>'
  from T_USERS where upper(USR_DIAKR) = 'GIORGOS';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), YP_ID, 34, 1 from T_YPOTHES where YP_ARC1 = 'Ε-301/2026';

insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, RST_ATTR, RST_CATEG,
                       RST_CRITERIO)
  select gen_id(GEN_RST_ID, 1), 'Αιγαίου – Φεβρουάριος', 34, USR_ID, USR_ID, USR_ID, 1, 1101, '<ΑΡ1>60</ΑΡ1>'
  from T_USERS where upper(USR_DIAKR) = 'GIORGOS';
insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, gen_id(GEN_RST_ID, 0), YP_ID, 34, 1 from T_YPOTHES where YP_ARC1 = 'Ε-302/2026';

update T_RECSETS set
  RST_NUMOFRECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_NUMOFRECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1),
  RST_RECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_RECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1)
  where RST_DESCR starting with 'Αιγαίου – ';
