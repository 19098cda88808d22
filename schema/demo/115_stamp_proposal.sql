-- The office's proposal of an action's stamps, which the stamps window runs
-- on the amount the user gives: one advance-collection note per started
-- 1,000 euros and one bar-association stamp.
insert into T_RT_SCRIPTS (RSCR_ID, RSCR_CATEG, RSCR_CODE, RSCR_DESCR, RSCR_LANG, RSCR_MEMO) values (4, 2, '001', 'Πρόταση ενσήμων ενέργειας', 1,
'{ Πρόταση ενσήμων: ένα «Γραμμάτιο προείσπραξης» ανά αρχόμενες 1.000 € του ποσού }
{ και ένα «Ένσημο Δ.Σ.Α.». Το ποσό είναι το BASE_VAL, το είδος ενέργειας το EN_CATEG. }
var
  Notes: integer;
begin
  Notes := Trunc(BASE_VAL / 1000);
  if Notes * 1000 < BASE_VAL then
    Notes := Notes + 1;
  if Notes > 0 then
    Append_By_EnshTy_ID(1, Notes);
  Append_By_EnshTy_ID(2, 1);
end.');
