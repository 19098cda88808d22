function F(a: Integer): Integer;
begin
  Result := a;
end;
begin
  Print(F(1, 2));
end.
