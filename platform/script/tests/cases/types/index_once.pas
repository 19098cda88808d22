var a: array of Integer;
    calls: Integer;

function Next: Integer;
begin
  calls := calls + 1;
  Result := calls - 1;
end;

begin
  SetLength(a, 3);
  a[Next] := 10;
  a[Next] := a[0] + 1;
  Inc(a[Next], 5);
  Print(calls);
  Print(IntToStr(a[0]) + ' ' + IntToStr(a[1]) + ' ' + IntToStr(a[2]));
end.
