var E: Exception;
begin
  E := Exception.Create('x');
  Print(E.Nothing);
end.
