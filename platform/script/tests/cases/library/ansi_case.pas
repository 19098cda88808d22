var s: string;
begin
  s := 'ΐΰß';
  Print(Length(AnsiUpperCase(s)));
  Print(AnsiUpperCase(s) = s);
  Print(AnsiUpperCase('άλφα ωμέγα'));
  Print(AnsiLowerCase('ΆΛΦΑ'));
  Print(Length(AnsiLowerCase('İ')));
  Print(AnsiCompareStr('Ωμέγα', 'άλφα'));
  Print(AnsiCompareStr('άλφα', 'Ωμέγα'));
  Print(AnsiCompareStr('Βήτα', 'Βήτα'));
  Print(AnsiCompareText('ΆΛΦΑ', 'άλφα'));
  Print(AnsiCompareText('Ωμέγα', 'ΆΛΦΑ'));
  Print(AnsiCompareText('Ζήτα', 'ΨΙ'));
end.
