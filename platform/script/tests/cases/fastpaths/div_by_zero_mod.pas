var zero: Integer;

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
    Print(DownMod(50));
  except
    on E: EDivByZero do Print(E.ClassName + ': ' + E.Message);
  end;
  Print(DownMod(50));
end.
