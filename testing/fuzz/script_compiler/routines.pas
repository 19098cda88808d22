const Greeting = 'Γεια';
var counter: Integer;

function Fact(n: Integer): Int64;
begin
  if n <= 1 then Result := 1 else Result := n * Fact(n - 1);
end;

procedure Swap(var a, b: Integer);
var t: Integer;
begin
  t := a; a := b; b := t;
end;

function Greet(Name: string; Times: Integer = 2): string;
var i: Integer;
begin
  Result := '';
  for i := 1 to Times do Result := Result + Greeting + ' ' + Name + ';';
end;

function Old(x: Integer): Integer;
begin
  Old := x + 1;
end;

function FirstOver(limit: Integer): Integer;
var i: Integer;
begin
  for i := 1 to 100 do
    if i * i > limit then
    begin
      Result := i;
      Exit;
    end;
  Result := -1;
end;

procedure Bump;
begin
  counter := counter + 1;
end;

function Outer(n: Integer): Integer;
var base: Integer;
  function Inner(k: Integer): Integer;
  begin
    Result := base + k;
  end;
begin
  base := n * 10;
  Result := Inner(1) + Inner(2);
end;

function Sum(Items: array of Integer): Integer; forward;
function Even(n: Integer): Boolean; forward;
function Odd2(n: Integer): Boolean;
begin
  if n = 0 then Result := False else Result := Even(n - 1);
end;
function Even(n: Integer): Boolean;
begin
  if n = 0 then Result := True else Result := Odd2(n - 1);
end;

function Sum(Items: array of Integer): Integer;
var k: Integer;
begin
  Result := 0;
  for k := 0 to High(Items) do Result := Result + Items[k];
end;

var x, y: Integer;
begin
  Print(Sum([4, 5, 6]));
  Print(Fact(20));
  x := 1; y := 2;
  Swap(x, y);
  Print(IntToStr(x) + ',' + IntToStr(y));
  Print(Greet('Νίκο'));
  Print(Greet('A', 1));
  Print(Old(41));
  Print(FirstOver(50));
  Bump; Bump;
  Print(counter);
  Print(Outer(3));
  Print(Even(10));
  Exit;
  Print('not reached');
end.
