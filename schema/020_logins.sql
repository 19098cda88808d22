-- One row per logged-in node, kept by the application server.
create table T_LOGINS (
  LIN_NODEID varchar(40) not null primary key,
  LG_USERID integer not null,
  LG_APPLICATION varchar(40),
  LG_APPLVERSION varchar(40),
  LG_IPADDR varchar(64),
  LG_STATION varchar(64),
  LG_WHENINFO timestamp
);
create index IDX_LG_USERID on T_LOGINS (LG_USERID);

-- The schema and data versions the database has, written when it is created.
create table T_DBVERSION (
  DBV_SCHEMA varchar(10) not null,
  DBV_DATA varchar(10) not null,
  DBV_WHEN_UPD timestamp default current_timestamp
);
