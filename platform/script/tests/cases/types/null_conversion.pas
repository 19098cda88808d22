var v: Variant;
    s: string;
begin
  v := Null;
  s := v;
end.
