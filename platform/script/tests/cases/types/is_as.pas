var E: Exception;
    O: TObject;
    V: Variant;
begin
  E := EConvertError.Create('μετατροπή');
  Print(E is Exception);
  Print(E is EConvertError);
  Print(E is EDivByZero);
  O := E;
  Print(O is EConvertError);
  Print((O as Exception).Message);
  Print(Length((O as EConvertError).Message) + 1);
  O := nil;
  Print(O is TObject);
  if (O as Exception) = nil then Print('nil stays nil');
  O := E;
  try
    Print((O as EDivByZero).Message);
  except
    on X: EInvalidCast do Print(X.ClassName + ': ' + X.Message);
  end;
  try
    StrToInt('α');
  except
    on X: Exception do
      if X is EConvertError then Print('caught as EConvertError') else Print('wrong');
  end;
  if not (E is EDivByZero) and (E is TObject) then Print('not and');
end.
