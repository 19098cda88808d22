-- Rights rows left behind by deleted roles and users, which the keys of the
-- next step refuse (removed in a step of their own: the keys are checked
-- against the rows as they stood before this step's changes).
delete from T_ROLE_SELECTIONS where not exists (select 1 from T_ROLES where ROLE_ID = T_ROLE_SELECTIONS.RSE_ROLE_ID);
delete from T_USER_SELECTIONS where not exists (select 1 from T_USERS where USR_ID = T_USER_SELECTIONS.USE_USER_ID);
