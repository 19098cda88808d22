procedure Classify(n: Integer);
begin
  case n of
    0: Print('zero');
    1, 2, 3: Print('small');
    4..9: Print('medium');
  else
    Print('large');
  end;
end;

procedure Named(s: string);
begin
  case s of
    'alpha': Print('first');
    'beta', 'gamma': Print('later');
  else
    begin
      Print('unknown');
      Print(s);
    end;
  end;
end;

begin
  Classify(0); Classify(2); Classify(7); Classify(10);
  Named('beta'); Named('omega');
end.
