var a: array[1..3] of Integer;
    i: Integer;
begin
  for i := 1 to 3 do a[i] := i;
  i := 4;
  Print(a[2]);
  a[i] := 5;
end.
