var i: Integer;
begin
  if i is TObject then i := 1;
end.
