var d: TDateTime;
    y, m, dd, h, n, s, ms: Integer;
begin
  d := -1.25;
  Print(FormatDateTime('dd/mm/yyyy hh:nn', d));
  DecodeDate(d, y, m, dd);
  DecodeTime(d, h, n, s, ms);
  Print(IntToStr(dd) + '/' + IntToStr(m) + '/' + IntToStr(y) + ' ' + IntToStr(h) + ':' + IntToStr(n));
  Print(FormatDateTime('dd/mm/yyyy hh:nn', DateOf(d)));
  Print(FormatDateTime('hh:nn', TimeOf(d)));
  Print(DayOfWeek(d));
  Print(FormatDateTime('dd/mm/yyyy hh:nn', -0.5));
  Print(FormatDateTime('dd/mm/yyyy hh:nn', -2.75));
  Print(FormatDateTime('dd/mm/yyyy hh:nn', IncMonth(d, 1)));
  Print(FormatDateTime('dd/mm/yyyy hh:nn', IncMonth(-35.5, 1)));
  Print(FormatDateTime('dd/mm/yyyy hh:nn:ss.zzz', -1.9999999999));
end.
