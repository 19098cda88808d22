var log: string;

function Find(limit: Integer): Integer;
var i: Integer;
begin
  Result := -1;
  for i := 1 to 10 do
    try
      if i = limit then
      begin
        Result := i;
        Exit;
      end;
    finally
      log := log + IntToStr(i);
    end;
end;

var i: Integer;
begin
  Print(Find(3));
  Print(log);
  log := '';
  for i := 1 to 5 do
  begin
    try
      if i = 2 then continue;
      if i = 4 then break;
      log := log + 'b' + IntToStr(i);
    finally
      log := log + 'f' + IntToStr(i);
    end;
  end;
  Print(log);
  i := 0;
  repeat
    Inc(i);
    if i = 3 then break;
  until False;
  Print(i);
  try
    try
      raise EConvertError.Create('inner');
    finally
      log := 'cleanup';
    end;
  except
    on E: EConvertError do Print(log + ' after ' + E.Message);
  end;
  try
    try
      i := 1 div (i - 3);
    except
      on E: EConvertError do Print('wrong handler');
    end;
  except
    on E: EDivByZero do Print('passed through: ' + E.ClassName);
  end;
end.
