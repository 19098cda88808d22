-- Accounts that programs log in with (the telephony service) are users
-- too, yet nobody hands them a case: the pickers of handlers leave them out.
-- The users of an earlier build hold no mark, and none of them is such an
-- account.
alter table T_USERS add USR_SERVICE char(1) default '-';

create or alter view V_USERS_SHARED as
  select USR_ID, USR_NAME, USR_UNAME, USR_ROLE, USR_GROUP, USR_SEX, USR_LAWYER, USR_ACT, USR_CONNECT, USR_DIAKR,
         USR_EMAIL, USR_TELCODE, USR_ADDR1, USR_CITY1, USR_ZIP1, USR_TEL1, USR_MOBILE, USR_AM, USR_FNAME, USR_LNAME,
         USR_LGACC, USR_MEMO, USR_USRSTR1, USR_USRSTR2, USR_USRSTR3, USR_USRSTR4, USR_USRSTR5,
         USR_USRNUM1, USR_USRNUM2, USR_USRNUM3, USR_USRNUM4, USR_USRNUM5, USR_USRNUM6, USR_USRNUM7, USR_USRNUM8,
         USR_USRNUM9, USR_USRCAT1, USR_USRCAT2, USR_USRCAT3, USR_USRCAT4,
         USR_USER_INS, USR_USER_UPD, USR_WHEN_INS, USR_WHEN_UPD, USR_SERVICE
  from T_USERS;
