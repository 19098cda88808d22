// Stores into elements that go through the converting store: Chars, values
// from a Variant into every kind of array, texts into an array of strings,
// and what an element of the type cannot hold, refused as before.
var chars: array of Char;
    ints: array of Integer;
    reals: array of Double;
    flags: array of Boolean;
    names: array of string;
    mixed: array of Variant;
    v: Variant;
    c: Char;
    i: Integer;

procedure Attempt(n: Integer);
begin
  try
    case n of
      1: chars[0] := v;
      2: ints[0] := v;
      3: flags[0] := v;
      4: chars[i] := c;
    end;
    Print('ok ' + IntToStr(n));
  except
    on E: Exception do Print(IntToStr(n) + ' ' + E.ClassName + ': ' + E.Message);
  end;
end;

begin
  SetLength(chars, 3); SetLength(ints, 2); SetLength(reals, 2); SetLength(flags, 2);
  SetLength(names, 2); SetLength(mixed, 3);
  c := 'q';
  for i := 0 to 2 do chars[i] := c;
  chars[1] := 'r';
  Print(chars[0] + chars[1] + chars[2]);
  v := 'z'; chars[2] := v;
  v := 7; ints[1] := v; reals[0] := v;
  v := 2.5; reals[1] := v;
  v := True; flags[1] := v;
  Print(chars[2]); Print(ints[1]); Print(reals[0] + reals[1]); Print(flags[1]);
  names[0] := 'a' + c; names[1] := chars[1];
  Print(names[0] + names[1]);
  mixed[0] := 3; mixed[1] := 'x'; mixed[2] := mixed[0] * 2;
  Print(mixed[2]); Print(mixed[1]);
  v := 'ab'; Attempt(1);
  v := 'seven'; Attempt(2);
  v := 'maybe'; Attempt(3);
  i := 3; Attempt(4);
  Print(chars[0] + IntToStr(ints[0]) + BoolToStr(flags[0]));
end.
