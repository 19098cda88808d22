type TColor = (clRed, clGreen, clBlue);
     TColors = set of TColor;
var s: TColors;
begin
  s := [];
  Print(s = []);
  Print([] = s);
  Print(s <> []);
  Include(s, clGreen);
  Print(s = []);
  Print(s <> []);
  if s = [] then Print('empty') else Print('not empty');
  Print(s + [] = [clGreen]);
  Print(s - [clGreen] = []);
  Print([] <= s);
end.
