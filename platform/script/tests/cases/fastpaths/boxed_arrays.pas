// Arrays of texts, Variants, sets, dates and arrays keep their elements as
// values of their own, with the same sharing and copying as simple ones.
type TColor = (clRed, clGreen, clBlue);
     TColors = set of TColor;
var names, others: array of string;
    mixed: array of Variant;
    sets: array of TColors;
    dates: array of TDateTime;
    rows: array of array of Integer;
    row: array of Integer;
    i: Integer;

procedure Upper(var s: string);
begin
  s := UpperCase(s);
end;

begin
  SetLength(names, 2);
  names[0] := 'alpha'; names[1] := names[0] + 'bet';
  Upper(names[1]);
  Print(names[0] + ' ' + names[1]);
  others := names;
  others[0] := 'x';
  Print(names[0]);
  SetLength(mixed, 3);
  mixed[0] := 1; mixed[1] := 'two'; mixed[2] := 2.5;
  Print(mixed[0] + mixed[2]);
  Print(mixed[1]);
  Print(VarIsNull(mixed[0]));
  SetLength(sets, 1);
  sets[0] := [clRed];
  Include(sets[0], clBlue);
  Print(clBlue in sets[0]);
  Print(clGreen in sets[0]);
  SetLength(dates, 1);
  dates[0] := 2;
  Print(dates[0] + 1);
  SetLength(rows, 2);
  SetLength(row, 3);
  for i := 0 to 2 do row[i] := i + 1;
  rows[0] := row;
  rows[1] := Copy(row, 0, 2);
  row[0] := 100;
  Print(rows[0][0] + rows[1][0]);
  Print(Length(rows[1]));
end.
