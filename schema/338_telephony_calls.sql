-- The calls the telephony service announces as new, beside the call rows it
-- writes; every user reads them, only the service writes them.
create table T_NEW_CALLS (
  NCA_ID integer not null primary key,
  NCA_TCD integer,
  NCA_TEL integer,
  NCA_SYNALL integer,
  NCA_LINE varchar(20),
  NCA_USER integer,
  NCA_NUMBER varchar(40),
  NCA_WHEN timestamp default current_timestamp
);
create index IDX_NCA_TCD on T_NEW_CALLS (NCA_TCD);
create generator GEN_NCA_ID;

set term ^ ;
create trigger TRG_NCA_BI for T_NEW_CALLS active before insert position 0 as
begin
  if (new.NCA_ID is null or new.NCA_ID <= 0) then
    new.NCA_ID = gen_id(GEN_NCA_ID, 1);
end^
set term ; ^

-- The right of the telephony service. A table selection, not a function
-- one: a function right grants all four letters on its tables, and the
-- service needs to add call rows and nothing more.
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (175, 'T000175', 'T', 0, 'Υπηρεσία τηλεφωνικού κέντρου') matching (SEL_ID);
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_COLL_TELCALLS_DONE', 175, '');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_NEW_CALLS', 175, 'S');
