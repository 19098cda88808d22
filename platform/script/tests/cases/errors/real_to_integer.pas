var i: Integer;
begin
  i := 10 / 2;
end.
