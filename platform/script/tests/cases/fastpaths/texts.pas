var s, t, u: string;
    i: Integer;
    v: Variant;

function Grow(k: Integer): Integer;
begin
  s := s + 'Z';
  Result := k;
end;

function Replace(k: Integer): Integer;
begin
  s := 'pq';
  Result := k;
end;

function Spoil: string;
begin
  s := 'spoilt';
  Result := '+';
end;

begin
  s := 'abcdefghijklmnopqrstuvwxyz0123456789';
  t := '';
  for i := 1 to Length(s) - 2 do
    t := t + IntToStr(Pos(Copy(s, i, 3), s)) + ',';
  Print(t);
  Print(Pos('qrstuvwxyz01', s));
  Print(Pos('789', s));
  Print(Pos(s, s));
  Print(Pos('zz', s));
  Print(Pos('abcdef', 'abc'));
  Print(Pos('axc', 'abcaxc'));
  Print(Pos('aac', 'aabaac'));
  Print(Pos('aab', StringOfChar('a', 20) + 'b'));
  Print(Pos('b', StringOfChar('a', 40) + 'b'));
  Print(Pos('=', 'key=value'));
  Print(Pos('λμ', 'αβγδεζηθικλμν'));
  Print(PosEx('a', 'banana', 3));
  Print(PosEx('na', 'banana', 5));
  Print(PosEx('a', 'banana', 7));
  Print(PosEx('a', 'banana', 0));
  Print(PosEx('', 'abc', 1));

  t := s[1];
  t := t + 'x';
  Print(t + s[1]);
  u := Chr(65);
  t := u;
  u[1] := 'B';
  Print(t + u);
  u := u + Chr(955) + Chr(255) + 'end';
  Print(u);
  Print(Length(u));
  Print(Ord(s[3]));

  Print(StrToInt('123') + StrToInt('-45'));
  Print(StrToInt('007'));
  Print(StrToInt('-0'));
  Print(StrToInt(' 12'));
  Print(StrToInt('$1F'));
  Print(StrToInt64('999999999999999999'));
  Print(StrToInt64('-9223372036854775808'));
  Print(StrToInt64Def('9223372036854775808', -1));
  Print(StrToIntDef('2147483648', -1));
  Print(StrToIntDef('-2147483648', 0));
  Print(StrToIntDef('12 ', -1));
  Print(StrToIntDef('1a', -1));
  Print(StrToIntDef('-', -1));
  Print(StrToIntDef('٣', -1));

  s := 'abc';
  Print(s = Copy(s, 1, Grow(3)));
  s := 'abc';
  if s = Copy(s, 1, Grow(3)) then
    Print('compared with the text before the call')
  else
    Print('compared with the text after the call');
  s := 'abc';
  Print(Copy(s, 1, Grow(10)));
  s := 'abc';
  Print(s[Replace(1)]);
  s := 'abc';
  Print(Copy(s, 2, 1) + Copy(s, Length(s), 1));
  Print((s = 'abc') and ('abd' > s) and (s[2] = 'b'));
  Print(('abc' < 'abd') and ('abc' <= 'abc') and not ('b' >= 'c') and ('x' <> 'y') and not (s <> 'abc'));
  Print(('ab' < 'abc') and ('B' < 'a') and ('α' > 'z') and (s[3] > s[1]) and (Copy(s, 2, 2) = 'bc'));
  v := '10';
  Print((v = 10) and (v <> '10.0'));

  s := 'start';
  s := s + Spoil + 'x' + s;
  Print(s);
  s := '';
  for i := 1 to 3 do
    s := s + IntToStr(i) + Chr(64 + i) + ';';
  Print(s);
  v := 'V';
  s := 'n';
  s := s + 'a' + v;
  Print(s);
  s := s + s + s;
  Print(s);
end.
