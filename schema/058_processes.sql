-- Series of dated actions and their steps in order.
create table T_PROCESS_DEF (
  PRODEF_ID integer not null primary key,
  PRODEF_DESCR varchar(100),
  PRODEF_USER_INS integer,
  PRODEF_USER_UPD integer,
  PRODEF_WHEN_INS timestamp default current_timestamp,
  PRODEF_WHEN_UPD timestamp default current_timestamp
);
create generator GEN_PRODEF_ID;

create table T_PROCESS_DET (
  PRODET_ID integer not null primary key,
  PRODET_PROCESS integer not null,
  PRODET_SERIAL integer default 0,
  PRODET_USER_INS integer,
  PRODET_USER_UPD integer,
  PRODET_WHEN_INS timestamp default current_timestamp,
  PRODET_WHEN_UPD timestamp default current_timestamp
);
create index IDX_PRODET_PROCESS on T_PROCESS_DET (PRODET_PROCESS);
create generator GEN_PRODET_ID;
