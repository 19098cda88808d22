-- Two trainees: Maria, who logs in with the demo password, and Nikos, who
-- has left (inactive, not connecting). The extensions of the three first
-- users, the lawyers' registration numbers, and two user fields of users
-- filled for the lawyers.
insert into T_USERS (USR_ID, USR_NAME, USR_UNAME, USR_ROLE, USR_DIAKR, USR_LAWYER, USR_ACT, USR_CONNECT, USR_SEX,
                     USR_FNAME, USR_LNAME, USR_USER_INS, USR_USER_UPD)
  select gen_id(GEN_USER_ID, 1), 'Μαρία Κωνσταντίνου', 'ΜΑΡΙΑ ΚΩΝΣΤΑΝΤΙΝΟΥ', ROLE_ID, 'maria', '-', '+', '+', 2,
         'Μαρία', 'Κωνσταντίνου', 1, 1
  from T_ROLES where ROLE_NAME = 'Ασκούμενοι';
insert into T_USERS (USR_ID, USR_NAME, USR_UNAME, USR_ROLE, USR_DIAKR, USR_LAWYER, USR_ACT, USR_CONNECT, USR_SEX,
                     USR_FNAME, USR_LNAME, USR_USER_INS, USR_USER_UPD)
  select gen_id(GEN_USER_ID, 1), 'Νίκος Παπαδάκης', 'ΝΙΚΟΣ ΠΑΠΑΔΑΚΗΣ', ROLE_ID, 'NIKOS', '-', '-', '-', 1,
         'Νίκος', 'Παπαδάκης', 1, 1
  from T_ROLES where ROLE_NAME = 'Ασκούμενοι';

update T_USERS set USR_TELCODE = '101', USR_AM = '24517' where USR_DIAKR = 'demo';
update T_USERS set USR_TELCODE = '102', USR_AM = '31882' where USR_DIAKR = 'giorgos';
update T_USERS set USR_TELCODE = '110' where USR_DIAKR = 'sofia';

insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) values (11001, 'USR_USRSTR1', '+', 'Α.Δ.Τ.', 0, 0);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED) values (11201, 'USR_USRNUM1', '+', 'Ωριαία χρέωση', 0, 0);
update T_USERS set USR_USRSTR1 = 'ΑΚ 482193', USR_USRNUM1 = 120 where USR_DIAKR = 'demo';
update T_USERS set USR_USRSTR1 = 'ΑΒ 917305', USR_USRNUM1 = 90 where USR_DIAKR = 'giorgos';
update T_USERS set USR_GROUP = (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '020000000000')
  where upper(USR_DIAKR) in ('MARIA', 'NIKOS');

-- Maria's own rights beside her role's: she deletes contacts, which the
-- trainees may not, and reaches only the contacts she entered; her court
-- filings (type 1002) she alone changes, within a day, and never deletes.
insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY, USE_I_INSERT, USE_I_UPDATE, USE_I_DELETE)
  select 0, u.USR_ID, r.RSE_SEL_ID, r.RSE_I_QUERY, r.RSE_I_INSERT, r.RSE_I_UPDATE, 1
  from T_USERS u join T_ROLE_SELECTIONS r on r.RSE_ROLE_ID = u.USR_ROLE
  where u.USR_DIAKR = 'maria' and r.RSE_SEL_ID = 7;
insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY, USE_I_INSERT, USE_I_UPDATE, USE_I_DELETE)
  select 0, USR_ID, 150109, 4, 0, 0, 0 from T_USERS where USR_DIAKR = 'maria';
update T_USERS set USR_ENTYPES_RESTRICTED = '1002|0@|1@1|-1@0|' where USR_DIAKR = 'maria';
