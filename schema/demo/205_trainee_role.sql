-- The trainees: the lawyers' rights without deleting, fees shown only in part
-- (100003 at 3), two functions of the lawyers off (100001, 100006); no
-- economic actions (type 41), case progress (type 1) changed only by its
-- author within two days and never deleted; the case code shown but not
-- edited, the start date and internal notes shown and edited, and the case
-- value (user field 10201) shown but not edited.
insert into T_ROLES (ROLE_ID, ROLE_NAME, ROLE_UNAME, ROLE_DESCR, ROLE_RESTRICTED, ROLE_DEFFLDS_RESTRICTED,
                     ROLE_ENTYPES_RESTRICTED, ROLE_USER_INS, ROLE_USER_UPD)
  values (gen_id(GEN_ROL_ID, 1), 'Ασκούμενοι', 'ΑΣΚΟΥΜΕΝΟΙ', 'Ασκούμενοι δικηγόροι: χωρίς διαγραφές και αμοιβές',
          '10201|1|0|0',
          'CASE|YP_KOD|1|0' || ascii_char(10) || 'CASE|YP_BEGDATE|1|1' || ascii_char(10) || 'CUST|SY_INTERNMEMO|1|1',
          '41|-1@|-1@0|-1@0|' || ascii_char(10) || '1|0@|2@1|-1@0|', 1, 1);

insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE)
  select 0, t.ROLE_ID, l.RSE_SEL_ID,
         case when l.RSE_SEL_ID = 100003 then 3
              when l.RSE_SEL_ID in (100001, 100006) then 0
              else l.RSE_I_QUERY end,
         l.RSE_I_INSERT, l.RSE_I_UPDATE, 0
  from T_ROLE_SELECTIONS l cross join T_ROLES t
  where l.RSE_ROLE_ID = 11 and t.ROLE_NAME = 'Ασκούμενοι';
