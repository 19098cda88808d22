-- The demo periods: 2025 closed in dates but still open for late postings,
-- 2026 current with no end. New periods take IDs after them.
update T_LGPERIODS set LGP_EDESCR = 'Year 2025', LGP_BEGDATE = '2025-01-01', LGP_ENDDATE = '2025-12-31', LGP_LOCKED = '-' where LGP_ID = 1;
update T_LGPERIODS set LGP_EDESCR = 'Year 2026', LGP_BEGDATE = '2026-01-01', LGP_ENDDATE = null, LGP_LOCKED = '-' where LGP_ID = 2;
set generator GEN_LGP_ID to 2;

-- The lawyers open, lock and rename periods and write ledger documents; the
-- secretaries see the periods and record customers' payments, whose ledger
-- documents they write without seeing the ledger's lists.
update T_ROLE_SELECTIONS set RSE_I_QUERY = 1, RSE_I_INSERT = 1, RSE_I_UPDATE = 1, RSE_I_DELETE = 0
  where RSE_SEL_ID = 29 and RSE_ROLE_ID = (select ROLE_ID from T_ROLES where ROLE_NAME = 'Δικηγόροι');
update T_ROLE_SELECTIONS set RSE_I_QUERY = 1, RSE_I_INSERT = 1, RSE_I_UPDATE = 1, RSE_I_DELETE = 1
  where RSE_SEL_ID = 26 and RSE_ROLE_ID = (select ROLE_ID from T_ROLES where ROLE_NAME = 'Δικηγόροι');
update T_ROLE_SELECTIONS set RSE_I_QUERY = 1, RSE_I_INSERT = 0, RSE_I_UPDATE = 0, RSE_I_DELETE = 0
  where RSE_SEL_ID = 29 and RSE_ROLE_ID = (select ROLE_ID from T_ROLES where ROLE_NAME = 'Γραμματεία');
update T_ROLE_SELECTIONS set RSE_I_QUERY = 0, RSE_I_INSERT = 1, RSE_I_UPDATE = 1, RSE_I_DELETE = 0
  where RSE_SEL_ID = 26 and RSE_ROLE_ID = (select ROLE_ID from T_ROLES where ROLE_NAME = 'Γραμματεία');
