-- Roles and users: the login reads T_USERS; rights rest on the user's role.
create table T_ROLES (
  ROLE_ID integer not null primary key,
  ROLE_NAME varchar(32) not null,
  ROLE_UNAME varchar(32),
  ROLE_DESCR varchar(300),
  ROLE_RESTRICTED blob sub_type text,
  ROLE_DEFFLDS_RESTRICTED blob sub_type text,
  ROLE_ENTYPES_RESTRICTED blob sub_type text,
  ROLE_USER_INS integer,
  ROLE_USER_UPD integer,
  ROLE_WHEN_INS timestamp default current_timestamp,
  ROLE_WHEN_UPD timestamp default current_timestamp
);
create generator GEN_ROL_ID;

create table T_USERS (
  USR_ID integer not null primary key,
  USR_NAME varchar(32) not null,
  USR_UNAME varchar(32),
  USR_ROLE integer default 0 not null,
  USR_GROUP integer default 0,
  USR_SEX smallint default 0,
  USR_LAWYER char(1) default '-',
  USR_ACT char(1) default '+',
  USR_CONNECT char(1) default '+',
  -- the short name the user logs in with, upper-cased
  USR_DIAKR varchar(15),
  -- a salted hash of the upper-cased password, never the password
  USR_PASSW varchar(200),
  USR_EMAIL varchar(60),
  USR_TELCODE varchar(10),
  USR_ADDR1 varchar(60),
  USR_CITY1 varchar(60),
  USR_ZIP1 varchar(60),
  USR_TEL1 varchar(35),
  USR_MOBILE varchar(15),
  USR_AM varchar(20),
  USR_FNAME varchar(32),
  USR_LNAME varchar(50),
  USR_LGACC integer default 0,
  USR_MEMO blob sub_type text,
  USR_USRSTR1 varchar(100),
  USR_USRSTR2 varchar(100),
  USR_USRSTR3 varchar(100),
  USR_USRSTR4 varchar(100),
  USR_USRSTR5 varchar(100),
  USR_USRNUM1 numeric(15,2),
  USR_USRNUM2 numeric(15,2),
  USR_USRNUM3 numeric(15,2),
  USR_USRNUM4 numeric(15,2),
  USR_USRCAT1 integer default 0,
  USR_USRCAT2 integer default 0,
  USR_USRCAT3 integer default 0,
  USR_USRCAT4 integer default 0,
  USR_RESTRICTED blob sub_type text,
  USR_DEFFLDS_RESTRICTED blob sub_type text,
  USR_ENTYPES_RESTRICTED blob sub_type text,
  USR_USER_INS integer,
  USR_USER_UPD integer,
  USR_WHEN_INS timestamp default current_timestamp,
  USR_WHEN_UPD timestamp default current_timestamp
);
create index IDX_USR_DIAKR on T_USERS (USR_DIAKR);
create generator GEN_USER_ID;
