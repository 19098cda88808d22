insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_USER_PASSWORDS', 0, '');
-- each user's own work: record sets, last opened records, internal mail, settings
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_RECSETS', 0, 'SIUD');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_RECSET_DET', 0, 'SIUD');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_LAST_ACCESSED', 0, 'SIUD');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_INTERNAL_EMAILS', 0, 'SIUD');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_INTEMAILS_DET', 0, 'SIUD');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_DBINI', 0, 'SIUD');
-- the help tables that every window reads, written with their selection's rights
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_ENTYPES', 16, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_ROLES', 17, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_ROLE_SELECTIONS', 17, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_USERS', 18, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_USER_SELECTIONS', 18, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_MPL', 24, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_MPL', 25, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_MPL', 59, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_LGACCOUNTS', 27, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_LGPERIODS', 29, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_PROCESS_DEF', 44, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_PROCESS_DET', 44, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_ENSHMA_TYPES', 60, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_PRICELISTS', 68, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_PRICELISTS_DET', 68, 'S');

set term ^ ;

create trigger TRG_TRG_RIGHTS_VERSION for T_TABLE_RIGHTS active after insert or update or delete position 0 as
begin
  if (gen_id(GEN_RIGHTS_VERSION, 1) = 0) then exit;
end^

create trigger TRG_RSE_RIGHTS_VERSION for T_ROLE_SELECTIONS active after insert or update or delete position 0 as
begin
  if (gen_id(GEN_RIGHTS_VERSION, 1) = 0) then exit;
end^

create trigger TRG_USE_RIGHTS_VERSION for T_USER_SELECTIONS active after insert or update or delete position 0 as
begin
  if (gen_id(GEN_RIGHTS_VERSION, 1) = 0) then exit;
end^

create trigger TRG_USR_RIGHTS_VERSION for T_USERS active after update position 0 as
begin
  if (new.USR_ROLE is distinct from old.USR_ROLE) then
    if (gen_id(GEN_RIGHTS_VERSION, 1) = 0) then exit;
end^

create trigger TRG_DDL_RIGHTS_VERSION active after any ddl statement position 0 as
begin
  if (gen_id(GEN_RIGHTS_VERSION, 1) = 0) then exit;
end^

set term ; ^
