var i: Integer;
    d: Double;
begin
  try
    i := 0;
    i := 10 div i;
  except
    on E: EDivByZero do Print('div: ' + E.Message + ' (' + E.ClassName + ')');
  end;
  try
    d := 0;
    d := 1 / d;
  except
    on E: EConvertError do Print('wrong');
    on E: EZeroDivide do Print('float: ' + E.Message);
  end;
  try
    i := StrToInt('12a');
  except
    on E: EConvertError do Print(E.Message);
  end;
  try
    raise EConvertError.Create('custom');
  except
    on E: EDivByZero do Print('wrong');
  else
    Print('else: ' + ExceptionMessage);
  end;
end.
