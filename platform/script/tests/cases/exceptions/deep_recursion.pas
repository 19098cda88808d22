function Down(n: Integer): Integer;
begin
  Result := Down(n + 1) + 1;
end;

begin
  try
    Down(0);
  except
    Print('a stack overflow must not be caught');
  end;
end.
