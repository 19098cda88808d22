procedure P(var a: Integer);
begin
end;
begin
  P(3);
end.
