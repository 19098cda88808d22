var s, t: string;
    i: Integer;

function Piece(n: Integer): string;
begin
  Result := IntToStr(n);
  s := s + '|';
end;

begin
  s := 'ab';
  for i := 1 to 3 do
    s := s + s;
  Print(s);
  s := 'x';
  for i := 1 to 3 do
    s := s + Copy(s, 1, 1) + IntToStr(Length(s));
  Print(s);
  s := '';
  for i := 1 to 3 do
    s := s + Piece(i);
  Print(s);
  t := 'q';
  s := 'w';
  s := s + t + s;
  Print(s);
end.
