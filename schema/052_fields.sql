-- The field dictionary (captions, display kinds and levels of the columns
-- grids show) and the labels of the office's user-defined fields.
create table T_FIELDS (
  FID_ID integer not null primary key,
  FID_NAME varchar(60) not null,
  FID_TABLE varchar(60),
  FID_LEVEL integer default 0,
  FID_LTYPE integer default 1,
  FID_ATTR integer default 0,
  FID_DESCR varchar(100),
  FID_EDESCR varchar(100),
  FID_USER_INS integer,
  FID_USER_UPD integer,
  FID_WHEN_INS timestamp default current_timestamp,
  FID_WHEN_UPD timestamp default current_timestamp
);
create generator GEN_FID_ID;

create table T_USRLEKT (
  UL_ID integer not null primary key,
  UL_NAME varchar(60),
  UL_USED char(1) default '-',
  UL_DESCR varchar(100),
  UL_EDESCR varchar(100),
  UL_LEVEL integer default 0,
  UL_RESTRICTED integer default 0,
  UL_USER_INS integer,
  UL_USER_UPD integer,
  UL_WHEN_INS timestamp default current_timestamp,
  UL_WHEN_UPD timestamp default current_timestamp
);
create generator GEN_UL_ID;
