-- The debtors' real property as the office records it: the real estate (the
-- building or plot), each owner's right in it (a property), the property's
-- encumbrances, the debtor's settlements with a creditor, and the creditor's
-- own records of real property and liens, which arrive from outside and are
-- only read here but for their skip mark.
alter table T_PROPERTIES
  add PROP_SYNALL integer,
  add PROP_REAS integer default 0,
  add PROP_DATE timestamp,
  add PROP_HOME_M2 numeric(15,2),
  add PROP_LAND_M2 numeric(15,2),
  add PROP_ANCILLARY numeric(15,2),
  add PROP_KATHETOY_M2 numeric(15,2),
  add PROP_FLOOR varchar(30),
  add PROP_BUILDYEAR integer,
  add PROP_STREET varchar(80),
  add PROP_STREETNUM varchar(10),
  add PROP_BLOCK varchar(30),
  add PROP_ZIP varchar(60),
  add PROP_CITY varchar(60),
  add PROP_KAEK varchar(25),
  add PROP_KTHMANO varchar(40),
  add PROP_OWNPC numeric(9,4),
  add PROP_LANDPC numeric(9,4),
  add PROP_LANDREG integer,
  add PROP_LANDREGSTR varchar(120),
  add PROP_DESCR blob sub_type text,
  add PROP_FULLDESCR blob sub_type text,
  add PROP_EXTCODE1 varchar(50),
  add PROP_EXTACTIONCODE varchar(20),
  add PROP_ACTIONCODE varchar(20),
  add PROP_NOTES blob sub_type text,
  add PROP_NOTES2 blob sub_type text,
  add PROP_COLL_SENTDATE timestamp,
  add PROP_STATUS varchar(50),
  add PROP_TRANSFERRED varchar(10),
  add PROP_CV_ID varchar(10),
  add PROP_CV_CODE varchar(50),
  add PROP_CVRP integer,
  add PROP_USER_INS integer,
  add PROP_USER_UPD integer,
  add PROP_WHEN_INS timestamp default current_timestamp,
  add PROP_WHEN_UPD timestamp default current_timestamp,
  add PROP_WHEN_LUPD timestamp;
create index IDX_PROP_SYNALL on T_PROPERTIES (PROP_SYNALL);
-- No foreign key: 0 means not linked, and the property card writes a new
-- property before the new real estate it brings along.
create index IDX_PROP_REAS on T_PROPERTIES (PROP_REAS);
create index IDX_PROP_CVRP on T_PROPERTIES (PROP_CVRP);
create generator GEN_PROP_ID;

alter table T_PROP_BARH
  add PROPBA_PROPERTY integer not null references T_PROPERTIES (PROP_ID) on delete cascade,
  add PROPBA_AA integer,
  add PROPBA_ISOURS char(1) default '-',
  add PROPBA_AMOUNT EMONEY_TYPE,
  add PROPBA_COLL_SENTDATE timestamp,
  add PROPBA_VARADD blob sub_type text,
  add PROPBA_ENID integer,
  add PROPBA_LANDREG_TOME varchar(20),
  add PROPBA_LANDREG_SHEET varchar(20),
  add PROPBA_USER_INS integer,
  add PROPBA_WHEN_INS timestamp default current_timestamp,
  add PROPBA_USER_UPD integer,
  add PROPBA_WHEN_UPD timestamp default current_timestamp,
  add PROPBA_WHEN_LUPD timestamp;
create generator GEN_PROPBA_ID;

create table T_REAL_ESTATE (
  REAS_ID integer not null primary key,
  REAS_TYPE integer default 0,
  REAS_HOME_M2 numeric(15,2),
  REAS_LAND_M2 numeric(15,2),
  REAS_ANCILLARY numeric(15,2),
  REAS_FLOOR varchar(30),
  REAS_BUILDYEAR integer,
  REAS_STREET varchar(80),
  REAS_STREETNUM varchar(10),
  REAS_BLOCK varchar(30),
  REAS_ZIP varchar(60),
  REAS_CITY varchar(60),
  REAS_KAEK varchar(25),
  REAS_CV_ID varchar(10),
  REAS_CV_CODE varchar(50),
  REAS_USER_INS integer,
  REAS_USER_UPD integer,
  REAS_WHEN_INS timestamp default current_timestamp,
  REAS_WHEN_UPD timestamp default current_timestamp,
  REAS_WHEN_LUPD timestamp
);
create generator GEN_REAS_ID;

