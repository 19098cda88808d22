var v: Variant;
begin
  v := 'abc';
  try
    v := v + 1;
    Print('no error');
  except
    on E: EVariantError do Print('EVariantError: ' + E.ClassName);
    on E: Exception do Print('wrong class: ' + E.ClassName);
  end;
  try
    v := 2 * v;
    Print('no error');
  except
    on E: EVariantError do Print('EVariantError: ' + E.ClassName);
    on E: Exception do Print('wrong class: ' + E.ClassName);
  end;
  v := '12';
  Print(v + 1);
end.
