-- Alternative sets of labels for the user-defined fields.
create table T_USERDEF_SETS (
  UDS_ID integer not null primary key,
  UDS_DESCR varchar(100),
  UDS_USER_INS integer,
  UDS_USER_UPD integer,
  UDS_WHEN_INS timestamp default current_timestamp,
  UDS_WHEN_UPD timestamp default current_timestamp,
  UDS_WHEN_LUPD timestamp
);
create generator GEN_UDS_ID;

create table T_USERDEF_SETDET (
  UDSD_ID integer not null primary key,
  UDSD_SET integer not null,
  UDSD_UDEF integer not null,
  UDSD_USED char(1) default '+',
  UDSD_DESCR varchar(100),
  UDSD_EDESCR varchar(100),
  UDSD_RESTRICTED integer default 0,
  UDSD_USER_INS integer,
  UDSD_USER_UPD integer,
  UDSD_WHEN_INS timestamp default current_timestamp,
  UDSD_WHEN_UPD timestamp default current_timestamp
);
create index IDX_UDSD_SET on T_USERDEF_SETDET (UDSD_SET);
create generator GEN_UDSD_ID;
