-- The office-wide settings of the general settings, the pleadings, the
-- cadastral settings and the restrictable standard fields. The list of
-- standard fields has a right of its own; the other three windows name
-- none, so they take the right that the stamps, ledger and telephony
-- settings windows share: the office's settings are not every user's.
insert into T_DBINI_SECTION_RIGHTS (DSR_SECTION, DSR_SEL_ID) values ('APPL_WINDOWS_DOC_PATHLIST', 100005);
insert into T_DBINI_SECTION_RIGHTS (DSR_SECTION, DSR_SEL_ID) values ('APPL_OFFICE_INFO', 100005);
insert into T_DBINI_SECTION_RIGHTS (DSR_SECTION, DSR_SEL_ID) values ('APPL_WINDOWS_DOC_INFO', 100005);
insert into T_DBINI_SECTION_RIGHTS (DSR_SECTION, DSR_SEL_ID) values ('APPL_NEEDED_DATA', 100005);
insert into T_DBINI_SECTION_RIGHTS (DSR_SECTION, DSR_SEL_ID) values ('APPL_DEPT_RESTRICT', 100005);
insert into T_DBINI_SECTION_RIGHTS (DSR_SECTION, DSR_SEL_ID) values ('APPL_SETTINGS', 100005);
insert into T_DBINI_SECTION_RIGHTS (DSR_SECTION, DSR_SEL_ID) values ('DIKOGR_MAIN', 100005);
insert into T_DBINI_SECTION_RIGHTS (DSR_SECTION, DSR_SEL_ID) values ('KTHMA_MAIN', 100005);
insert into T_DBINI_SECTION_RIGHTS (DSR_SECTION, DSR_SEL_ID) values ('STD_FLD_RESTRICT_LIST', 100004);
-- The general settings window's editing lock.
insert into T_LOCK_RIGHTS (LKR_TABLE_ID, LKR_SEL_ID) values (1001, 100005);

set term ^ ;

-- Whether the client attachment's user holds the right LETTER ('S', 'I',
-- 'U' or 'D'; a function right is its 'S') of selection SEL_ID: the role's
-- row, replaced by the user's own row where he has one, as the login folds
-- them. The full-rights roles and the server's own attachments (no client
-- role) hold every right.
create procedure P_CLIENT_HAS_RIGHT (SEL_ID integer, LETTER char(1)) returns (ALLOWED smallint) as
declare variable USER_ID integer;
declare variable ROLE_ID integer;
declare variable RIGHT_VALUE integer;
begin
  ALLOWED = 1;
  if (current_role starting with 'TAVRION_U') then
  begin
    USER_ID = cast(substring(current_role from 10) as integer);
    select USR_ROLE from T_USERS where USR_ID = :USER_ID into :ROLE_ID;
    if (ROLE_ID is distinct from 1 and ROLE_ID is distinct from -2) then
    begin
      select decode(:LETTER,
                    'I', iif(u.USE_ID is null, r.RSE_I_INSERT, u.USE_I_INSERT),
                    'U', iif(u.USE_ID is null, r.RSE_I_UPDATE, u.USE_I_UPDATE),
                    'D', iif(u.USE_ID is null, r.RSE_I_DELETE, u.USE_I_DELETE),
                    iif(u.USE_ID is null, r.RSE_I_QUERY, u.USE_I_QUERY))
        from T_ROLE_SELECTIONS r
        left join T_USER_SELECTIONS u on u.USE_USER_ID = :USER_ID and u.USE_SEL_ID = r.RSE_SEL_ID
        where r.RSE_ROLE_ID = :ROLE_ID and r.RSE_SEL_ID = :SEL_ID
        into :RIGHT_VALUE;
      ALLOWED = iif(RIGHT_VALUE is not distinct from 1, 1, 0);
    end
  end
  suspend;
end^

alter procedure P_CHECK_SETTINGS_RIGHT (SECTION varchar(60), VAR varchar(60)) as
declare variable SEL_ID integer;
declare variable ALLOWED smallint;
begin
  select first 1 DSR_SEL_ID from T_DBINI_SECTION_RIGHTS
    where DSR_SECTION = upper(:SECTION) and DSR_VAR in ('', upper(:VAR))
    order by DSR_VAR desc
    into :SEL_ID;
  if (SEL_ID is null) then
    exit;
  select ALLOWED from P_CLIENT_HAS_RIGHT (:SEL_ID, 'S') into :ALLOWED;
  if (ALLOWED = 0) then
    exception E_SETTINGS_RIGHT using (upper(SECTION), SEL_ID);
end^

set term ; ^

grant select on T_USERS to procedure P_CLIENT_HAS_RIGHT;
grant select on T_ROLE_SELECTIONS to procedure P_CLIENT_HAS_RIGHT;
grant select on T_USER_SELECTIONS to procedure P_CLIENT_HAS_RIGHT;
grant execute on procedure P_CLIENT_HAS_RIGHT to procedure P_CHECK_SETTINGS_RIGHT;
revoke select on T_USERS from procedure P_CHECK_SETTINGS_RIGHT;
revoke select on T_ROLE_SELECTIONS from procedure P_CHECK_SETTINGS_RIGHT;
revoke select on T_USER_SELECTIONS from procedure P_CHECK_SETTINGS_RIGHT;
