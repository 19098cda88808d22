var d, t: TDateTime;
    y, m, day, h, n, s, ms: Integer;
begin
  d := EncodeDate(2017, 3, 5);
  Print(FormatDateTime('dd.mm.yyyy', d));
  Print(DateToStr(d));
  Print(DayOfWeek(d));
  Print(FormatDateTime('dd.mm.yyyy', d + 30));
  Print(FormatDateTime('dd.mm.yyyy', IncMonth(EncodeDate(2016, 1, 31), 1)));
  Print(d - EncodeDate(2017, 1, 1));
  t := EncodeTime(14, 5, 9, 250);
  Print(FormatDateTime('hh:nn:ss.zzz', t));
  DecodeDate(d, y, m, day);
  Print(IntToStr(y) + '/' + IntToStr(m) + '/' + IntToStr(day));
  DecodeTime(d + t, h, n, s, ms);
  Print(IntToStr(h) + ':' + IntToStr(n) + ':' + IntToStr(s) + '.' + IntToStr(ms));
  Print(DateTimeToStr(d + t));
  Print(IsLeapYear(2000));
  Print(IsLeapYear(1900));
  Print(DaysInAMonth(2016, 2));
  Print(FormatDateTime('dd.mm.yyyy', StrToDate('1/10/1900')));
  Print(YearOf(d) + MonthOf(d) + DayOf(d));
  d := StrToDateTime('25/12/2020 18:30');
  Print(FormatDateTime('yyyy-mm-dd hh:nn', d));
end.
