var E: Exception;
begin
  E := nil;
  if not Assigned(E) then Print('nil');
  Print(E.Message);
end.
