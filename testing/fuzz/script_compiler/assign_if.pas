program AssignIf;
var
  a, b: Integer;
  s: string;
begin
  a := 3;
  b := a * 2 + 1;
  if b > 6 then
    Print('big ' + IntToStr(b))
  else
    Print('small');
  if (a = 3) and not (b < 0) then Print('both');
  s := 'x';
  if s <> 'x' then Print('never') else if s = 'x' then Print('else-if');
end.
