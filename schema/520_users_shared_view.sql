-- What every user reads of the users: all that the help tables of each
-- workstation load at its start and the documents print (names, the
-- lawyers' registry numbers and addresses, the telephony extensions, the
-- ledger accounts), but not what each user is kept from seeing (his field
-- and action-type restrictions): the users' rows themselves only the right
-- on "Χρήστες" reads. Each user reads his own row whole, through
-- V_OWN_USER, as his rights are loaded at every login.
create view V_USERS_SHARED as
  select USR_ID, USR_NAME, USR_UNAME, USR_ROLE, USR_GROUP, USR_SEX, USR_LAWYER, USR_ACT, USR_CONNECT, USR_DIAKR,
         USR_EMAIL, USR_TELCODE, USR_ADDR1, USR_CITY1, USR_ZIP1, USR_TEL1, USR_MOBILE, USR_AM, USR_FNAME, USR_LNAME,
         USR_LGACC, USR_MEMO, USR_USRSTR1, USR_USRSTR2, USR_USRSTR3, USR_USRSTR4, USR_USRSTR5,
         USR_USRNUM1, USR_USRNUM2, USR_USRNUM3, USR_USRNUM4, USR_USRNUM5, USR_USRNUM6, USR_USRNUM7, USR_USRNUM8,
         USR_USRNUM9, USR_USRCAT1, USR_USRCAT2, USR_USRCAT3, USR_USRCAT4,
         USR_USER_INS, USR_USER_UPD, USR_WHEN_INS, USR_WHEN_UPD
  from T_USERS;

-- A client's statements run under the SQL role TAVRION_U<user id>.
create view V_OWN_USER as
  select * from T_USERS
  where current_role starting with 'TAVRION_U'
    and USR_ID = cast(substring(current_role from 10) as integer);

grant select on T_USERS to view V_USERS_SHARED;
grant select on T_USERS to view V_OWN_USER;

insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('V_USERS_SHARED', 0, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('V_OWN_USER', 0, 'S');
update T_TABLE_RIGHTS set TRG_EVERYONE = '' where TRG_TABLE = 'T_USERS';

-- The case card's persons name the users among them for everyone.
grant select on T_USERS to procedure VPR_CROSSYP_FULL_BY_YPOTH;
