var grid: array[0..9999, 0..9999] of Integer;
begin
end.
