-- Rows of a case's details that a client sends with a temporary key (0 or
-- below) take their key from the table's generator.
set term ^ ;
create trigger TRG_CRY_BI_KEY for T_CROSSYP active before insert position 1 as
begin
  if (new.CRY_ID is null or new.CRY_ID <= 0) then
    new.CRY_ID = gen_id(GEN_CRY_ID, 1);
end^
create trigger TRG_CAR_BI_KEY for T_CASERATES active before insert position 1 as
begin
  if (new.CAR_ID is null or new.CAR_ID <= 0) then
    new.CAR_ID = gen_id(GEN_CAR_ID, 1);
end^
create trigger TRG_CCC_BI_KEY for T_CROSSCASE_COLL active before insert position 1 as
begin
  if (new.CCC_ID is null or new.CCC_ID <= 0) then
    new.CCC_ID = gen_id(GEN_CCC_ID, 1);
end^
set term ; ^
