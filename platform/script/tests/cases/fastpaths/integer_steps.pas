// v := a + b and v := a - b into an integer variable, the operands
// variables or constants: wrapped to the variable's width as the general
// store wraps, in globals and locals, in loops and from wider operands.
var b: Byte;
    w: Word;
    s: SmallInt;
    i: Integer;
    c: Cardinal;
    big: Int64;
    k, n: Integer;

function Local(n: Integer): Integer;
var x, y: Integer;
begin
  y := 3;
  x := n - y;
  x := 10 - x;
  y := x + x;
  Result := y;
end;

begin
  b := 250; b := b + 10; Print(b);
  b := 3; b := b - 5; Print(b);
  w := 65535; w := w + 1; Print(w);
  s := 32767; s := s + 1; Print(s);
  i := 2147483647; i := i + 1; Print(i);
  i := -2147483647; i := i - 2; Print(i);
  c := 0; c := c - 1; Print(c);
  big := 9223372036854775807; big := big + 1; Print(big);
  big := 4294967296; i := big + 5; Print(i);
  big := big - i; Print(big);
  k := 5; n := 7; k := n - k; Print(k);
  Print(Local(20));
  k := 0; n := 0;
  while k < 10 do begin k := k + 1; n := n + k; end;
  Print(n);
end.
