// v := a op b into a Double variable, the store doing the operation
// itself: every operator with variables, constants and expressions on
// either side, Integer, Int64, Currency and Double operands, the division
// of two integers, division by zero caught, overflow to infinity, and the
// same stores into a routine's locals in a loop.
var d, e, f: Double;
    i, j: Integer;
    big: Int64;
    c: Currency;

function Orbit(cr, ci: Double): Integer;
var zr, zi, t: Double;
begin
  zr := 0; zi := 0; Result := 0;
  while (Result < 50) and (zr * zr + zi * zi <= 4.0) do begin
    t := zr * zr - zi * zi + cr;
    zi := 2.0 * zr * zi + ci;
    zr := t;
    Result := Result + 1;
  end;
end;

function Quotient(a, b: Double): string;
var q: Double;
begin
  try
    q := a / b;
    Result := FloatToStr(q);
  except
    on E: Exception do Result := E.ClassName + ': ' + E.Message;
  end;
end;

begin
  d := 2.5; e := 0.1; i := 7; j := 2; big := 9007199254740993; c := 1.2345;
  f := d + e; Print(f);
  f := d - e; Print(f);
  f := d * e; Print(f);
  f := d / e; Print(f);
  f := d + 1; Print(f);
  f := 1 - d; Print(f);
  f := i * d; Print(f);
  f := d / i; Print(f);
  f := i / j; Print(f);
  f := j / i; Print(f);
  f := i + 0.5; Print(f);
  f := big + 0.0; Print(f);
  f := big / 3; Print(f);
  f := c * 3; Print(f);
  f := c + d; Print(f);
  f := (d + e) * (d - e); Print(f);
  f := d * (i + j); Print(f);
  f := (i - j) / (d * 2); Print(f);
  f := f + f; Print(f);
  d := d * d; Print(d);
  e := 1e308; f := e * 10; Print(f);
  f := -e * 10; Print(f);
  f := e + e; Print(f);
  Print(Quotient(1, 0));
  Print(Quotient(0, 0));
  Print(Quotient(-1.5, 0.0));
  Print(Quotient(7, 2));
  j := 0;
  try
    f := i / j;
    Print(f);
  except
    on E: Exception do Print(E.ClassName + ': ' + E.Message);
  end;
  Print(Orbit(0, 0));
  Print(Orbit(1, 1));
  Print(Orbit(-0.75, 0.1));
  Print(Orbit(0.3, 0.5));
end.
