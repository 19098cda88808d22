var i, total: Integer;
    c: Char;
    s: string;
begin
  total := 0;
  for i := 1 to 10 do total := total + i;
  Print(total);
  for i := 3 downto 1 do Print(i);
  for i := 5 to 1 do Print('never');
  i := 0;
  while i < 100 do
  begin
    Inc(i, 7);
    if i mod 2 = 0 then continue;
    if i > 40 then break;
  end;
  Print(i);
  repeat
    Dec(i, 10);
  until i < 0;
  Print(i);
  s := '';
  for c := 'a' to 'e' do s := s + c;
  Print(s);
end.
