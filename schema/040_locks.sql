-- Record locks held by the application server, one row per locked record;
-- row -9999 stands for the whole table. The holder columns answer a refused
-- lock request; a node's rows go when it leaves.
create table T_LOCK_RECS (
  LCK_TABLEID integer not null,
  LCK_ROWID bigint not null,
  LCK_NODEID varchar(40) not null,
  LCK_USRID integer not null,
  LCK_USERNAME varchar(60),
  LCK_STATION varchar(64),
  LCK_APPL varchar(40),
  LCK_IP varchar(64),
  LCK_WHENINFO timestamp not null,
  LCK_DESCR varchar(200),
  constraint PK_LOCK_RECS primary key (LCK_TABLEID, LCK_ROWID)
);
create index IDX_LCK_NODEID on T_LOCK_RECS (LCK_NODEID);
