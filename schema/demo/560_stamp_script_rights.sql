-- The lawyers, and the trainees who work with their rights, keep the script
-- that proposes an action's stamps: they insert and update the office's
-- scripts.
update T_ROLE_SELECTIONS set RSE_I_INSERT = 1, RSE_I_UPDATE = 1
  where RSE_SEL_ID = 100042
    and RSE_ROLE_ID in (select ROLE_ID from T_ROLES where ROLE_NAME in ('Δικηγόροι', 'Ασκούμενοι'));
