PROGRAM Syntax;
{ brace comment }
(* parenthesis-star comment
   over two lines *)
// line comment
{$R+} // a compiler directive is ignored
TYPE
  TIntFunc = function(X: Integer): Integer;
CONST
  Base = 10;
  Doubled = Base * 2;
  Title: string = 'τίτλος';
VAR
  F: TIntFunc;
  Counter: integer = 3;

FUNCTION Square(X: Integer): Integer;
BEGIN
  RESULT := x * X;
END;

function Apply(G: TIntFunc; Value: Integer): Integer;
begin
  Result := G(Value);
end;

begin
  print(DOUBLED);
  PRINT(title);
  f := @Square;
  Print(F(7));
  Print(Apply(@Square, 3));
  F := Square;
  Print(Assigned(F));
  coUNTer := counter + 1;
  Print(COUNTER);
  Print(1 + 2 * 3 - 4 div 2);
  Print((1 + 2) * 3);
  Print(-2 * -3);
  Print(not True or True);
  Print(2 < 3 = True);
  Print('it''s' + #33);
  Print(Length(''));
end.
