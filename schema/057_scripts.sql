-- Scripts kept in the database: form scripts, creditor scripts of action
-- cards and the office's own; a row without a language is not run.
create table T_RT_SCRIPTS (
  RSCR_ID integer not null primary key,
  RSCR_CATEG integer default 0,
  RSCR_CODE varchar(40),
  RSCR_DESCR varchar(100),
  RSCR_LANG integer default 0,
  RSCR_MEMO blob sub_type text,
  RSCR_USER_INS integer,
  RSCR_USER_UPD integer,
  RSCR_WHEN_INS timestamp default current_timestamp,
  RSCR_WHEN_UPD timestamp default current_timestamp
);
create generator GEN_RSCR_ID;
