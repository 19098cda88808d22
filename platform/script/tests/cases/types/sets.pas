type TColor = (clRed, clGreen, clBlue);
     TColors = set of TColor;
var s: TColors;
    c: Char;
    n: Integer;
begin
  s := [clRed, clBlue];
  Print(clGreen in s);
  Print(clBlue in s);
  Include(s, clGreen);
  Print(clGreen in s);
  Exclude(s, clRed);
  Print(clRed in s);
  Print(s = [clGreen, clBlue]);
  Print([clRed] <= [clRed, clGreen]);
  s := s - [clBlue];
  Print(clBlue in s);
  s := s + [clRed];
  Print(Ord(clBlue));
  c := 'k';
  Print(c in ['a'..'z']);
  Print(c in ['0'..'9', 'A'..'Z']);
  n := 5;
  Print(n in [1, 3, 5, 7]);
  Print('beta' in ['alpha', 'beta']);
end.
