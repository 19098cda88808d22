-- The rights of the two demo roles, one row for each selection of the
-- catalogue (the roles came after it, so they have none yet).
-- The lawyers: every right on the tables and help tables but the roles and
-- the users, which they only see; every function, the fees shown in full;
-- no record limits and no access restriction.
-- The secretaries: the persons, cases and actions with their details, the
-- registers of places, the series of actions, the stamps and the composed
-- court documents without deleting (the document types they only see); of
-- the ledger only the chart of accounts, seen only; nothing of the roles or
-- the users; everything else seen only. The diary, the actions' files,
-- instant messages and the action card's limited stamps, the actions' mass
-- change, the list exports and prints; fees hidden; at most 2000 cases on the
-- office's network and 500 over a remote connection.
insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE)
  select 0, ROLE_ID, SEL_ID,
         case when SEL_TYPE in ('T', 'S') then 1
              when SEL_ID = 100003 then 10
              when SEL_TYPE = 'F' then 1
              else 0 end,
         iif(SEL_TYPE in ('T', 'S') and SEL_ID not in (17, 18), 1, 0),
         iif(SEL_TYPE in ('T', 'S') and SEL_ID not in (17, 18), 1, 0),
         iif(SEL_TYPE in ('T', 'S') and SEL_ID not in (17, 18), 1, 0)
  from T_ROLES cross join T_SELECTIONS where ROLE_NAME = 'Δικηγόροι';

insert into T_ROLE_SELECTIONS (RSE_ID, RSE_ROLE_ID, RSE_SEL_ID, RSE_I_QUERY, RSE_I_INSERT, RSE_I_UPDATE, RSE_I_DELETE)
  select 0, ROLE_ID, SEL_ID,
         case when SEL_ID in (17, 18, 26, 29) then 0
              when SEL_TYPE in ('T', 'S') then 1
              when SEL_ID in (100008, 100012, 100013, 100019, 100025, 100040, 100041) then 1
              when SEL_ID = 120001 then 2000
              else 0 end,
         case when SEL_ID in (1, 2, 3, 4, 5, 6, 7, 9, 24, 25, 34, 36, 39, 44, 50, 51, 52, 53, 59, 60) then 1
              when SEL_ID = 120001 then 500
              else 0 end,
         iif(SEL_ID in (1, 2, 3, 4, 5, 6, 7, 9, 24, 25, 34, 36, 39, 44, 50, 51, 52, 53, 59, 60), 1, 0),
         0
  from T_ROLES cross join T_SELECTIONS where ROLE_NAME = 'Γραμματεία';
