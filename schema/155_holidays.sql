-- Holidays: the definitions the office keeps (fixed dates, and movable feasts
-- at a distance from Orthodox Easter, for all courts or one region) and the
-- dated holidays generated from them for whole years or entered by hand
-- (strikes and other extraordinary days). Deadlines read the dated ones.
create table T_HOLIDAYS_DEF (
  HOLDEF_ID integer not null primary key,
  HOLDEF_DESCR varchar(80),
  HOLDEF_DAY integer default 0,
  HOLDEF_MONTH integer default 0,
  HOLDEF_YEAR integer default 0,
  HOLDEF_ISMOBILE integer default 0,
  HOLDEF_DAYSOFFSET integer default 0,
  HOLDEF_PLACE integer default 0,
  HOLDEF_ACT char(1) default '+',
  HOLDEF_USER_INS integer,
  HOLDEF_USER_UPD integer
);
-- The windows list definitions above 1000 only: the first key is 1001.
create generator GEN_HOLDEF_ID;
set generator GEN_HOLDEF_ID to 1000;

create table T_HOLIDAYS (
  HOL_ID integer not null primary key,
  -- empty only for a row generated from a date that does not exist
  HOL_DATE date,
  HOL_YEAR integer default 0,
  HOL_DESCR varchar(80),
  HOL_PLACE integer default 0,
  -- 1 entered by hand; otherwise the definition it was generated from
  HOL_HOLDEF integer default 1,
  HOL_USER_INS integer,
  HOL_USER_UPD integer
);
create index IDX_HOL_DATE on T_HOLIDAYS (HOL_DATE);
create generator GEN_HOL_ID;

-- Everyone reads the holidays (every deadline skips them); writing them
-- takes the rights of their selections.
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (46, 'Ημερολόγιο αργιών');
insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (47, 'Ορισμός αργιών');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_HOLIDAYS', 46, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_HOLIDAYS_DEF', 47, 'S');

set term ^ ;

-- The windows send new rows with temporary negative keys: the database gives
-- them their final ones.
create trigger TRG_HOLDEF_BI for T_HOLIDAYS_DEF active before insert position 0 as
begin
  if (new.HOLDEF_ID is null or new.HOLDEF_ID <= 0) then
    new.HOLDEF_ID = gen_id(GEN_HOLDEF_ID, 1);
end^

create trigger TRG_HOL_BI for T_HOLIDAYS active before insert position 0 as
begin
  if (new.HOL_ID is null or new.HOL_ID <= 0) then
    new.HOL_ID = gen_id(GEN_HOL_ID, 1);
end^

set term ; ^
