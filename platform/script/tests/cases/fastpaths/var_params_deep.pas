var a: array[1..3] of Integer;
    g: Integer;
    d: Double;
    v: Variant;

procedure Bump(var target: Integer; n: Integer);
begin
  if n = 0 then
    Exit;
  target := target + n;
  Bump(target, n - 1);
  target := target * 2;
end;

function Twice(n: Integer): Integer;
begin
  Result := n * 2;
end;

begin
  a[2] := 1;
  Bump(a[2], 3);
  Print(a[2]);
  g := 5;
  Bump(g, 4);
  Print(g);
  Print(a[1] + a[3]);
  d := Twice(3) / 4 + 0.5;
  Print(d);
  d := 1.5 * Twice(2) + Twice(1);
  Print(d);
  v := Twice(5);
  v := v + 0.5;
  Print(v);
  v := Twice(2);
  v := v * Twice(3);
  Print(v);
  v := Twice(4) + v;
  Print(v);
  Print(Twice(3) = 6);
  Print(Twice(Twice(2)) div 3);
end.
