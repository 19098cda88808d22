var s: string;
begin
  s := 'b';
  case s of
    'a': Print('a');
    'b', 'c': Print('b or c');
    'a'..'b': Print('overlap');
  end;
end.
