-- What hangs on a person: his contacts, the collection addresses, phones,
-- identities and properties, the collection phones with the calls made to
-- them, the links between records of the same debtor, and every user's
-- favourite records.
create table T_SYNALL_CROSS (
  SYCR_ID integer not null primary key,
  SYCR_MASTER integer not null,
  SYCR_SLAVE integer not null,
  SYCR_USER_INS integer,
  SYCR_USER_UPD integer,
  SYCR_WHEN_INS timestamp default current_timestamp,
  SYCR_WHEN_UPD timestamp default current_timestamp
);
create index IDX_SYCR_MASTER on T_SYNALL_CROSS (SYCR_MASTER);
create index IDX_SYCR_SLAVE on T_SYNALL_CROSS (SYCR_SLAVE);
create generator GEN_SYCR_ID;

create table T_SYNALL_COLL (
  SCO_ID integer not null primary key,
  SCO_SYNALL integer not null,
  SCO_TYPE integer default 0,
  SCO_TYPESTR varchar(30),
  SCO_STR1 varchar(100),
  SCO_STR2 varchar(100),
  SCO_MSTR1 varchar(100),
  SCO_MSTR2 varchar(50),
  SCO_SSTR1 varchar(20),
  SCO_YEAR integer default 0,
  SCO_INT1 integer default 0,
  SCO_INT2 integer default 0,
  SCO_LAT double precision,
  SCO_LNG double precision,
  SCO_USER_INS integer,
  SCO_USER_UPD integer,
  SCO_WHEN_INS timestamp default current_timestamp,
  SCO_WHEN_UPD timestamp default current_timestamp
);
create index IDX_SCO_SYNALL on T_SYNALL_COLL (SCO_SYNALL);
create generator GEN_SCO_ID;

create table T_COLL_TELS (
  CTE_ID integer not null primary key,
  CTE_SYNALL integer not null,
  CTE_TEL varchar(35),
  CTE_TYPESTR varchar(30),
  CTE_VALUE integer default 0,
  CTE_HAND_VALUE integer default 0,
  CTE_DESCR varchar(100),
  CTE_NOTES varchar(255),
  CTE_CALLS integer default 0,
  CTE_REPLIES integer default 0,
  CTE_WHEN_LASTCALL timestamp,
  CTE_WHEN_LASTREPLY timestamp,
  CTE_LOGICAL_DEL char(1) default '-',
  CTE_USER_INS integer,
  CTE_USER_UPD integer,
  CTE_WHEN_INS timestamp default current_timestamp,
  CTE_WHEN_UPD timestamp default current_timestamp
);
create index IDX_CTE_SYNALL on T_COLL_TELS (CTE_SYNALL);
create index IDX_CTE_TEL on T_COLL_TELS (CTE_TEL);
create generator GEN_CTE_ID;

-- Durations are parts of a day, as the date arithmetic gives them.
create table T_COLL_TELCALLS_DONE (
  TCD_ID integer not null primary key,
  TCD_TEL integer not null,
  TCD_WHEN timestamp,
  TCD_USER integer,
  TCD_REPLIED char(1) default '-',
  TCD_DURATION double precision default 0,
  TCD_INOUT integer default 0,
  TCD_CALL_KIND integer default 0,
  TCD_ISDN_CALL integer default 0,
  TCD_RESULT integer default 0,
  TCD_DURATION_CONN double precision default 0,
  TCD_ORIGINKIND integer default 0,
  TCD_HISTORY integer default 0,
  TCD_USER_INS integer,
  TCD_USER_UPD integer,
  TCD_WHEN_INS timestamp default current_timestamp,
  TCD_WHEN_UPD timestamp default current_timestamp
);
create index IDX_TCD_TEL on T_COLL_TELCALLS_DONE (TCD_TEL);
create generator GEN_TCD_ID;

create table T_COLL_SAME (
  CS_ID integer not null primary key,
  CS_SYNALL integer not null,
  CS_SYNALL_TO integer not null,
  CS_USER_INS integer,
  CS_USER_UPD integer,
  CS_WHEN_INS timestamp default current_timestamp,
  CS_WHEN_UPD timestamp default current_timestamp
);
create index IDX_CS_SYNALL on T_COLL_SAME (CS_SYNALL);
create index IDX_CS_SYNALL_TO on T_COLL_SAME (CS_SYNALL_TO);
create generator GEN_CS_ID;

-- A record is a favourite of a user at most once.
create table T_LOVEDRECS (
  LOV_ID integer not null primary key,
  LOV_USER integer not null,
  LOV_TABLEID integer not null,
  LOV_REC integer not null,
  LOV_WHEN_INS timestamp default current_timestamp,
  constraint UQ_LOV_USER_REC unique (LOV_USER, LOV_TABLEID, LOV_REC)
);
create generator GEN_LOV_ID;

set term ^ ;

-- Rows written by the client carry temporary negative IDs, or none: the
-- database gives them their final keys.
create trigger TRG_SYCR_BI for T_SYNALL_CROSS active before insert position 0 as
begin
  if (new.SYCR_ID is null or new.SYCR_ID <= 0) then
    new.SYCR_ID = gen_id(GEN_SYCR_ID, 1);
end^

create trigger TRG_TCD_BI for T_COLL_TELCALLS_DONE active before insert position 0 as
begin
  if (new.TCD_ID is null or new.TCD_ID <= 0) then
    new.TCD_ID = gen_id(GEN_TCD_ID, 1);
end^

create trigger TRG_CS_BI for T_COLL_SAME active before insert position 0 as
begin
  if (new.CS_ID is null or new.CS_ID <= 0) then
    new.CS_ID = gen_id(GEN_CS_ID, 1);
end^

create trigger TRG_LOV_BI for T_LOVEDRECS active before insert position 0 as
begin
  if (new.LOV_ID is null or new.LOV_ID <= 0) then
    new.LOV_ID = gen_id(GEN_LOV_ID, 1);
end^

set term ; ^

-- Persons are read by everyone and written with the rights of their kind;
-- favourites are each user's own.
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_SYNALL', 1, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_SYNALL', 2, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_SYNALL', 3, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_SYNALL', 4, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_SYNALL', 5, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_SYNALL', 6, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_SYNALL', 7, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_SYNALL_CROSS', 1, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_SYNALL_CROSS', 2, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_SYNALL_CROSS', 3, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_SYNALL_CROSS', 4, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_SYNALL_CROSS', 5, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_SYNALL_CROSS', 6, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_SYNALL_CROSS', 7, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_SYNALL_COLL', 2, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_COLL_TELS', 2, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_COLL_TELCALLS_DONE', 2, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_COLL_SAME', 2, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_LOVEDRECS', 0, 'SIUD');
