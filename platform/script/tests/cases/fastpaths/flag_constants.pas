// A Boolean constant stored into an array of Boolean, a fixed one, a
// Variant array, a Boolean variable and a var parameter (an element
// among them) lands where the general store puts it; outside an array's
// bounds it is refused.
var flags: array of Boolean;
    fixed: array[3..5] of Boolean;
    mixed: array of Variant;
    flag: Boolean;
    i: Integer;

procedure SetTrue(var f: Boolean);
begin
  f := True;
end;

procedure Attempt(at: Integer);
begin
  try
    fixed[at] := False;
    flags[at] := True;
    Print('ok ' + IntToStr(at));
  except
    on E: Exception do Print(IntToStr(at) + ' ' + E.ClassName + ': ' + E.Message);
  end;
end;

begin
  SetLength(flags, 3); SetLength(mixed, 2);
  flags[0] := True; flags[2] := True; flags[2] := False;
  for i := 0 to 2 do Print(flags[i]);
  fixed[3] := True; fixed[5] := True;
  Print(fixed[3] and not fixed[4] and fixed[5]);
  mixed[1] := True;
  Print(mixed[1]);
  flag := True; Print(flag);
  flag := False; Print(flag);
  SetTrue(flags[1]);
  Print(flags[1]);
  SetTrue(flag);
  Print(flag);
  Attempt(2); Attempt(3); Attempt(6);
end.
