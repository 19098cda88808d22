-- Rights: the selections a right can be given on (tables, functions, row
-- limits), the rights of each role, and a user's own values that override
-- the role's for selections the role holds.
create table T_SELECTIONS (
  SEL_ID integer not null primary key,
  SEL_DESCR varchar(80),
  SEL_USER_INS integer,
  SEL_USER_UPD integer,
  SEL_WHEN_INS timestamp default current_timestamp,
  SEL_WHEN_UPD timestamp default current_timestamp
);
create generator GEN_SEL_ID;

create table T_ROLE_SELECTIONS (
  RSE_ID integer not null primary key,
  RSE_ROLE_ID integer not null,
  RSE_SEL_ID integer not null,
  RSE_I_QUERY integer default 0,
  RSE_I_INSERT integer default 0,
  RSE_I_UPDATE integer default 0,
  RSE_I_DELETE integer default 0,
  RSE_USER_INS integer,
  RSE_USER_UPD integer,
  RSE_WHEN_INS timestamp default current_timestamp,
  RSE_WHEN_UPD timestamp default current_timestamp,
  constraint UQ_RSE_ROLE_SEL unique (RSE_ROLE_ID, RSE_SEL_ID)
);
create generator GEN_RSE_ID;

create table T_USER_SELECTIONS (
  USE_ID integer not null primary key,
  USE_USER_ID integer not null,
  USE_SEL_ID integer not null,
  USE_I_QUERY integer default 0,
  USE_I_INSERT integer default 0,
  USE_I_UPDATE integer default 0,
  USE_I_DELETE integer default 0,
  USE_USER_INS integer,
  USE_USER_UPD integer,
  USE_WHEN_INS timestamp default current_timestamp,
  USE_WHEN_UPD timestamp default current_timestamp,
  constraint UQ_USE_USER_SEL unique (USE_USER_ID, USE_SEL_ID)
);
create generator GEN_USE_ID;

-- The users' list in the help-table cache reads nine numeric user fields.
alter table T_USERS
  add USR_USRNUM5 numeric(15,2),
  add USR_USRNUM6 numeric(15,2),
  add USR_USRNUM7 numeric(15,2),
  add USR_USRNUM8 numeric(15,2),
  add USR_USRNUM9 numeric(15,2);
