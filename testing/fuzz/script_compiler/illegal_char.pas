begin
  Print(1 ? 2);
end.
