begin
  Print('abc);
end.
