var i: Integer;
begin
  i := 3;
  case i of
    1, 2: Print('low');
    5..9: Print('high');
    7: Print('seven');
  end;
end.
