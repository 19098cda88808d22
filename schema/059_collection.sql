-- Debt collection: each creditor's own action codes, their links to the
-- office's action types, and the collection case aggregates.
create table T_COLL_CUST_ENTYPES (
  CCET_ID integer not null primary key,
  CCET_CATEG integer not null,
  CCET_TREECODE varchar(18),
  CCET_DESCR varchar(100),
  CCET_ATTR integer default 0,
  CCET_CODE varchar(20),
  CCET_CUSTCODE2 varchar(20),
  CCET_USED char(1) default '+',
  CCET_STR1 varchar(100),
  CCET_USER_INS integer,
  CCET_USER_UPD integer,
  CCET_WHEN_INS timestamp default current_timestamp,
  CCET_WHEN_UPD timestamp default current_timestamp
);
create index IDX_CCET_CATEG on T_COLL_CUST_ENTYPES (CCET_CATEG);
create generator GEN_CCET_ID;

create table T_COLL_CROSSCUST_ET (
  CCCET_ID integer not null primary key,
  CCCET_CATEG integer not null,
  CCCET_ET integer not null,
  CCCET_CCET integer not null,
  CCCET_ACTIVE char(1) default '+',
  CCCET_USER_INS integer,
  CCCET_USER_UPD integer,
  CCCET_WHEN_INS timestamp default current_timestamp,
  CCCET_WHEN_UPD timestamp default current_timestamp
);
create index IDX_CCCET_CATEG on T_COLL_CROSSCUST_ET (CCCET_CATEG);
create generator GEN_CCCET_ID;

create table T_COLL_CASEAGGR (
  CCA_ID integer not null primary key,
  CCA_DESCR varchar(100),
  CCA_USER_INS integer,
  CCA_USER_UPD integer,
  CCA_WHEN_INS timestamp default current_timestamp,
  CCA_WHEN_UPD timestamp default current_timestamp
);
create generator GEN_CCA_ID;
