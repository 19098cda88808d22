-- The office's stamp proposal keeps the row that the stamp settings edit.
update T_RT_SCRIPTS set RSCR_ID = 2001 where RSCR_ID = 4 and RSCR_CATEG = 2 and RSCR_CODE = '001';
