-- Action types, a tree by their tree codes.
create table T_ENTYPES (
  ET_ID integer not null primary key,
  ET_LEKT varchar(100),
  ET_ELEKT varchar(100),
  ET_CAT integer default 0,
  ET_KODID varchar(18),
  ET_ATTR integer default 0,
  ET_HASSTATUS char(1) default '-',
  ET_CODE varchar(15),
  ET_DISP integer default 0,
  ET_COLOR integer default 0,
  ET_DI_SUBJECT varchar(100),
  ET_DI_STATE integer default 0,
  ET_NEWATTR integer default 0,
  ET_VATID integer default 0,
  ET_USER_INS integer,
  ET_USER_UPD integer,
  ET_WHEN_INS timestamp default current_timestamp,
  ET_WHEN_UPD timestamp default current_timestamp
);
create generator GEN_ET_ID;
