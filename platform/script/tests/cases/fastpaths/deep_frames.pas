// Calls deep enough to fill several chunks of the frame stack, returning
// to the earlier chunks and going deep again: plain frames, frames with a
// text local, and an error raised at the bottom and caught at the top.
function Sum(n: Integer): Integer;
var a, b, c: Integer;
begin
  a := n; b := 1; c := 0;
  if n > 0 then c := Sum(n - 1);
  Result := a + b + c - 1;
end;

function Joined(n: Integer): string;
var s: string;
begin
  s := IntToStr(n mod 10);
  if n > 0 then Result := s + Joined(n - 1) else Result := s;
end;

function Fails(n: Integer): Integer;
var x: Integer;
begin
  x := n;
  if n > 0 then Result := Fails(n - 1) + x else Result := 10 div n;
end;

begin
  Print(Sum(3000));
  Print(Length(Joined(2500)));
  Print(Sum(2000));
  try
    Print(Fails(2500));
  except
    on E: EDivByZero do Print(E.ClassName + ': ' + E.Message);
  end;
  Print(Copy(Joined(1500), 1, 12));
  Print(Sum(3500));
end.
