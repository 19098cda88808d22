begin
  raise;
end.
