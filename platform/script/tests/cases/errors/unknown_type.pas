var t: TNothing;
begin
end.
