var b: Byte;
    w: SmallInt;
    i: Integer;
    big: Int64;
    k: Integer;

function ByteOf(n: Integer): Byte;
begin
  Result := n * 3;
end;

function SmallOf(n: Integer): SmallInt;
begin
  Result := n * 1000;
end;

function IntOf(n: Int64): Integer;
begin
  Result := n * 1000000;
end;

function BigOf(n: Int64): Int64;
begin
  Result := n * 1000000000;
end;

begin
  b := 0;
  w := 0;
  i := 0;
  big := 0;
  for k := 1 to 100 do
  begin
    b := b + 7;
    w := w + 1000;
    i := i + 100000000;
    big := big + 100000000000000000;
  end;
  Print(b);
  Print(w);
  Print(i);
  Print(big);
  Print(ByteOf(100));
  Print(SmallOf(40));
  Print(IntOf(3000));
  Print(BigOf(10000000000));
  Print(ByteOf(100) + 1);
  Print(SmallOf(40) - 1);
  Print(IntOf(3000) + IntOf(3000));
  k := ByteOf(200) + SmallOf(33);
  Print(k);
end.
