-- Statutory interest rates, each in force from its date on. Kind 1 is the
-- default interest ("Υπερημερίας"); the interest worksheet reads other kinds
-- as well. The rate is a decimal percent, so that an interest computed from
-- it is exact to the cent.
create table Tokoi (
  tokid integer not null primary key,
  kind integer,
  hmer date,
  posos numeric(9,4)
);
create index IX_TOKOI_KIND_HMER on Tokoi (kind, hmer);
create generator GEN_TOKOI_ID;

set term ^ ;
-- The windows insert without a key.
create trigger TRG_TOKOI_BI for Tokoi active before insert position 0 as
begin
  if (new.tokid is null or new.tokid <= 0) then
    new.tokid = gen_id(GEN_TOKOI_ID, 1);
end^
set term ; ^

-- Whoever opens the interest window keeps the rates.
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('TOKOI', 0, 'SIUD');
