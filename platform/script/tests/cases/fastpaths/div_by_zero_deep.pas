var zero: Integer;

function Down(n: Integer): Integer;
begin
  if n = 0 then
    Result := 10 div zero
  else
    Result := Down(n - 1) + 1;
end;

function DownMod(n: Integer): Integer;
var x: Integer;
begin
  x := n;
  if n > 0 then
    x := DownMod(n - 1)
  else
    x := x mod zero;
  Result := x;
end;

begin
  zero := 0;
  try
    Print(Down(50));
  except
    on E: EDivByZero do Print(E.ClassName + ': ' + E.Message);
  end;
  try
    Print(DownMod(50));
  except
    on E: EDivByZero do Print(E.ClassName + ': ' + E.Message);
  end;
  Print(Down(50));
end.
