-- The case card's form script, so that the stored-scripts card lists it
-- beside the office's other rows.
insert into T_RT_SCRIPTS (RSCR_ID, RSCR_CATEG, RSCR_CODE, RSCR_DESCR, RSCR_LANG, RSCR_MEMO) values (100300, 100300, 'DEFAULT', 'Σενάριο καρτέλας υπόθεσης', 1,
'{ Σενάριο της καρτέλας υπόθεσης: τρέχει κάθε φορά που ανοίγει μια υπόθεση. }
{ Το γραφείο προσθέτει εδώ τους δικούς του ελέγχους· προς το παρόν δεν αλλάζει τίποτα. }
begin
end.');