create table T_AGREK_SETTL (
  AGRESE_ID integer not null primary key,
  AGRESE_ANTI integer,
  AGRESE_2 varchar(100), AGRESE_3 varchar(100), AGRESE_4 timestamp, AGRESE_5 varchar(100),
  AGRESE_6 varchar(100), AGRESE_7 varchar(100), AGRESE_8 varchar(100), AGRESE_9 varchar(100),
  AGRESE_10 varchar(100), AGRESE_11 varchar(100), AGRESE_12 varchar(40), AGRESE_13 varchar(100),
  AGRESE_14 varchar(100), AGRESE_15 varchar(100), AGRESE_16 varchar(100), AGRESE_17 varchar(100),
  AGRESE_18 varchar(100), AGRESE_19 varchar(100), AGRESE_20 varchar(100), AGRESE_21 varchar(100),
  AGRESE_SENTDATE timestamp,
  AGRESE_BANK_DATE timestamp,
  AGRESE_DISCOUNT EMONEY_TYPE,
  AGRESE_AMOUNT EMONEY_TYPE,
  AGRESE_START_DATE timestamp,
  AGRESE_COUNT integer,
  AGRESE_COST1 EMONEY_TYPE,
  AGRESE_COST2 EMONEY_TYPE,
  AGRESE_COST3 EMONEY_TYPE,
  AGRESE_NOTES varchar(250),
  AGRESE_USER_INS integer,
  AGRESE_USER_UPD integer,
  AGRESE_WHEN_UPD timestamp default current_timestamp,
  AGRESE_WHEN_LUPD timestamp
);
create index IDX_AGRESE_ANTI on T_AGREK_SETTL (AGRESE_ANTI);
create generator GEN_AGRESE_ID;

-- The creditor's records, with its columns numbered as it delivers them.
-- CVRP_3 and CVRL_3 hold the debtor's numeric code that the persons carry in
-- a user-defined number field.
create table T_CV_RP (
  CVRP_ID integer not null primary key,
  CVRP_2 varchar(50), CVRP_3 integer, CVRP_4 varchar(50), CVRP_5 varchar(100),
  CVRP_6 varchar(100), CVRP_7 varchar(10), CVRP_8 varchar(50), CVRP_9 varchar(100),
  CVRP_10 varchar(100), CVRP_11 varchar(100), CVRP_12 varchar(250), CVRP_13 varchar(100),
  CVRP_14 varchar(100), CVRP_15 varchar(100), CVRP_16 varchar(100), CVRP_17 varchar(100),
  CVRP_18 numeric(15,2), CVRP_19 varchar(100), CVRP_20 numeric(15,2), CVRP_21 numeric(9,4),
  CVRP_22 varchar(50), CVRP_23 varchar(100), CVRP_24 varchar(100), CVRP_25 varchar(100),
  CVRP_26 varchar(10), CVRP_27 varchar(50), CVRP_28 numeric(9,4), CVRP_29 varchar(50),
  CVRP_30 varchar(50), CVRP_31 varchar(100), CVRP_32 varchar(100),
  CVRP_SKIP char(1) default '-',
  CVRP_DATE timestamp
);
create index IDX_CVRP_3 on T_CV_RP (CVRP_3);

create table T_CV_RL (
  CVRL_ID integer not null primary key,
  CVRL_2 varchar(50), CVRL_3 integer, CVRL_4 varchar(50), CVRL_5 varchar(100),
  CVRL_6 varchar(100), CVRL_7 varchar(10), CVRL_8 varchar(50), CVRL_9 varchar(10),
  CVRL_10 varchar(50), CVRL_11 varchar(20), CVRL_12 varchar(50), CVRL_13 varchar(100),
  CVRL_14 varchar(100), CVRL_15 varchar(100), CVRL_16 timestamp, CVRL_17 EMONEY_TYPE,
  CVRL_18 varchar(100), CVRL_19 varchar(50), CVRL_20 varchar(50), CVRL_21 varchar(20),
  CVRL_DATE timestamp
);
create index IDX_CVRL_3 on T_CV_RL (CVRL_3);

