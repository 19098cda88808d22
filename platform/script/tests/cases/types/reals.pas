var d: Double;
    c: Currency;
    e: Extended;
begin
  d := 7 / 2;
  Print(d);
  d := 1 / 3;
  Print(FloatToStr(d));
  Print(0.1 + 0.2);
  c := 10 / 3;
  Print(c);
  e := 1e20;
  Print(e);
  Print(1.5e-7);
  Print(Trunc(-3.7));
  Print(Round(2.5));
  Print(Round(3.5));
  Print(Int(3.9));
  Print(Frac(3.25));
  Print(Sqrt(16));
  Print(Sqr(3));
  Print(Sqr(1.5));
  Print(Power(2, 10));
  d := 3;
  Print(d * 2);
  Print(StrToFloat('1234,5') * 2);
end.
