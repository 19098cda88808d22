var a: array[1..'x'] of Integer;
begin
end.
