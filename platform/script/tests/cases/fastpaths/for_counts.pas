// For loops over a variable that holds its counter as an integer: up and
// down, empty and single passes, the ends of the Int64 range, Byte and
// enumeration counters, a Variant counter, Break, Continue and Exit, a
// body that changes the counter, and a counter that is a var parameter.
type TColour = (Red, Green, Blue);
var i, total: Integer;
    b: Byte;
    big: Int64;
    v: Variant;
    colour: TColour;

function FirstOver(limit: Integer): Integer;
var k: Integer;
begin
  Result := -1;
  for k := 1 to 100 do
    if k * k > limit then begin
      Result := k;
      Exit;
    end;
end;

procedure CountInto(var counter: Integer; last: Integer);
begin
  for counter := last downto 1 do Print('down ' + IntToStr(counter));
end;

begin
  total := 0;
  for i := 1 to 10 do begin
    if i mod 3 = 0 then Continue;
    if i > 8 then Break;
    total := total + i;
  end;
  Print(total); Print(i);
  for i := 5 downto 5 do Print('once ' + IntToStr(i));
  for i := 5 to 4 do Print('never');
  for i := 4 downto 5 do Print('never');
  total := 0;
  for i := 1 to 5 do begin total := total + i; i := i + 1; end;
  Print(total);
  for big := 9223372036854775805 to 9223372036854775807 do Print(big);
  for big := -9223372036854775807 - 1 to -9223372036854775806 do Print(big);
  for b := 253 to 255 do Print(b);
  for colour := Green to Blue do Print(Ord(colour));
  for v := 1 to 3 do Print(v);
  Print(FirstOver(50));
  i := 0;
  CountInto(i, 2);
  Print(i);
end.
