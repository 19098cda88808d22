-- The rights version moves when a change of rights commits, not when it is
-- written: a generator moves at once and outside the transaction, so a
-- request read between the change and its commit would take the old rights
-- for the new version and keep them until the next change. Its one row
-- is written by the commit trigger of the next script alone.
create table T_RIGHTS_VERSION (
  RV_ID smallint not null,
  RV_VERSION bigint not null,
  constraint PK_RIGHTS_VERSION primary key (RV_ID)
);
