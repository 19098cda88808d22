var a: array of Integer;
begin
  SetLength(a, 1000);
  Print(Length(a));
  SetLength(a, 100000000);
end.
