// Double, Currency and Boolean value parameters and results of script
// routines, given Integer, Double and Currency arguments.
var i: Integer;
    d: Double;
    c: Currency;

function Cut(c: Currency; up: Boolean): Currency;
begin
  if up then Result := c * 1.00005 else Result := -c;
end;

function Mean(a: Double; b: Integer; c: Currency): Double;
begin
  Result := (a + b + c) / 3;
end;

function Above(x, limit: Double): Boolean;
begin
  Result := x > limit;
end;

begin
  i := 4; d := 0.1; c := 1 / 3;
  Print(Cut(10 / 3, True));
  Print(Cut(2.5, False));
  Print(Cut(i, i > 3));
  Print(Cut(c, Above(c, 0.3)) + 1);
  Print(Mean(i, i, i));
  Print(Mean(d, 1, c));
  Print(Mean(1e308, 0, 1e308 / 2));
  if Above(Mean(d, 2, c), 0.81) then Print('above') else Print('below');
  Print(Above(i, 3.9999) and not Above(d, d));
  d := 0;
  for i := 1 to 5 do d := d + Mean(i, i * 2, i / 4) * 2;
  Print(d);
end.
