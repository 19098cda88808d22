var log: string;

procedure Risky(n: Integer);
begin
  if n = 0 then raise Exception.Create('zero given');
  log := log + IntToStr(100 div n) + ';';
end;

begin
  try
    Risky(5);
    Risky(0);
    Print('not reached');
  except
    on E: Exception do Print('caught: ' + E.Message);
  end;
  Print(log);
  try
    try
      Risky(0);
    finally
      Print('finally runs');
    end;
  except
    Print('outer: ' + ExceptionMessage);
  end;
end.
