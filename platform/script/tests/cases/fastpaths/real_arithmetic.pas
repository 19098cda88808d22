// Double and Currency arithmetic and comparisons, with Integer and Int64
// operands on either side, as stored in each kind of variable.
var d, e: Double;
    c, k: Currency;
    i: Integer;
    big: Int64;
    v: Variant;
    t: TDateTime;

function Half(x: Double): Double;
begin
  Result := x / 2;
end;

procedure Scale(var x: Double; by: Integer);
begin
  x := x * by;
end;

begin
  i := 7; d := 2.5; big := 9007199254740993;
  Print(i + d);
  Print(d - i);
  Print(i * d);
  Print(i / 2);
  Print(d / i);
  Print(i / d);
  Print(-d + 1);
  Print(big + 0.0);
  Print(big * 1.0 = big);
  Print(1 / 3 + 1 / 3 + 1 / 3 = 1);
  Print(0.1 + 0.2 = 0.3);
  Print(i > d);
  Print(i < d);
  Print(d <= 2.5);
  Print(d >= 2.5000001);
  Print(d = 2.5);
  Print(d <> i);
  Print(3 = 3.0);
  e := i;
  Print(e);
  e := i * 2 + d;
  Print(e);
  e := Half(i) + Half(d) * 2;
  Print(e);
  Scale(e, 3);
  Print(e);
  c := 10 / 3;
  Print(c);
  k := c * 3;
  Print(k);
  Print(c * 3);
  k := c + 0.00004;
  Print(k);
  k := c * c;
  Print(k);
  Print(c > 3.3333);
  Print(c = 3.3333);
  c := i;
  Print(c + d);
  v := d;
  Print(v * i);
  v := '1,5';
  Print(v + d);
  t := 2;
  Print(t + d);
  Print(t - 1.5);
  Print(t * d);
  e := 0;
  for i := 1 to 10 do e := e + i / 4;
  Print(e);
  e := 1;
  while e < 1000 do e := e * 1.5;
  Print(e);
end.
