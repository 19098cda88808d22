var s, q: string;

procedure Report(const What: string);
begin
  Print(What + ': ' + ExceptionMessage);
end;

begin
  s := StringOfChar('x', 34000000);
  Print(Length(s));
  try
    Print(Length(StringOfChar('y', 67108865)));
  except
    on E: ERangeError do Report('StringOfChar');
  end;
  try
    q := s;
    Insert(s, q, 1);
    Print(Length(q));
  except
    on E: ERangeError do Report('Insert');
  end;
  try
    Print(Length(DupeString('ab', 34000000)));
  except
    on E: ERangeError do Report('DupeString');
  end;
  try
    Print(Length(StringReplace(s, 'x', 'yy', [rfReplaceAll])));
  except
    on E: ERangeError do Report('StringReplace');
  end;
  try
    Print(Length(Format('%s%s', [s, s])));
  except
    on E: ERangeError do Report('Format');
  end;
  try
    Print(Length(QuotedStr(StringOfChar('''', 34000000))));
  except
    on E: ERangeError do Report('QuotedStr');
  end;
  Print(DupeString('ab', 3) + '|' + DupeString('ab', 0) + '|' + DupeString('ab', -2) + '|');
  Print(StringReplace('aXbXc', 'x', '--', [rfReplaceAll, rfIgnoreCase]));
  Print(StringReplace('aXbXc', 'X', '', []));
  Print(QuotedStr('it''s'));
  Print(Length(StringOfChar('z', 67108864)));
end.
