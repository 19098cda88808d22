var zero: Integer;

function Down(n: Integer): Integer;
begin
  if n = 0 then
    Result := 10 div zero
  else
    Result := Down(n - 1) + 1;
end;

begin
  zero := 0;
  try
    Print(Down(50));
  except
    on E: EDivByZero do Print(E.ClassName + ': ' + E.Message);
  end;
  Print(Down(50));
end.
