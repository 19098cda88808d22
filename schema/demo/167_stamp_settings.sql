-- The office's stamp proposal keeps the row that the stamp settings edit.
update T_RT_SCRIPTS set RSCR_ID = 2001 where RSCR_ID = 4 and RSCR_CATEG = 2 and RSCR_CODE = '001';

-- The secretaries buy stamps and see the purchases; changing or deleting a
-- purchase is the lawyers' work.
update T_ROLE_SELECTIONS set RSE_I_UPDATE = 0, RSE_I_DELETE = 0
  where RSE_SEL_ID = 60 and RSE_ROLE_ID = (select ROLE_ID from T_ROLES where ROLE_NAME = 'Γραμματεία');
