type TProc = procedure;
var P: TProc;
procedure Outer;
  procedure Inner;
  begin
  end;
begin
  P := @Inner;
end;
begin
end.
