var b: Boolean;
    i: Integer;
    s: string;
begin
  b := not (1 > 2) and (3 >= 3);
  Print(b);
  Print(b xor True);
  Print(Integer(True));
  Print(Integer('A'));
  Print(Char(66));
  Print(String(12));
  Print(Boolean(0));
  Print(BoolToStr(True));
  Print(BoolToStr(False, True));
  Print(StrToBool('true'));
  i := StrToIntDef('x', -1);
  Print(i);
  Print(StrToInt(' 42'));
  Print(StrToFloatDef('n/a', 1.5));
  s := IntToStr(Ord(b));
  Print(s);
  Print(Max(3, 8));
  Print(Min(2.5, 1));
end.