-- Keeps a real estate and its properties in step after a change of either:
-- mode 1 carries the shared fields of property AID to its real estate, mode
-- 2 those of real estate AID to every property on it. The shared fields are
-- the kind, the two areas, the floor, the year and the address; the
-- ancillary area is each row's own. It holds no rights of its own, so it
-- writes with the caller's: a user who may not change the rows is refused.
set term ^ ;
create procedure PR_REAS_PROP (AID integer, AMODE integer)
as
declare variable V_REAS integer;
declare variable V_TYPE integer;
declare variable V_HOME_M2 numeric(15,2);
declare variable V_LAND_M2 numeric(15,2);
declare variable V_FLOOR varchar(30);
declare variable V_BUILDYEAR integer;
declare variable V_STREET varchar(80);
declare variable V_STREETNUM varchar(10);
declare variable V_BLOCK varchar(30);
declare variable V_ZIP varchar(60);
declare variable V_CITY varchar(60);
declare variable V_KAEK varchar(25);
begin
  if (AMODE = 1) then
  begin
    select PROP_REAS, PROP_TYPE, PROP_HOME_M2, PROP_LAND_M2, PROP_FLOOR, PROP_BUILDYEAR, PROP_STREET, PROP_STREETNUM, PROP_BLOCK, PROP_ZIP, PROP_CITY, PROP_KAEK
      from T_PROPERTIES where PROP_ID = :AID
      into :V_REAS, :V_TYPE, :V_HOME_M2, :V_LAND_M2, :V_FLOOR, :V_BUILDYEAR, :V_STREET, :V_STREETNUM, :V_BLOCK, :V_ZIP, :V_CITY, :V_KAEK;
    if (coalesce(V_REAS, 0) <> 0) then
      update T_REAL_ESTATE set
      REAS_TYPE = :V_TYPE,
      REAS_HOME_M2 = :V_HOME_M2,
      REAS_LAND_M2 = :V_LAND_M2,
      REAS_FLOOR = :V_FLOOR,
      REAS_BUILDYEAR = :V_BUILDYEAR,
      REAS_STREET = :V_STREET,
      REAS_STREETNUM = :V_STREETNUM,
      REAS_BLOCK = :V_BLOCK,
      REAS_ZIP = :V_ZIP,
      REAS_CITY = :V_CITY,
      REAS_KAEK = :V_KAEK
      where REAS_ID = :V_REAS;
  end
  else if (AMODE = 2) then
  begin
    if (not exists (select 1 from T_REAL_ESTATE where REAS_ID = :AID)) then
      exit;
    select REAS_TYPE, REAS_HOME_M2, REAS_LAND_M2, REAS_FLOOR, REAS_BUILDYEAR, REAS_STREET, REAS_STREETNUM, REAS_BLOCK, REAS_ZIP, REAS_CITY, REAS_KAEK
      from T_REAL_ESTATE where REAS_ID = :AID
      into :V_TYPE, :V_HOME_M2, :V_LAND_M2, :V_FLOOR, :V_BUILDYEAR, :V_STREET, :V_STREETNUM, :V_BLOCK, :V_ZIP, :V_CITY, :V_KAEK;
    update T_PROPERTIES set
      PROP_TYPE = :V_TYPE,
      PROP_HOME_M2 = :V_HOME_M2,
      PROP_LAND_M2 = :V_LAND_M2,
      PROP_FLOOR = :V_FLOOR,
      PROP_BUILDYEAR = :V_BUILDYEAR,
      PROP_STREET = :V_STREET,
      PROP_STREETNUM = :V_STREETNUM,
      PROP_BLOCK = :V_BLOCK,
      PROP_ZIP = :V_ZIP,
      PROP_CITY = :V_CITY,
      PROP_KAEK = :V_KAEK
      where PROP_REAS = :AID;
  end
end^
set term ; ^

-- The rights: the property records go with selection 63, the encumbrances
-- with 64; the creditor's records are read by everyone, and only the skip
-- mark of its real-property records is ever written, under 63.
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_REAL_ESTATE', 63, '');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_PROPERTIES', 63, '');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_AGREK_SETTL', 63, '');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_PROP_BARH', 64, '');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_CV_RP', 63, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_CV_RL', 0, 'S');
