-- Fee-stamp types, the ledger's chart of accounts and periods, and the price
-- lists of action types.
create table T_ENSHMA_TYPES (
  ENSHTY_ID integer not null primary key,
  ENSHTY_CATEG integer default 0,
  ENSHTY_SDESCR varchar(20),
  ENSHTY_SUDESCR varchar(20),
  ENSHTY_DESCR varchar(100),
  ENSHTY_VALUE double precision default 0,
  ENSHTY_CODE varchar(15),
  ENSHTY_USER_INS integer,
  ENSHTY_USER_UPD integer,
  ENSHTY_WHEN_INS timestamp default current_timestamp,
  ENSHTY_WHEN_UPD timestamp default current_timestamp,
  ENSHTY_WHEN_LUPD timestamp
);
create generator GEN_ENSHTY_ID;

create table T_LGACCOUNTS (
  LG_ID integer not null primary key,
  LG_DESCR varchar(100),
  LG_TREEKOD varchar(18),
  LG_CAT integer default 0,
  LG_MOVE_TOT char(1) default '-',
  LG_ATTR integer default 0,
  LG_CODE varchar(20),
  LG_USER_INS integer,
  LG_USER_UPD integer,
  LG_WHEN_INS timestamp default current_timestamp,
  LG_WHEN_UPD timestamp default current_timestamp
);
create generator GEN_LG_ID;

create table T_LGPERIODS (
  LGP_ID integer not null primary key,
  LGP_DESCR varchar(60),
  LGP_USER_INS integer,
  LGP_USER_UPD integer,
  LGP_WHEN_INS timestamp default current_timestamp,
  LGP_WHEN_UPD timestamp default current_timestamp
);
create generator GEN_LGP_ID;

create table T_PRICELISTS (
  PRILI_ID integer not null primary key,
  PRILI_DESCR varchar(100),
  PRILI_USER_INS integer,
  PRILI_USER_UPD integer,
  PRILI_WHEN_INS timestamp default current_timestamp,
  PRILI_WHEN_UPD timestamp default current_timestamp
);
create generator GEN_PRILI_ID;

create table T_PRICELISTS_DET (
  PRILIDET_ID integer not null primary key,
  PRILIDET_PRICELIST integer not null,
  PRILIDET_ENTYPE integer not null,
  PRILIDET_KIND integer default 0,
  PRILIDET_VALUE numeric(15,2) default 0,
  PRILIDET_USER_INS integer,
  PRILIDET_USER_UPD integer,
  PRILIDET_WHEN_INS timestamp default current_timestamp,
  PRILIDET_WHEN_UPD timestamp default current_timestamp
);
create generator GEN_PRILIDET_ID;
