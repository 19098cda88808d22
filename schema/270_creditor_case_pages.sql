-- The rows that creditors send for the cases the office collects for them,
-- which the case card shows on the creditor's own page: one bank's
-- settlement applications, two telecom creditors' invoices. The collateral
-- and activity rows of the third creditor are already there.
create table T_CORVANE_CASES_APP (
  CVAPP_ID integer not null primary key,
  CVAPP_CASE integer not null references T_YPOTHES (YP_ID) on delete cascade,
  CVAPP_NUM varchar(100),
  CVAPP_MAIN_CIF varchar(100),
  CVAPP_6 varchar(100),
  CVAPP_7 varchar(100),
  CVAPP_8 varchar(100),
  CVAPP_9 varchar(100),
  CVAPP_10 varchar(100),
  CVAPP_11 numeric(15,2),
  CVAPP_12 date,
  CVAPP_13 date,
  CVAPP_14 date,
  CVAPP_15 date,
  CVAPP_16 date,
  CVAPP_17 date,
  CVAPP_18 date,
  CVAPP_19 varchar(2000),
  CVAPP_20 varchar(2000),
  CVAPP_21 varchar(100),
  CVAPP_22 varchar(100),
  CVAPP_23 numeric(15,2),
  CVAPP_24 varchar(100),
  CVAPP_25 varchar(100),
  CVAPP_26 varchar(100),
  CVAPP_27 varchar(100),
  CVAPP_28 numeric(15,2),
  CVAPP_29 varchar(100),
  CVAPP_30 numeric(15,2),
  CVAPP_31 numeric(15,2),
  CVAPP_32 varchar(100),
  CVAPP_33 varchar(100),
  CVAPP_34 varchar(100),
  CVAPP_35 integer,
  CVAPP_36 varchar(100),
  CVAPP_37 numeric(15,2),
  CVAPP_38 date,
  CVAPP_39 numeric(15,2),
  CVAPP_40 numeric(15,2),
  CVAPP_41 varchar(100),
  CVAPP_42 integer,
  CVAPP_43 integer,
  CVAPP_44 varchar(100),
  CVAPP_45 integer,
  CVAPP_46 integer,
  CVAPP_47 integer,
  CVAPP_48 integer,
  CVAPP_49 integer,
  CVAPP_50 integer,
  CVAPP_51 numeric(15,2),
  CVAPP_52 integer,
  CVAPP_53 numeric(15,2),
  CVAPP_54 integer,
  CVAPP_55 integer,
  CVAPP_56 integer,
  CVAPP_57 integer,
  CVAPP_58 varchar(100),
  CVAPP_59 varchar(100),
  CVAPP_60 varchar(100),
  CVAPP_USER_INS integer,
  CVAPP_USER_UPD integer,
  CVAPP_WHEN_INS timestamp default current_timestamp,
  CVAPP_WHEN_UPD timestamp default current_timestamp
);
create index IDX_CVAPP_CASE on T_CORVANE_CASES_APP (CVAPP_CASE);
create generator GEN_CVAPP_ID;

create table T_TELVAR_INV (
  TELVARI_ID integer not null primary key,
  TELVARI_CASE integer not null references T_YPOTHES (YP_ID) on delete cascade,
  TELVARI_INVREF varchar(40),
  TELVARI_SUBRINFO varchar(100),
  TELVARI_AMDUE numeric(15,2),
  TELVARI_EXODA numeric(15,2),
  TELVARI_TOKOI numeric(15,2),
  TELVARI_PLUSALL numeric(15,2),
  TELVARI_CUSTCODE varchar(40),
  TELVARI_DATESTR varchar(20),
  TELVARI_DUEDAYS integer,
  TELVARI_DUEDATE date
);
create index IDX_TELVARI_CASE on T_TELVAR_INV (TELVARI_CASE);
create generator GEN_TELVARI_ID;

create table T_QUENBY_INV (
  QUENBYI_ID integer not null primary key,
  QUENBYI_CASE integer not null references T_YPOTHES (YP_ID) on delete cascade,
  QUENBYI_INVREF varchar(40),
  QUENBYI_CUSTCODE varchar(40),
  QUENBYI_AMDUE numeric(15,2),
  QUENBYI_DATESTR varchar(20),
  QUENBYI_DUEDATE date
);
create index IDX_QUENBYI_CASE on T_QUENBY_INV (QUENBYI_CASE);
create generator GEN_QUENBYI_ID;
