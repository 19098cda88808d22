-- The rows of the settings that need a right, and the rule that checks
-- them; the table is made a step before, so that an older database can
-- fill it in the step of its upgrade that follows.
-- telephony: the server, the call action types
insert into T_DBINI_SECTION_RIGHTS (DSR_SECTION, DSR_SEL_ID) values ('TEL_SETTINGS_V4', 100005);
insert into T_DBINI_SECTION_RIGHTS (DSR_SECTION, DSR_SEL_ID) values ('TEL_SETTINGS_V4_ENTYPES', 100005);
-- stamps
insert into T_DBINI_SECTION_RIGHTS (DSR_SECTION, DSR_SEL_ID) values ('ENSHMA_MAIN', 100005);
-- the ledger's VAT account and rate; its other settings are everyone's
insert into T_DBINI_SECTION_RIGHTS (DSR_SECTION, DSR_VAR, DSR_SEL_ID) values ('LG_MAIN', 'VAT_APODOSH_ACCOUNT', 100005);
insert into T_DBINI_SECTION_RIGHTS (DSR_SECTION, DSR_VAR, DSR_SEL_ID) values ('LG_MAIN', 'CALC_VAT_PC', 100005);
-- debt collection
insert into T_DBINI_SECTION_RIGHTS (DSR_SECTION, DSR_SEL_ID) values ('COLL_SETTINGS', 100018);

create exception E_SETTINGS_RIGHT 'Δεν έχετε τα απαραίτητα δικαιώματα για αυτή την ενέργεια! Ρυθμίσεις: @1 (δικαίωμα @2)';

set term ^ ;

-- Whether the client attachment's user may write the row of SECTION and
-- VAR. The server's own attachments (no client role) may write anything.
create procedure P_CHECK_SETTINGS_RIGHT (SECTION varchar(60), VAR varchar(60)) as
declare variable SEL_ID integer;
declare variable USER_ID integer;
declare variable ROLE_ID integer;
declare variable ALLOWED integer;
begin
  if (current_role not starting with 'TAVRION_U') then
    exit;
  select first 1 DSR_SEL_ID from T_DBINI_SECTION_RIGHTS
    where DSR_SECTION = upper(:SECTION) and DSR_VAR in ('', upper(:VAR))
    order by DSR_VAR desc
    into :SEL_ID;
  if (SEL_ID is null) then
    exit;
  USER_ID = cast(substring(current_role from 10) as integer);
  select USR_ROLE from T_USERS where USR_ID = :USER_ID into :ROLE_ID;
  if (ROLE_ID in (1, -2)) then
    exit;
  select iif(u.USE_ID is null, r.RSE_I_QUERY, u.USE_I_QUERY)
    from T_ROLE_SELECTIONS r
    left join T_USER_SELECTIONS u on u.USE_USER_ID = :USER_ID and u.USE_SEL_ID = r.RSE_SEL_ID
    where r.RSE_ROLE_ID = :ROLE_ID and r.RSE_SEL_ID = :SEL_ID
    into :ALLOWED;
  if (ALLOWED is distinct from 1) then
    exception E_SETTINGS_RIGHT using (upper(SECTION), SEL_ID);
end^

create trigger TRG_DBINI_SETTINGS_RIGHT for T_DBINI active before insert or update or delete position 0 as
begin
  if (not inserting) then
    execute procedure P_CHECK_SETTINGS_RIGHT (old.INI_SECTION, old.INI_VAR);
  if (not deleting) then
    execute procedure P_CHECK_SETTINGS_RIGHT (new.INI_SECTION, new.INI_VAR);
end^

set term ; ^

grant select on T_DBINI_SECTION_RIGHTS to procedure P_CHECK_SETTINGS_RIGHT;
grant select on T_USERS to procedure P_CHECK_SETTINGS_RIGHT;
grant select on T_ROLE_SELECTIONS to procedure P_CHECK_SETTINGS_RIGHT;
grant select on T_USER_SELECTIONS to procedure P_CHECK_SETTINGS_RIGHT;
grant usage on exception E_SETTINGS_RIGHT to procedure P_CHECK_SETTINGS_RIGHT;
grant execute on procedure P_CHECK_SETTINGS_RIGHT to trigger TRG_DBINI_SETTINGS_RIGHT;
