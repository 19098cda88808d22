var v: Variant;
    code: Integer;
    d: TDateTime;
begin
  Print(AnsiPos('ημ', 'Καλημέρα'));
  Print(LastDelimiter('\/', 'C:\docs\file.rtf'));
  Print(FormatCurr('#,##0.00', 1234.5));
  Print(StrToCurr('12,3456') * 2);
  Print(StrToCurrDef('x', 1));
  Val('123', v, code);
  Print(IntToStr(v) + ' ' + IntToStr(code));
  Val('12a', v, code);
  Print(code);
  Val('2.5', v, code);
  Print(v);
  d := EncodeDate(2016, 2, 29) + EncodeTime(10, 30, 0, 0);
  Print(FormatDateTime('dd.mm.yyyy', IncYear(d)));
  Print(FormatDateTime('dd.mm.yyyy hh:nn', DateOf(d)));
  Print(FormatDateTime('hh:nn', TimeOf(d)));
  Print(DaysBetween(EncodeDate(2017, 1, 1), EncodeDate(2017, 3, 1)));
end.
