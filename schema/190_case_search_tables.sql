-- What the case search reads beside the case card's tables: the search form
-- of the case's subject, the effective last day of a handler-assignment
-- period, and the creditor's collateral and activity rows of a case.
alter table T_YPOTHES add YP_UTHEMA varchar(80);

-- The effective last day belongs with the assignment periods: added here
-- only where the periods' own scripts have not added it already.
set term ^ ;
execute block as
begin
  if (not exists (select 1 from RDB$RELATION_FIELDS
                  where RDB$RELATION_NAME = 'T_CROSSCASE_COLL' and RDB$FIELD_NAME = 'CCC_RENDDATE')) then
    execute statement 'alter table T_CROSSCASE_COLL add CCC_RENDDATE date';
end^
set term ; ^

-- The collateral rows that a creditor sends for its cases.
create table T_CUSTOMDNM_LECO (
  CDNMLECO_ID integer not null primary key,
  CDNMLECO_CASE integer not null references T_YPOTHES (YP_ID) on delete cascade,
  CDNMLECO_7 varchar(250),
  CDNMLECO_USER_INS integer,
  CDNMLECO_USER_UPD integer,
  CDNMLECO_WHEN_INS timestamp default current_timestamp,
  CDNMLECO_WHEN_UPD timestamp default current_timestamp
);
create index IDX_CDNMLECO_CASE on T_CUSTOMDNM_LECO (CDNMLECO_CASE);
create generator GEN_CDNMLECO_ID;

-- The activity rows (dated actions with a comment) that a creditor sends.
create table T_CUSTOMDNM_ACTV (
  CDNMACTV_ID integer not null primary key,
  CDNMACTV_CASE integer not null references T_YPOTHES (YP_ID) on delete cascade,
  CDNMACTV_7 date,
  CDNMACTV_12 varchar(250),
  CDNMACTV_USER_INS integer,
  CDNMACTV_USER_UPD integer,
  CDNMACTV_WHEN_INS timestamp default current_timestamp,
  CDNMACTV_WHEN_UPD timestamp default current_timestamp
);
create index IDX_CDNMACTV_CASE on T_CUSTOMDNM_ACTV (CDNMACTV_CASE);
create generator GEN_CDNMACTV_ID;
