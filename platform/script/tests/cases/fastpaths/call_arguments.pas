// Arguments stored straight into the called routine's slots: integer
// constants, variables and expressions cut to the parameter's width at
// every width, Double and Currency parameters given integers and Doubles,
// Boolean parameters given comparisons, beside Variant, text and var
// parameters; calls nested in arguments, and an argument that fails after
// others were passed, caught and called again.

function Widths(b: Byte; w: Word; s: SmallInt; i: Integer; c: Cardinal; big: Int64): string;
begin
  Result := IntToStr(b) + ' ' + IntToStr(w) + ' ' + IntToStr(s) + ' ' + IntToStr(i) + ' ' + IntToStr(c) + ' ' + IntToStr(big);
end;

function Reals(x: Double; m: Currency; up: Boolean): string;
begin
  if up then Result := FloatToStr(x) + ' ' + CurrToStr(m) + ' up'
  else Result := FloatToStr(x) + ' ' + CurrToStr(m) + ' down';
end;

function Mixed(a: Integer; v: Variant; const t: string; var total: Integer; x: Double): Integer;
begin
  total := total + a;
  Result := a + Length(t) + Trunc(x);
  if not VarIsNull(v) then Result := Result + 1000;
end;

function Twice(n: Integer): Integer;
begin
  Result := n * 2;
end;

function Divided(t: string; a, b: Integer): Integer;
begin
  Result := Length(t) + a;
end;

var n, total, zero: Integer;
    big: Int64;
    d: Double;
    i: Integer;
begin
  n := 300; big := 4294967297;
  Print(Widths(n, n * 300, n * 200, big, -1, big * big));
  Print(Widths(255, 65535, -32768, 2147483647, 4294967295, -9223372036854775807));
  n := -1;
  Print(Widths(n, n, n, n, n, n));
  Print(Widths(n + 257, n - 65535, n + 32769, n + 1, n + 1, n));
  Print(Reals(3, 2, n < 0));
  Print(Reals(n / 3, 1 / 3, n > 0));
  d := 2.5;
  Print(Reals(d * 2, d + 0.00005, d = 2.5));
  Print(Reals(n, 0.12345, (n mod 2 = 0) or (d > 1)));
  total := 10;
  Print(Mixed(5, Null, 'abc', total, 2.9));
  Print(Mixed(n, 'x', 'de' + 'f', total, -2.9));
  Print(total);
  Print(Twice(Twice(Twice(n + 4))));
  Print(Widths(Twice(200), Twice(n), Twice(-20000), Twice(1073741824), Twice(n), Twice(n)));
  zero := 0;
  for i := 1 to 3 do
    try
      Print(Divided('text', i, 10 div (i - 2)));
    except
      on E: EDivByZero do Print(E.ClassName + ': ' + E.Message);
    end;
  try
    Print(Divided('abc' + IntToStr(n), 1 div zero, 2));
  except
    on E: EDivByZero do Print(E.ClassName + ': ' + E.Message);
  end;
  Print(Divided('again', 1, 2));
end.
