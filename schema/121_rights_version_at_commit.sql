-- Two rights changes committing at the same moment meet as an update
-- conflict on the version row, which the later one reports.
insert into T_RIGHTS_VERSION (RV_ID, RV_VERSION) values (1, 1);
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_RIGHTS_VERSION', 0, '');

set term ^ ;

alter trigger TRG_TRG_RIGHTS_VERSION as
begin
  if (rdb$set_context('USER_TRANSACTION', 'TAVRION_RIGHTS_CHANGED', '1') = 0) then exit;
end^

alter trigger TRG_RSE_RIGHTS_VERSION as
begin
  if (rdb$set_context('USER_TRANSACTION', 'TAVRION_RIGHTS_CHANGED', '1') = 0) then exit;
end^

alter trigger TRG_USE_RIGHTS_VERSION as
begin
  if (rdb$set_context('USER_TRANSACTION', 'TAVRION_RIGHTS_CHANGED', '1') = 0) then exit;
end^

alter trigger TRG_USR_RIGHTS_VERSION as
begin
  if (new.USR_ROLE is distinct from old.USR_ROLE) then
    if (rdb$set_context('USER_TRANSACTION', 'TAVRION_RIGHTS_CHANGED', '1') = 0) then exit;
end^

alter trigger TRG_DDL_RIGHTS_VERSION as
begin
  if (rdb$set_context('USER_TRANSACTION', 'TAVRION_RIGHTS_CHANGED', '1') = 0) then exit;
end^

create trigger TRG_RIGHTS_VERSION_COMMIT active on transaction commit position 0 as
begin
  if (rdb$get_context('USER_TRANSACTION', 'TAVRION_RIGHTS_CHANGED') is not null) then
    update T_RIGHTS_VERSION set RV_VERSION = RV_VERSION + 1 where RV_ID = 1;
end^

set term ; ^

grant select, update on T_RIGHTS_VERSION to trigger TRG_RIGHTS_VERSION_COMMIT;
