// Arrays of Boolean, Integer, Int64, Double and Char: their defaults,
// stores with conversion and wrapping, sharing and copying, var arguments,
// open array parameters and the intrinsics.
var flags: array of Boolean;
    ints, alias: array of Integer;
    longs: array of Int64;
    reals: array of Double;
    money: array of Currency;
    chars: array of Char;
    fixed: array[5..8] of Double;
    grid: array[1..2, 1..3] of Integer;
    i: Integer;

procedure Swap(var a, b: Integer);
var t: Integer;
begin
  t := a; a := b; b := t;
end;

procedure Grow(var x: Double);
begin
  x := x * 10;
end;

function Sum(const items: array of Double): Double;
var k: Integer;
begin
  Result := 0;
  for k := Low(items) to High(items) do Result := Result + items[k];
end;

function Count(items: array of Boolean): Integer;
var k: Integer;
begin
  Result := 0;
  for k := 0 to High(items) do
    if items[k] then Inc(Result);
  items[0] := not items[0];
end;

begin
  SetLength(flags, 4); SetLength(ints, 3); SetLength(longs, 2);
  SetLength(reals, 3); SetLength(chars, 2); SetLength(money, 2);
  Print(flags[3]); Print(ints[2]); Print(longs[1]); Print(reals[0]); Print(Ord(chars[1])); Print(money[1]);
  flags[1] := True; flags[2] := 1 > 0;
  Print(Count(flags));
  Print(flags[0]);
  ints[0] := 2147483647; ints[0] := ints[0] + 1;
  Print(ints[0]);
  longs[0] := 2147483647; longs[0] := longs[0] + 1;
  Print(longs[0]);
  reals[1] := 3; reals[2] := 7 / 2;
  Print(reals[1] + reals[2]);
  Print(Sum(reals));
  Print(Sum(fixed));
  money[0] := 10 / 3;
  Print(money[0]);
  chars[0] := 'x'; chars[1] := Chr(955);
  Print(chars[0] + chars[1]);
  Print(chars[1] = 'λ');
  ints[1] := 5; ints[2] := 9;
  Swap(ints[1], ints[2]);
  Print(IntToStr(ints[1]) + ' ' + IntToStr(ints[2]));
  Grow(reals[2]);
  Print(reals[2]);
  Inc(ints[1]); Dec(ints[2], 4); Inc(longs[1], 5);
  Print(IntToStr(ints[1]) + ' ' + IntToStr(ints[2]) + ' ' + IntToStr(longs[1]));
  alias := ints;
  alias[0] := 42;
  Print(ints[0]);
  SetLength(alias, 5);
  alias[1] := -1;
  Print(IntToStr(ints[1]) + ' ' + IntToStr(Length(alias)) + ' ' + IntToStr(alias[4]));
  alias := Copy(ints, 1, 2);
  Print(IntToStr(Length(alias)) + ' ' + IntToStr(alias[0]));
  for i := 5 to 8 do fixed[i] := i / 2;
  Print(fixed[8]);
  Print(Low(fixed)); Print(High(fixed));
  for i := 1 to 3 do grid[2, i] := i * i;
  Print(grid[2, 3] + grid[1, 3]);
  ints := [4, 5, 6];
  Print(ints[2]);
  reals := [1, 2.5];
  Print(reals[0] + reals[1]);
  SetLength(reals, 0);
  Print(Length(reals));
  Print(Assigned(reals));
end.
