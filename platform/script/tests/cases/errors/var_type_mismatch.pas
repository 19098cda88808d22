procedure Store(var v: Variant);
begin
  v := 'text';
end;
var i: Integer;
begin
  Store(i);
end.
