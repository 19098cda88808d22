-- The handlers of the collection department's cases: Ε-302 was Sofia's and
-- is Giorgos's now; Ε-303 is Eleni's, with its hand-over to Giorgos already
-- entered, and joins the department's set, so that assigning the set to
-- another handler from today meets both.
insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE, CCC_ENDDATE, CCC_USER_INS, CCC_USER_UPD)
  select 0, YP_ID, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'SOFIA'), current_date - 120, current_date - 31, 1, 1
  from T_YPOTHES where YP_ARC1 = 'Ε-302/2026';
insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE, CCC_ENDDATE, CCC_USER_INS, CCC_USER_UPD)
  select 0, YP_ID, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 30, null, 1, 1
  from T_YPOTHES where YP_ARC1 = 'Ε-302/2026';
insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE, CCC_ENDDATE, CCC_USER_INS, CCC_USER_UPD)
  select 0, YP_ID, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'), current_date - 45, current_date + 9, 1, 1
  from T_YPOTHES where YP_ARC1 = 'Ε-303/2026';
insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE, CCC_ENDDATE, CCC_USER_INS, CCC_USER_UPD)
  select 0, YP_ID, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date + 10, null, 1, 1
  from T_YPOTHES where YP_ARC1 = 'Ε-303/2026';

insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR)
  select 0, RST_ID, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-303/2026'), 34, 1
  from T_RECSETS where RST_DESCR = 'Υποθέσεις εισπρακτικού τμήματος'
    and not exists (select 1 from T_RECSET_DET d join T_YPOTHES y on y.YP_ID = d.RSD_REC
                    where d.RSD_RECSET = RST_ID and y.YP_ARC1 = 'Ε-303/2026');
update T_RECSETS set
  RST_NUMOFRECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_NUMOFRECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1),
  RST_RECS = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID),
  RST_RECS_ACT = (select count(*) from T_RECSET_DET where RSD_RECSET = RST_ID and RSD_ATTR = 1)
  where RST_DESCR = 'Υποθέσεις εισπρακτικού τμήματος';
