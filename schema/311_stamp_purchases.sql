-- Fee-stamp purchases: the document of a purchase, whose lines are stamp
-- moves pointing to it.
create table T_ENSH_DOCS (
  ENSHDOC_ID integer not null primary key,
  ENSHDOC_DATE date,
  ENSHDOC_NUM varchar(20),
  ENSHDOC_DESCR varchar(20),
  ENSHDOC_TOTAL EMONEY_TYPE default 0,
  ENSHDOC_USER integer default 0,
  ENSHDOC_USER_INS integer,
  ENSHDOC_USER_UPD integer,
  ENSHDOC_WHEN_INS timestamp default current_timestamp,
  ENSHDOC_WHEN_UPD timestamp default current_timestamp,
  ENSHDOC_WHEN_LUPD timestamp
);
create generator GEN_ENSHDOC_ID;
create index IDX_ENSHMOVE_DOC on T_ENSH_MOVES (ENSHMOVE_DOC);

set term ^ ;

-- A deleted purchase must leave the stock; the uses on actions (ENID <> 0)
-- are never touched.
create trigger TRG_ENSHDOC_AD for T_ENSH_DOCS active after delete position 0 as
begin
  delete from T_ENSH_MOVES where ENSHMOVE_DOC = old.ENSHDOC_ID and ENSHMOVE_ENID = 0;
end^

set term ; ^

grant select, delete on T_ENSH_MOVES to trigger TRG_ENSHDOC_AD;

insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_ENSH_DOCS', 60, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_ENSH_MOVES', 60, 'S');
