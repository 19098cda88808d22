-- Variable categories: numbered lists (departments, case statuses, ...) whose
-- entries form a tree by their tree codes; and the database's own fixed
-- codes, one row per purpose.
create table T_VARCATEG (
  VC_ID integer not null primary key,
  VC_PERIG varchar(80),
  VC_KOD varchar(18),
  VC_CATEG integer not null,
  VC_ATTR integer default 0,
  VC_CODE varchar(15),
  VC_USED char(1) default '+',
  VC_USER_INS integer,
  VC_USER_UPD integer,
  VC_WHEN_INS timestamp default current_timestamp,
  VC_WHEN_UPD timestamp default current_timestamp,
  VC_WHEN_LUPD timestamp
);
create index IDX_VC_CATEG on T_VARCATEG (VC_CATEG);
create generator GEN_VC_ID;

create table T_VARKODS (
  ID integer not null primary key,
  DESCR varchar(80),
  INT1 integer default 0,
  INT2 integer default 0
);
