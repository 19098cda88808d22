begin
  { never closed
end.
