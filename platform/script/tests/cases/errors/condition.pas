var i: Integer;
begin
  if i then Print(1);
end.
