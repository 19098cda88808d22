-- Places: courts, tax offices, land registries and countries.
create table T_MPL (
  MPL_ID integer not null primary key,
  MPL_KIND integer not null,
  MPL_NAME varchar(100),
  MPL_COUNTRY integer default 0,
  MPL_LEVEL integer default 0,
  MPL_CODE varchar(15),
  MPL_EXTCODE1 varchar(20),
  MPL_EXTCODE2 varchar(20),
  MPL_ISLANDREG char(1) default '-',
  MPL_ISLANDOFF char(1) default '-',
  MPL_EXTCODEARO varchar(20),
  MPL_NOTES2 blob sub_type text,
  MPL_USER_INS integer,
  MPL_USER_UPD integer,
  MPL_WHEN_INS timestamp default current_timestamp,
  MPL_WHEN_UPD timestamp default current_timestamp
);
create generator GEN_MPL_ID;
