begin
  Print(EncodeDate(2017, 2, 30));
end.
