-- The case card's own fields in the demo office: a legal-aid flag and a
-- service date beside the filing number, the urgency flag, the value at
-- stake, the subject category (list 10301) and the limitation date already
-- defined; their values on the demo cases; and on the consumer-loan
-- collection case two ratings and the history of its handlers. New ratings
-- and periods are sent with the key 0: the database gives them theirs.
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  values (10102, 'YP_USRBOOL2', '+', 'Νομική βοήθεια', 0, 0);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  values (10402, 'YP_USRDATE2', '+', 'Ημερομηνία επίδοσης', 0, 0);

update T_YPOTHES set YP_USRSTR1 = 'ΓΑΚ 4512/2026', YP_USRBOOL1 = '+', YP_USRBOOL2 = '-', YP_USRNUM1 = 18500,
  YP_USRCAT1 = (select VC_ID from T_VARCATEG where VC_CATEG = 10301 and VC_KOD = '030000000000'),
  YP_USRDATE1 = current_date + 1700, YP_USRDATE2 = current_date - 100
  where YP_ARC1 = 'Α-101/2026';
update T_YPOTHES set YP_USRSTR1 = 'ΔΠ 1187/2026', YP_USRBOOL1 = '-', YP_USRBOOL2 = '-', YP_USRNUM1 = 7240.50,
  YP_USRCAT1 = (select VC_ID from T_VARCATEG where VC_CATEG = 10301 and VC_KOD = '030000000000'),
  YP_USRDATE2 = current_date - 45
  where YP_ARC1 = 'Α-102/2026';
update T_YPOTHES set YP_USRSTR1 = 'ΓΑΚ 5230/2026', YP_USRBOOL1 = '+', YP_USRBOOL2 = '+', YP_USRNUM1 = 3600,
  YP_USRCAT1 = (select VC_ID from T_VARCATEG where VC_CATEG = 10301 and VC_KOD = '010000000000')
  where YP_ARC1 = 'Α-103/2026';
update T_YPOTHES set YP_USRBOOL1 = '-', YP_USRBOOL2 = '+'
  where YP_ARC1 = 'Π-202/2025';
update T_YPOTHES set YP_USRSTR1 = 'ΔΠ 902/2026', YP_USRBOOL1 = '-', YP_USRBOOL2 = '-', YP_USRNUM1 = 24300,
  YP_USRCAT1 = (select VC_ID from T_VARCATEG where VC_CATEG = 10301 and VC_KOD = '030000000000'),
  YP_USRDATE1 = current_date + 1400, YP_USRDATE2 = current_date - 70
  where YP_ARC1 = 'Ε-301/2026';

insert into T_CASERATES (CAR_ID, CAR_CASE, CAR_DATE, CAR_PERSON, CAR_STR1, CAR_USER_INS, CAR_USER_UPD)
  select 0, YP_ID, current_date - 60, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'),
         'ΔΥΣΚΟΛΗ ΕΙΣΠΡΑΞΗ', 1, 1
  from T_YPOTHES where YP_ARC1 = 'Ε-301/2026';
insert into T_CASERATES (CAR_ID, CAR_CASE, CAR_DATE, CAR_PERSON, CAR_STR1, CAR_USER_INS, CAR_USER_UPD)
  select 0, YP_ID, current_date - 10, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'),
         'ΡΥΘΜΙΣΗ ΣΕ ΕΞΕΛΙΞΗ', 1, 1
  from T_YPOTHES where YP_ARC1 = 'Ε-301/2026';

insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE, CCC_ENDDATE, CCC_USER_INS, CCC_USER_UPD)
  select 0, YP_ID, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'SOFIA'), current_date - 90, current_date - 61, 1, 1
  from T_YPOTHES where YP_ARC1 = 'Ε-301/2026';
insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE, CCC_ENDDATE, CCC_USER_INS, CCC_USER_UPD)
  select 0, YP_ID, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), current_date - 60, current_date - 21, 1, 1
  from T_YPOTHES where YP_ARC1 = 'Ε-301/2026';
insert into T_CROSSCASE_COLL (CCC_ID, CCC_CASE, CCC_USER, CCC_BEGDATE, CCC_ENDDATE, CCC_USER_INS, CCC_USER_UPD)
  select 0, YP_ID, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO'), current_date - 20, null, 1, 1
  from T_YPOTHES where YP_ARC1 = 'Ε-301/2026';
