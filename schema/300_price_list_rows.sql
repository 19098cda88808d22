-- Every price list holds one row for each action type that carries prices
-- (bit 2 of ET_NEWATTR): the price-list window edits those rows and never
-- adds one, so the database makes them. A new list gets its rows at 0, a
-- type that comes to carry prices gets a row in every list, and a deleted
-- list takes its rows with it.

alter table T_PRICELISTS add PRILI_WHEN_LUPD timestamp;
alter table T_PRICELISTS_DET add PRILIDET_WHEN_LUPD timestamp;

-- Rows of lists that are gone, and the later of two rows of one list and
-- type, would stop the key and the index below.
delete from T_PRICELISTS_DET d
  where not exists (select 1 from T_PRICELISTS p where p.PRILI_ID = d.PRILIDET_PRICELIST);
delete from T_PRICELISTS_DET d
  where exists (select 1 from T_PRICELISTS_DET e
                where e.PRILIDET_PRICELIST = d.PRILIDET_PRICELIST and e.PRILIDET_ENTYPE = d.PRILIDET_ENTYPE
                  and e.PRILIDET_ID < d.PRILIDET_ID);

alter table T_PRICELISTS_DET add constraint FK_PRILIDET_PRICELIST
  foreign key (PRILIDET_PRICELIST) references T_PRICELISTS (PRILI_ID) on delete cascade;
create unique index UX_PRILIDET_LIST_ENTYPE on T_PRICELISTS_DET (PRILIDET_PRICELIST, PRILIDET_ENTYPE);

set term ^ ;

create trigger TRG_PRICELISTS_ROWS_AI for T_PRICELISTS active after insert position 1 as
begin
  if (new.PRILI_ID > 0) then
    insert into T_PRICELISTS_DET (PRILIDET_ID, PRILIDET_PRICELIST, PRILIDET_ENTYPE, PRILIDET_VALUE, PRILIDET_USER_INS)
      select gen_id(GEN_PRILIDET_ID, 1), new.PRILI_ID, ET_ID, 0, new.PRILI_USER_INS
      from T_ENTYPES where bin_and(ET_NEWATTR, 2) = 2;
end^

create trigger TRG_ENTYPES_PRICE_ROWS_AIU for T_ENTYPES active after insert or update position 10 as
begin
  if (bin_and(coalesce(new.ET_NEWATTR, 0), 2) = 2
      and (inserting or bin_and(coalesce(old.ET_NEWATTR, 0), 2) = 0 or new.ET_ID <> old.ET_ID)) then
    insert into T_PRICELISTS_DET (PRILIDET_ID, PRILIDET_PRICELIST, PRILIDET_ENTYPE, PRILIDET_VALUE)
      select gen_id(GEN_PRILIDET_ID, 1), PRILI_ID, new.ET_ID, 0
      from T_PRICELISTS p
      where p.PRILI_ID > 0
        and not exists (select 1 from T_PRICELISTS_DET d
                        where d.PRILIDET_PRICELIST = p.PRILI_ID and d.PRILIDET_ENTYPE = new.ET_ID);
end^

set term ; ^

-- A user who may add a list or edit the action types gets the rows made for
-- him, whatever his own rights on the price lists.
grant select on T_ENTYPES to trigger TRG_PRICELISTS_ROWS_AI;
grant insert on T_PRICELISTS_DET to trigger TRG_PRICELISTS_ROWS_AI;
grant usage on generator GEN_PRILIDET_ID to trigger TRG_PRICELISTS_ROWS_AI;
grant select on T_PRICELISTS to trigger TRG_ENTYPES_PRICE_ROWS_AIU;
grant select, insert on T_PRICELISTS_DET to trigger TRG_ENTYPES_PRICE_ROWS_AIU;
grant usage on generator GEN_PRILIDET_ID to trigger TRG_ENTYPES_PRICE_ROWS_AIU;

-- The rows that databases made before lack.
insert into T_PRICELISTS_DET (PRILIDET_ID, PRILIDET_PRICELIST, PRILIDET_ENTYPE, PRILIDET_VALUE)
  select gen_id(GEN_PRILIDET_ID, 1), p.PRILI_ID, t.ET_ID, 0
  from T_PRICELISTS p cross join T_ENTYPES t
  where p.PRILI_ID > 0 and bin_and(t.ET_NEWATTR, 2) = 2
    and not exists (select 1 from T_PRICELISTS_DET d
                    where d.PRILIDET_PRICELIST = p.PRILI_ID and d.PRILIDET_ENTYPE = t.ET_ID);
