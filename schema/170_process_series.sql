-- Action series: a named chain of action types, each step dated from an
-- earlier one of the same series. The series card writes the series and its
-- steps together.
alter table T_PROCESS_DEF add PRODEF_NAME varchar(60) default '' not null;
alter table T_PROCESS_DEF alter PRODEF_DESCR type varchar(255);
alter table T_PROCESS_DEF add PRODEF_ACTIVE char(1) default '+';
-- 1: an action series; other kinds are other definitions of action chains.
alter table T_PROCESS_DEF add PRODEF_CATEG integer default 1;
alter table T_PROCESS_DEF add PRODEF_ATTR integer default 0;
alter table T_PROCESS_DEF add PRODEF_ENTRYENTYPE integer default 0;

alter table T_PROCESS_DET add PRODET_ENTYPE integer default 0;
-- The serial of the step this one is dated from; -1 while none is chosen.
alter table T_PROCESS_DET add PRODET_BASE integer default -1;
alter table T_PROCESS_DET add PRODET_DATEDIF integer default 0;
alter table T_PROCESS_DET add PRODET_USEHOL char(1) default '-';
alter table T_PROCESS_DET add PRODET_INFO varchar(150);
alter table T_PROCESS_DET add PRODET_DEBIT numeric(15,2) default 0;
alter table T_PROCESS_DET add PRODET_CREDIT numeric(15,2) default 0;
alter table T_PROCESS_DET add PRODET_CATEG integer default 0;
alter table T_PROCESS_DET add PRODET_ATTR integer default 0;

-- Steps of a series that no longer exists belong to nothing: they go, so
-- that the next script can tie every step to its series. (That script also
-- gives the rows already there the new columns' defaults.)
delete from T_PROCESS_DET where not exists
  (select 1 from T_PROCESS_DEF where PRODEF_ID = T_PROCESS_DET.PRODET_PROCESS);

insert into T_SELECTIONS (SEL_ID, SEL_DESCR) values (44, 'Ακολουθίες Ενεργειών');

set term ^ ;

-- Rows written with keys of their own leave the generators behind: the keys
-- given from now on come after them.
execute block as
  declare top_id integer;
begin
  select coalesce(max(PRODEF_ID), 0) from T_PROCESS_DEF into :top_id;
  if (top_id > gen_id(GEN_PRODEF_ID, 0)) then
    top_id = gen_id(GEN_PRODEF_ID, top_id - gen_id(GEN_PRODEF_ID, 0));
  select coalesce(max(PRODET_ID), 0) from T_PROCESS_DET into :top_id;
  if (top_id > gen_id(GEN_PRODET_ID, 0)) then
    top_id = gen_id(GEN_PRODET_ID, top_id - gen_id(GEN_PRODET_ID, 0));
end^

-- The card sends new steps with temporary negative keys: the database gives
-- them their final ones.
create trigger TRG_PRODEF_BI for T_PROCESS_DEF active before insert position 0 as
begin
  if (new.PRODEF_ID is null or new.PRODEF_ID <= 0) then
    new.PRODEF_ID = gen_id(GEN_PRODEF_ID, 1);
end^

create trigger TRG_PRODET_BI for T_PROCESS_DET active before insert position 0 as
begin
  if (new.PRODET_ID is null or new.PRODET_ID <= 0) then
    new.PRODET_ID = gen_id(GEN_PRODET_ID, 1);
end^

set term ; ^
