// Every kind of array refuses an index outside its bounds, on reading, on
// writing and when passed for a var parameter, with the same message.
var flags: array of Boolean;
    ints: array of Integer;
    reals: array[1..3] of Double;
    chars: array of Char;
    names: array of string;
    lists: array of array of Integer;
    i, n: Integer;

procedure Touch(var x: Integer);
begin
  x := 1;
end;

procedure Attempt(n, at: Integer);
begin
  try
    case n of
      1: Print(flags[at]);
      2: flags[at] := True;
      3: Print(ints[at]);
      4: ints[at] := 1;
      5: Touch(ints[at]);
      6: Print(reals[at]);
      7: reals[at] := 1.5;
      8: Print(chars[at]);
      9: chars[at] := 'a';
      10: Print(names[at]);
      11: names[at] := 'a';
      12: Inc(ints[at]);
      13: Print(lists[at]);
    end;
    Print('ok ' + IntToStr(n) + ' ' + IntToStr(at));
  except
    on E: Exception do Print(IntToStr(n) + ' ' + IntToStr(at) + ' ' + E.ClassName + ': ' + E.Message);
  end;
end;

begin
  SetLength(flags, 2); SetLength(ints, 2); SetLength(chars, 2); SetLength(names, 2); SetLength(lists, 2);
  for n := 1 to 13 do begin
    Attempt(n, -1);
    Attempt(n, 2);
  end;
  Attempt(6, 0); Attempt(7, 4); Attempt(6, 3);
  Print(ints[1] + Length(lists[1]));
end.
