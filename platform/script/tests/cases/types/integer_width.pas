var i: Integer;
    big: Int64;
    b: Byte;
begin
  Print(-8 shr 1);
  i := -8;
  Print(i shr 1);
  Print(i shr 28);
  big := -8;
  Print(big shr 1);
  b := 200;
  Print(b shr 1);
  i := -1;
  Print(IntToHex(i, 1));
  Print(IntToHex(-1, 4));
  Print(IntToHex(255, 4));
  big := -1;
  Print(IntToHex(big, 1));
  Print(Format('%x', [-1]));
  Print(Format('%.4x', [255]));
  Print(Format('%x', [-4294967296]));
  Print(Format('%x', [big]));
  Print(Format('%x %x', [i, big]));
  big := 255;
  Print(Format('%.4x', [big]));
  Print(StrToIntDef('99999999999', 7));
  Print(StrToIntDef('2147483647', 7));
  Print(StrToIntDef('-2147483648', 7));
  Print(StrToIntDef('-2147483649', 7));
  Print(StrToInt64Def('99999999999', 7));
  Print(StrToIntDef('12 ', 7));
  Print(StrToInt(' 12'));
  try
    Print(StrToInt('12 '));
  except
    on E: EConvertError do Print(E.ClassName + ': ' + E.Message);
  end;
  try
    Print(StrToInt64('12 '));
  except
    on E: EConvertError do Print(E.ClassName + ': ' + E.Message);
  end;
end.
