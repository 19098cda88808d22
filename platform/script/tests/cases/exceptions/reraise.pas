procedure Inner;
begin
  try
    raise Exception.Create('first');
  except
    on E: Exception do
    begin
      Print('inner saw ' + E.Message);
      raise;
    end;
  end;
end;

begin
  try
    Inner;
  except
    on E: Exception do Print('outer saw ' + E.Message);
  end;
  try
    try
      Inner;
    except
      raise Exception.Create('replaced');
    end;
  except
    Print(ExceptionMessage);
  end;
end.
