var s: string;
    i: Integer;
begin
  s := 'x';
  for i := 1 to 40 do
    s := s + s;
end.
