begin
  Print('before');
  raise Exception.CreateFmt('Λάθος %d από %s', [3, 'εμένα']);
end.
