-- Office-wide settings: one row per section and key, the value in its stored
-- text form and its kind ("STR", "INT", "ILOGICAL", "FLOAT", "DATE", "TIME",
-- "DATETIME", "MEMO"). Sections and keys are kept in upper case.
create table T_DBINI (
  INI_ID integer not null primary key,
  INI_SECTION varchar(60) not null,
  INI_VAR varchar(60) not null,
  INI_VALUE varchar(300),
  INI_DESCR varchar(60),
  INI_TYPE varchar(10),
  INI_ATTR integer default 0,
  INI_USER_INS integer,
  INI_USER_UPD integer,
  INI_WHEN_INS timestamp default current_timestamp,
  INI_WHEN_UPD timestamp default current_timestamp,
  INI_WHEN_LUPD timestamp,
  constraint UQ_DBINI_SECTION_VAR unique (INI_SECTION, INI_VAR)
);
create generator GEN_INI_ID;
