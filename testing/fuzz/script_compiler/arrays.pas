type TNames = array of string;
var fixed: array[1..3] of Integer;
    copyOf: array[1..3] of Integer;
    grid: array[0..1, 0..2] of Integer;
    dyn, alias: array of Integer;
    names: TNames;
    i, j, sum: Integer;

function Total(const Items: array of Integer): Integer;
var k: Integer;
begin
  Result := 0;
  for k := Low(Items) to High(Items) do Result := Result + Items[k];
end;

function FirstOf(Items: array of Integer): Integer;
begin
  Result := Items[0];
  Items[0] := -1; // the caller's array stays as it was
end;

procedure Fill(var Items: TNames; Count: Integer);
var k: Integer;
begin
  SetLength(Items, Count);
  for k := 0 to Count - 1 do Items[k] := 'n' + IntToStr(k);
end;

begin
  for i := 1 to 3 do fixed[i] := i * i;
  copyOf := fixed;
  copyOf[1] := 100;
  Print(fixed[1]);
  Print(Low(fixed));
  Print(High(fixed));
  for i := 0 to 1 do
    for j := 0 to 2 do
      grid[i, j] := i * 10 + j;
  Print(grid[1][2]);
  SetLength(dyn, 4);
  Print(Length(dyn));
  for i := 0 to High(dyn) do dyn[i] := i + 1;
  alias := dyn;
  alias[0] := 42;
  Print(dyn[0]);
  SetLength(alias, 2);
  alias[1] := 7;
  Print(dyn[1]);
  Print(Length(alias));
  Print(Total(dyn));
  Print(Total([1, 2, 3, 4, 5]));
  Print(Total(fixed));
  Print(FirstOf(fixed));
  Print(FirstOf(dyn));
  Print(dyn[0]);
  Fill(names, 3);
  Print(names[2]);
  Print(Length(names));
  Inc(dyn[3], 10);
  Print(dyn[3]);
  sum := 0;
  for i := 1 to 3 do sum := sum + fixed[i];
  Print(sum);
end.
