// v := a * b, a div b and a mod b into an integer variable, the store
// doing the operation itself: wrapped to the variable's width at every
// width, the operands variables, constants or expressions, negative
// operands and divisors, the one quotient that overflows, divisors beyond
// 32 bits, Boolean operands through Ord, and a division by zero that the
// script catches.
var b: Byte;
    w: Word;
    s: SmallInt;
    i, j, k: Integer;
    c: Cardinal;
    big, huge: Int64;
    flag: Boolean;

function Accumulate(n: Integer): Integer;
var t, x: Integer;
begin
  t := 0;
  for x := 1 to n do t := (t + x * x) mod 1000003;
  Result := t;
end;

function SafeMod(a, d: Integer): string;
var r: Integer;
begin
  try
    r := a mod d;
    Result := IntToStr(r);
  except
    on E: EDivByZero do Result := E.ClassName + ': ' + E.Message;
  end;
end;

begin
  i := 20; b := i * 13; Print(b);
  b := 200; b := b * 2; Print(b);
  w := 300; w := w * w; Print(w);
  s := 200; s := s * 200; Print(s);
  s := -200; s := s * 200; Print(s);
  i := 65536; i := i * i; Print(i);
  i := 65535; i := i * 65537; Print(i);
  i := 46341; i := i * i; Print(i);
  c := 65536; c := c * c; Print(c);
  c := 4294967295; c := c * 2; Print(c);
  big := 4294967296; big := big * big; Print(big);
  big := 3037000500; big := big * big; Print(big);
  big := 9223372036854775807; i := big * 3; Print(i);
  // expressions as operands
  i := 7; j := 3; k := (i + j) * (i - j); Print(k);
  k := (i * 1000000) * (j * 1000); Print(k);
  k := i * (j + 2147483647); Print(k);
  // div and mod with every sign, and the width of the result
  i := 17; j := 5;
  k := i div j; Print(k); k := i mod j; Print(k);
  i := -17;
  k := i div j; Print(k); k := i mod j; Print(k);
  j := -5;
  k := i div j; Print(k); k := i mod j; Print(k);
  i := 17;
  k := i div j; Print(k); k := i mod j; Print(k);
  k := i div 1; Print(k); k := i mod 1; Print(k);
  k := i div -1; Print(k); k := i mod -1; Print(k);
  i := -2147483648; k := i div -1; Print(k); k := i mod -1; Print(k);
  big := -9223372036854775807; big := big - 1; huge := big div -1; Print(huge); huge := big mod -1; Print(huge);
  huge := big div 7; Print(huge); huge := big mod 7; Print(huge);
  big := 1000000000000; huge := big div 4294967296; Print(huge); huge := big mod 4294967296; Print(huge);
  huge := 4294967297; big := 12345678901234; huge := big mod huge; Print(huge);
  b := 255; i := 7; b := b div i; Print(b); b := 250; b := b mod i; Print(b);
  w := 65535; w := w div 2; Print(w);
  s := -32768; s := s div -1; Print(s);
  c := 4294967295; c := c div 3; Print(c); c := 4294967295; c := c mod 10; Print(c);
  i := -7; c := i mod 4; Print(c);
  i := -2147483648; k := i mod 1000003; Print(k);
  big := 10000000000; i := big mod 1000003; Print(i); i := big div 3; Print(i);
  // Boolean operands through Ord
  flag := True; k := Ord(flag) * 5; Print(k); flag := False; k := 10 div (Ord(flag) + 1); Print(k);
  // in a loop of a routine, and a division by zero caught and reported
  Print(Accumulate(100000));
  Print(SafeMod(17, 5));
  Print(SafeMod(17, 0));
  j := 0;
  try
    k := i div j;
    Print(k);
  except
    on E: EDivByZero do Print(E.ClassName + ': ' + E.Message);
  end;
end.
