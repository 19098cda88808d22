// Division by zero and overflow of Double and Currency expressions: the
// first raises, the second goes to infinity.
var d, zero, huge: Double;
    c: Currency;
    i, izero: Integer;

procedure Attempt(n: Integer);
begin
  try
    case n of
      1: d := 1.5 / zero;
      2: d := 1 / zero;
      3: d := i / izero;
      4: d := zero / zero;
      5: d := 3 / 0.0;
      6: c := c / zero;
      7: d := -2.5 / izero;
    end;
    Print('no error ' + IntToStr(n));
  except
    on E: Exception do Print(IntToStr(n) + ' ' + E.ClassName + ': ' + E.Message);
  end;
end;

begin
  zero := 0; izero := 0; i := 4; c := 2;
  for i := 1 to 7 do Attempt(i);
  huge := 1e308;
  d := huge * 10;
  Print(d);
  Print(d > huge);
  Print(-d < -huge);
  Print(d = d * 2);
  d := -huge * huge;
  Print(d);
  Print(d + huge * 10);
  d := huge + huge;
  Print(d / 2 > huge);
  d := 1e-308 / 1e10;
  Print(d > 0);
  d := 1e-308 / 1e300;
  Print(d);
end.
