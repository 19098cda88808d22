// div and mod by a positive divisor: the same whether both operands fit
// 32 bits or one does not, at the edges of both widths, and the same as
// the Variant operation gives.
procedure Check(a, b: Int64);
var v: Variant;
begin
  v := a;
  Print(IntToStr(a div b) + ' ' + IntToStr(a mod b) + ' ' + IntToStr(v div b) + ' ' + IntToStr(v mod b));
end;

var i, total: Integer;
begin
  Check(7, 2);
  Check(-7, 2);
  Check(2147483647, 10);
  Check(-2147483648, 10);
  Check(2147483648, 10);
  Check(-2147483649, 10);
  Check(10, 2147483647);
  Check(-10, 2147483648);
  Check(-2147483648, 2147483647);
  Check(-2147483648, 2147483648);
  Check(9223372036854775807, 1000003);
  Check(-9223372036854775807 - 1, 7);
  Check(5, 1);
  total := 0;
  for i := -5 to 5 do total := total * 10 + (i mod 3) + 3;
  Print(total);
  i := -2147483647 - 1;
  Print(IntToStr(i div 7) + ' ' + IntToStr(i mod 7));
end.
