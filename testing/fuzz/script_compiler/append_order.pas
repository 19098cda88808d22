var s: string;
    v: Variant;

function Spoil: string;
begin
  s := 'changed';
  Result := '+';
end;

procedure AddTo(var t: string);
begin
  t := t + '!';
end;

begin
  s := 'start';
  s := s + Spoil;
  Print(s);
  s := 'ab';
  s := s + 'c';
  s := s + 'd' + 'e';
  AddTo(s);
  Print(s);
  v := 1;
  v := v + 2;
  Print(v);
end.
