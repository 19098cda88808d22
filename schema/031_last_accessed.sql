-- The records each user opened or changed last, newest with the highest ID;
-- the server keeps a bounded number per user and record type.
create table T_LAST_ACCESSED (
  LASTACC_ID integer not null primary key,
  LASTACC_USER integer not null,
  LASTACC_TABLE integer not null,
  LASTACC_REC integer not null,
  LASTACC_WHEN timestamp default current_timestamp,
  LASTACC_UPDATED smallint default 0
);
create generator GEN_LASTACC_ID;
create index IDX_LASTACC_USER_TABLE on T_LAST_ACCESSED (LASTACC_USER, LASTACC_TABLE);
