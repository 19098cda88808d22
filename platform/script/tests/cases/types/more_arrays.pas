var a, b: array of Integer;
    s: string;
    i: Integer;

procedure Shout(var t: string);
begin
  t[1] := AnsiUpperCase(t)[1];
  t := t + UpCase('ό');
end;

begin
  a := [10, 20, 30, 40];
  b := Copy(a, 1, 2);
  Print(Length(b));
  Print(b[0] + b[1]);
  b[0] := 0;
  Print(a[1]);
  SetLength(a, 0);
  Print(High(a));
  Print(Length(Copy(a, 0, 5)));
  s := 'όνομα';
  Shout(s);
  Print(s);
  for i := Low(s) to High(s) do
    if s[i] = 'ο' then s[i] := '0';
  Print(s);
end.
