procedure P(a: Integer; b: string);
begin
end;
begin
  P(1);
end.
