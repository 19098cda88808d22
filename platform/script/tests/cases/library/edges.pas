var s: string;
begin
  Print('[' + Copy('abc', 5, 2) + ']');
  Print('[' + Copy('abc', 0, 2) + ']');
  Print('[' + Copy('abc', 2, 100) + ']');
  Print('[' + Copy('abc', 2, -1) + ']');
  s := 'abc';
  Delete(s, 10, 1);
  Delete(s, 2, 100);
  Print(s);
  s := 'abc';
  Insert('X', s, 100);
  Print(s);
  Print(Pos('', 'abc'));
  Print(Length(Trim('   ')));
  Print(UpperCase(''));
  Print(StringOfChar('x', -3) = '');
  Print(IntToStr(-0));
  Print(FormatFloat('0.00', -0.001));
  Print(Format('%s|%5s|%-5s|', ['a', 'b', 'c']));
  Print(Format('%d%%', [50]));
  Print(FormatDateTime('dd/mm/yyyy', 0));
  Print(StrToIntDef('', 7));
  Print(Trunc(1e10));
  Print(VarToStr(Null) + '|' + VarToStr(12));
end.
