-- The references that the merges move, and the merge procedures; the table
-- and the exceptions are known by now.

-- Persons, by their T_SYNALL ID.
insert into T_MERGE_REFS values ('PERSON', 'T_YPOTHES', 'YP_CUST');
insert into T_MERGE_REFS values ('PERSON', 'T_YPOTHES', 'YP_ANTI');
insert into T_MERGE_REFS values ('PERSON', 'T_YPOTHES', 'YP_ADIK');
insert into T_MERGE_REFS values ('PERSON', 'T_YPOTHES', 'YP_EDIK');
insert into T_MERGE_REFS values ('PERSON', 'T_ENERG', 'EN_DEP');
insert into T_MERGE_REFS values ('PERSON', 'T_ENERG', 'EN_SYMB');
insert into T_MERGE_REFS values ('PERSON', 'T_ENERG', 'EN_EDIK');
insert into T_MERGE_REFS values ('PERSON', 'T_ECONOM', 'EN_DEP');
insert into T_MERGE_REFS values ('PERSON', 'T_ECONOM', 'EN_SYMB');
insert into T_MERGE_REFS values ('PERSON', 'T_ECONOM', 'EN_EDIK');
insert into T_MERGE_REFS values ('PERSON', 'T_RELFILES', 'EN_DEP');
insert into T_MERGE_REFS values ('PERSON', 'T_RELFILES', 'EN_SYMB');
insert into T_MERGE_REFS values ('PERSON', 'T_RELFILES', 'EN_EDIK');
insert into T_MERGE_REFS values ('PERSON', 'T_THREADS', 'THR_ANTI');
insert into T_MERGE_REFS values ('PERSON', 'T_CASERATES', 'CAR_PERSON');
insert into T_MERGE_REFS values ('PERSON', 'T_SYNALL', 'SY_SYSXID');
insert into T_MERGE_REFS values ('PERSON', 'T_SYNALL', 'SY_SYSXID_COLL');
insert into T_MERGE_REFS values ('PERSON', 'T_SYNALL', 'SY_ORIGINATOR');
insert into T_MERGE_REFS values ('PERSON', 'T_SYNALL_CROSS', 'SYCR_MASTER');
insert into T_MERGE_REFS values ('PERSON', 'T_SYNALL_CROSS', 'SYCR_SLAVE');
insert into T_MERGE_REFS values ('PERSON', 'T_SYNALL_COLL', 'SCO_SYNALL');
insert into T_MERGE_REFS values ('PERSON', 'T_COLL_SAME', 'CS_SYNALL');
insert into T_MERGE_REFS values ('PERSON', 'T_COLL_SAME', 'CS_SYNALL_TO');
insert into T_MERGE_REFS values ('PERSON', 'T_COLL_TELS', 'CTE_SYNALL');
insert into T_MERGE_REFS values ('PERSON', 'T_NEW_CALLS', 'NCA_SYNALL');
insert into T_MERGE_REFS values ('PERSON', 'T_AGREK_SETTL', 'AGRESE_ANTI');
insert into T_MERGE_REFS values ('PERSON', 'T_LGMOVES', 'LM_SYNALL');
insert into T_MERGE_REFS values ('PERSON', 'T_PROPERTIES', 'PROP_SYNALL');

-- Courts, tax offices and land registries, by their T_MPL ID.
insert into T_MERGE_REFS values ('PLACE', 'T_YPOTHES', 'YP_DIKAST');
insert into T_MERGE_REFS values ('PLACE', 'T_ENERG', 'EN_DIKAST');
insert into T_MERGE_REFS values ('PLACE', 'T_ECONOM', 'EN_DIKAST');
insert into T_MERGE_REFS values ('PLACE', 'T_RELFILES', 'EN_DIKAST');
insert into T_MERGE_REFS values ('PLACE', 'T_ENERG', 'EN_LANDREG');
insert into T_MERGE_REFS values ('PLACE', 'T_ECONOM', 'EN_LANDREG');
insert into T_MERGE_REFS values ('PLACE', 'T_RELFILES', 'EN_LANDREG');
insert into T_MERGE_REFS values ('PLACE', 'T_SYNALL', 'SY_DOY');
insert into T_MERGE_REFS values ('PLACE', 'T_PROPERTIES', 'PROP_LANDREG');

-- Cases, by their YP_ID; the threads move with their case as they are.
insert into T_MERGE_REFS values ('CASE', 'T_ENERG', 'EN_YPOTH');
insert into T_MERGE_REFS values ('CASE', 'T_ECONOM', 'EN_YPOTH');
insert into T_MERGE_REFS values ('CASE', 'T_RELFILES', 'EN_YPOTH');
insert into T_MERGE_REFS values ('CASE', 'T_THREADS', 'THR_CASE');
insert into T_MERGE_REFS values ('CASE', 'T_YPOTHES', 'YP_MAINYP');
insert into T_MERGE_REFS values ('CASE', 'T_CASERATES', 'CAR_CASE');
insert into T_MERGE_REFS values ('CASE', 'T_CROSSCASE_COLL', 'CCC_CASE');
insert into T_MERGE_REFS values ('CASE', 'T_CUSTOMDNM_LECO', 'CDNMLECO_CASE');
insert into T_MERGE_REFS values ('CASE', 'T_CUSTOMDNM_ACTV', 'CDNMACTV_CASE');
insert into T_MERGE_REFS values ('CASE', 'T_CORVANE_CASES_APP', 'CVAPP_CASE');
insert into T_MERGE_REFS values ('CASE', 'T_TELVAR_INV', 'TELVARI_CASE');
insert into T_MERGE_REFS values ('CASE', 'T_QUENBY_INV', 'QUENBYI_CASE');
insert into T_MERGE_REFS values ('CASE', 'T_KTHMA_DECL', 'KDE_CASE');
insert into T_MERGE_REFS values ('CASE', 'T_AUTODOCS', 'ADOC_YPOTH');
insert into T_MERGE_REFS values ('CASE', 'T_LGMOVES', 'LM_YPOTH');

-- Users, by their USR_ID: the work columns, and every column of who
-- inserted or last changed a row. The history of critical actions keeps
-- who did them, and the logins and locks are the server's own.
insert into T_MERGE_REFS values ('USER', 'T_YPOTHES', 'YP_USER');
insert into T_MERGE_REFS values ('USER', 'T_ENERG', 'EN_USER');
insert into T_MERGE_REFS values ('USER', 'T_ENERG', 'CR_USER');
insert into T_MERGE_REFS values ('USER', 'T_ENERG', 'UPD_USER');
insert into T_MERGE_REFS values ('USER', 'T_ECONOM', 'EN_USER');
insert into T_MERGE_REFS values ('USER', 'T_ECONOM', 'CR_USER');
insert into T_MERGE_REFS values ('USER', 'T_ECONOM', 'UPD_USER');
insert into T_MERGE_REFS values ('USER', 'T_RELFILES', 'EN_USER');
insert into T_MERGE_REFS values ('USER', 'T_RELFILES', 'CR_USER');
insert into T_MERGE_REFS values ('USER', 'T_RELFILES', 'UPD_USER');
insert into T_MERGE_REFS values ('USER', 'T_CROSSCASE_COLL', 'CCC_USER');
insert into T_MERGE_REFS values ('USER', 'T_COLL_TELCALLS_DONE', 'TCD_USER');
insert into T_MERGE_REFS values ('USER', 'T_ENSH_DOCS', 'ENSHDOC_USER');
insert into T_MERGE_REFS values ('USER', 'T_ENSH_MOVES', 'ENSHMOVE_USER');
insert into T_MERGE_REFS values ('USER', 'T_IMESSAGES', 'IMES_SENDER_USER');
insert into T_MERGE_REFS values ('USER', 'T_INTEMAILS_DET', 'IEMAILDET_USER');
insert into T_MERGE_REFS values ('USER', 'T_LAST_ACCESSED', 'LASTACC_USER');
insert into T_MERGE_REFS values ('USER', 'T_NEW_CALLS', 'NCA_USER');
insert into T_MERGE_REFS values ('USER', 'T_RECSETS', 'RST_USER');
insert into T_MERGE_REFS (MRF_KIND, MRF_TABLE, MRF_COLUMN)
  select distinct 'USER', trim(RDB$RELATION_NAME), trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS
  where coalesce(RDB$SYSTEM_FLAG, 0) = 0
    and (trim(RDB$FIELD_NAME) like '%\_USER\_INS' escape '\' or trim(RDB$FIELD_NAME) like '%\_USER\_UPD' escape '\')
    and RDB$RELATION_NAME not in ('T_HIST_ACTIONS', 'T_MERGE_REFS')
    and exists (select 1 from RDB$RELATIONS R where R.RDB$RELATION_NAME = RDB$RELATION_FIELDS.RDB$RELATION_NAME
                and R.RDB$VIEW_BLR is null);

set term ^ ;

-- The table is the schema's: a client's attachment only reads it, so that
-- no user can point the merges' statements at another column.
create trigger TRG_MERGE_REFS_SCHEMA for T_MERGE_REFS active before insert or update or delete position 0 as
begin
  if (current_role starting with 'TAVRION_U') then
    exception E_MERGE_REFS_SCHEMA;
end^

-- Every plain reference of the kind to SOURCE_ID made DEST_ID. A table is
-- changed only where it names the record, so that the caller needs the
-- right to change only the tables that do.
create procedure P_MERGE_MOVE_REFS (KIND varchar(10), SOURCE_ID integer, DEST_ID integer) as
declare variable TABLE_NAME varchar(63);
declare variable COLUMN_NAME varchar(63);
declare variable NAMED integer;
begin
  for select trim(R.MRF_TABLE), trim(R.MRF_COLUMN) from T_MERGE_REFS R
      where R.MRF_KIND = :KIND
        and exists (select 1 from RDB$RELATION_FIELDS F
                    where F.RDB$RELATION_NAME = R.MRF_TABLE and F.RDB$FIELD_NAME = R.MRF_COLUMN)
      order by R.MRF_TABLE, R.MRF_COLUMN
      into :TABLE_NAME, :COLUMN_NAME do
  begin
    TABLE_NAME = '"' || replace(TABLE_NAME, '"', '""') || '"';
    COLUMN_NAME = '"' || replace(COLUMN_NAME, '"', '""') || '"';
    NAMED = null;
    execute statement ('select first 1 1 from ' || TABLE_NAME || ' where ' || COLUMN_NAME || ' = ?') (SOURCE_ID)
      into :NAMED;
    if (NAMED is not null) then
      execute statement ('update ' || TABLE_NAME || ' set ' || COLUMN_NAME || ' = ? where ' || COLUMN_NAME || ' = ?')
        (DEST_ID, SOURCE_ID);
  end
end^

-- The persons of one case (kinds of T_CROSSYP other than the users' 512, or
-- the users' alone) moved from one ID to another, so that no case names the
-- same person twice under one kind; a moved row gives up being the main one
-- where the case has a main one of its kind already.
create procedure P_MERGE_CASE_PERSONS (SOURCE_ID integer, DEST_ID integer, USERS smallint) as
begin
  delete from T_CROSSYP C
    where C.CRY_PERSON = :SOURCE_ID and iif(C.CRY_KIND = 512, 1, 0) = :USERS
      and exists (select 1 from T_CROSSYP D
                  where D.CRY_YP = C.CRY_YP and D.CRY_KIND = C.CRY_KIND and D.CRY_PERSON = :DEST_ID);
  update T_CROSSYP C set C.CRY_MAIN = '-'
    where C.CRY_PERSON = :SOURCE_ID and iif(C.CRY_KIND = 512, 1, 0) = :USERS and C.CRY_MAIN = '+'
      and exists (select 1 from T_CROSSYP D
                  where D.CRY_YP = C.CRY_YP and D.CRY_KIND = C.CRY_KIND and D.CRY_MAIN = '+' and D.CRY_ID <> C.CRY_ID);
  update T_CROSSYP set CRY_PERSON = :DEST_ID where CRY_PERSON = :SOURCE_ID and iif(CRY_KIND = 512, 1, 0) = :USERS;
end^

-- The IDs of a text such as '12,7', one row each, blanks and empty parts
-- left out.
create procedure P_MERGE_IDS (IDS varchar(8000)) returns (ID integer) as
declare variable REST varchar(8001);
declare variable PART varchar(8000);
declare variable COMMA_AT integer;
begin
  REST = coalesce(IDS, '') || ',';
  COMMA_AT = position(',' in REST);
  while (COMMA_AT > 0) do
  begin
    PART = trim(substring(REST from 1 for COMMA_AT - 1));
    REST = substring(REST from COMMA_AT + 1);
    if (PART <> '') then
    begin
      ID = cast(PART as integer);
      suspend;
    end
    COMMA_AT = position(',' in REST);
  end
end^

-- The persons of the list, all of one kind as the one that stays, merged
-- into it one by one.
create procedure P_MERGE_PERSONS (PERSON_KIND integer, SOURCE_IDS varchar(8000), DEST_ID integer) as
declare variable SOURCE_ID integer;
begin
  if (not exists (select 1 from T_SYNALL where SY_ID = :DEST_ID and SY_KIND = :PERSON_KIND)) then
    exception E_MERGE_RECORD using (DEST_ID);
  for select ID from P_MERGE_IDS (:SOURCE_IDS) into :SOURCE_ID do
  begin
    if (SOURCE_ID <> DEST_ID) then
    begin
      if (not exists (select 1 from T_SYNALL where SY_ID = :SOURCE_ID and SY_KIND = :PERSON_KIND)) then
        exception E_MERGE_RECORD using (SOURCE_ID);
      execute procedure P_MERGE_CASE_PERSONS (SOURCE_ID, DEST_ID, 0);
      -- Links between the two would link the one that stays to itself.
      delete from T_SYNALL_CROSS where (SYCR_MASTER = :SOURCE_ID and SYCR_SLAVE = :DEST_ID)
                                    or (SYCR_MASTER = :DEST_ID and SYCR_SLAVE = :SOURCE_ID);
      delete from T_COLL_SAME where (CS_SYNALL = :SOURCE_ID and CS_SYNALL_TO = :DEST_ID)
                                 or (CS_SYNALL = :DEST_ID and CS_SYNALL_TO = :SOURCE_ID);
      execute procedure P_MERGE_MOVE_REFS ('PERSON', SOURCE_ID, DEST_ID);
      delete from T_SYNALL where SY_ID = :SOURCE_ID;
    end
  end
end^

create procedure SP_MERGE_CUST (SOURCE_IDS varchar(8000), DEST_ID integer, USER_ID integer) as
begin
  execute procedure P_MERGE_PERSONS (1, SOURCE_IDS, DEST_ID);
end^

create procedure SP_MERGE_ANTI (SOURCE_IDS varchar(8000), DEST_ID integer, USER_ID integer) as
begin
  execute procedure P_MERGE_PERSONS (2, SOURCE_IDS, DEST_ID);
end^

create procedure SP_MERGE_ADIK (SOURCE_IDS varchar(8000), DEST_ID integer, USER_ID integer) as
begin
  execute procedure P_MERGE_PERSONS (8, SOURCE_IDS, DEST_ID);
end^

create procedure SP_MERGE_EDIK (SOURCE_IDS varchar(8000), DEST_ID integer, USER_ID integer) as
begin
  execute procedure P_MERGE_PERSONS (16, SOURCE_IDS, DEST_ID);
end^

create procedure SP_MERGE_SYMB (SOURCE_IDS varchar(8000), DEST_ID integer, USER_ID integer) as
begin
  execute procedure P_MERGE_PERSONS (32, SOURCE_IDS, DEST_ID);
end^

create procedure SP_MERGE_DEP (SOURCE_IDS varchar(8000), DEST_ID integer, USER_ID integer) as
begin
  execute procedure P_MERGE_PERSONS (64, SOURCE_IDS, DEST_ID);
end^

-- A user merged into another: his work, his cases' handler rows and what
-- names his person row of kind 512 go to the other; his own rights, his
-- password and his person row go with him. User 1 and the user who runs
-- the merge always stay.
create procedure SP_MERGE_USER (SOURCE_IDS varchar(8000), DEST_ID integer, USER_ID integer) as
declare variable SOURCE_ID integer;
declare variable CALLER integer;
declare variable SOURCE_PERSON integer;
declare variable DEST_PERSON integer;
begin
  execute procedure P_HIST_USER (USER_ID) returning_values :CALLER;
  if (not exists (select 1 from T_USERS where USR_ID = :DEST_ID and USR_ID > 0)) then
    exception E_MERGE_RECORD using (DEST_ID);
  for select ID from P_MERGE_IDS (:SOURCE_IDS) into :SOURCE_ID do
  begin
    if (SOURCE_ID = 1 or SOURCE_ID = CALLER or SOURCE_ID = USER_ID) then
      exception E_MERGE_USER_KEPT using (SOURCE_ID);
    if (SOURCE_ID <> DEST_ID) then
    begin
      if (not exists (select 1 from T_USERS where USR_ID = :SOURCE_ID and USR_ID > 0)) then
        exception E_MERGE_RECORD using (SOURCE_ID);
      execute procedure P_MERGE_CASE_PERSONS (SOURCE_ID, DEST_ID, 1);
      delete from T_LOVEDRECS L where L.LOV_USER = :SOURCE_ID
        and exists (select 1 from T_LOVEDRECS D
                    where D.LOV_USER = :DEST_ID and D.LOV_TABLEID = L.LOV_TABLEID and D.LOV_REC = L.LOV_REC);
      update T_LOVEDRECS set LOV_USER = :DEST_ID where LOV_USER = :SOURCE_ID;
      SOURCE_PERSON = null;
      DEST_PERSON = null;
      select first 1 SY_ID from T_SYNALL where SY_KIND = 512 and SY_SERIALID = :SOURCE_ID into :SOURCE_PERSON;
      select first 1 SY_ID from T_SYNALL where SY_KIND = 512 and SY_SERIALID = :DEST_ID into :DEST_PERSON;
      if (SOURCE_PERSON is not null and DEST_PERSON is not null) then
        execute procedure P_MERGE_MOVE_REFS ('PERSON', SOURCE_PERSON, DEST_PERSON);
      execute procedure P_MERGE_MOVE_REFS ('USER', SOURCE_ID, DEST_ID);
      delete from T_USER_SELECTIONS where USE_USER_ID = :SOURCE_ID;
      delete from T_USERS where USR_ID = :SOURCE_ID;
    end
  end
end^

-- A place of one kind (1 court, 2 tax office, 4 land registry) merged into
-- another of the same kind.
create procedure P_MERGE_PLACE (PLACE_KIND integer, SOURCE_ID integer, DEST_ID integer) as
begin
  if (not exists (select 1 from T_MPL where MPL_ID = :DEST_ID and MPL_KIND = :PLACE_KIND)) then
    exception E_MERGE_RECORD using (DEST_ID);
  if (SOURCE_ID = DEST_ID) then
    exit;
  if (not exists (select 1 from T_MPL where MPL_ID = :SOURCE_ID and MPL_KIND = :PLACE_KIND)) then
    exception E_MERGE_RECORD using (SOURCE_ID);
  execute procedure P_MERGE_MOVE_REFS ('PLACE', SOURCE_ID, DEST_ID);
  delete from T_MPL where MPL_ID = :SOURCE_ID;
end^

create procedure SP_MERGE_DIKAST (THE_DIKAST integer, DEST_ID integer, USER_ID integer) as
begin
  execute procedure P_MERGE_PLACE (1, THE_DIKAST, DEST_ID);
end^

create procedure SP_MERGE_DOY (THE_DOY integer, DEST_ID integer, USER_ID integer) as
begin
  execute procedure P_MERGE_PLACE (2, THE_DOY, DEST_ID);
end^

create procedure SP_MERGE_LANDREG (THE_LANDREG integer, DEST_ID integer, USER_ID integer) as
begin
  execute procedure P_MERGE_PLACE (4, THE_LANDREG, DEST_ID);
end^

-- A case merged into another: its persons join the other's, and its
-- actions, threads and everything else that names it move as they are.
create procedure SP_MERGE_CASE (THE_CASE integer, DEST_ID integer, USER_ID integer) as
begin
  if (not exists (select 1 from T_YPOTHES where YP_ID = :DEST_ID and YP_ID <> 0)) then
    exception E_MERGE_RECORD using (DEST_ID);
  if (THE_CASE = DEST_ID) then
    exit;
  if (not exists (select 1 from T_YPOTHES where YP_ID = :THE_CASE and YP_ID <> 0)) then
    exception E_MERGE_RECORD using (THE_CASE);
  delete from T_CROSSYP C
    where C.CRY_YP = :THE_CASE
      and exists (select 1 from T_CROSSYP D
                  where D.CRY_YP = :DEST_ID and D.CRY_KIND = C.CRY_KIND and D.CRY_PERSON = C.CRY_PERSON);
  update T_CROSSYP C set C.CRY_MAIN = '-'
    where C.CRY_YP = :THE_CASE and C.CRY_MAIN = '+'
      and exists (select 1 from T_CROSSYP D where D.CRY_YP = :DEST_ID and D.CRY_KIND = C.CRY_KIND and D.CRY_MAIN = '+');
  update T_CROSSYP set CRY_YP = :DEST_ID where CRY_YP = :THE_CASE;
  execute procedure P_MERGE_MOVE_REFS ('CASE', THE_CASE, DEST_ID);
  delete from T_YPOTHES where YP_ID = :THE_CASE;
end^

set term ; ^

grant usage on exception E_MERGE_REFS_SCHEMA to trigger TRG_MERGE_REFS_SCHEMA;
grant usage on exception E_MERGE_RECORD to procedure P_MERGE_PERSONS;
grant usage on exception E_MERGE_RECORD to procedure SP_MERGE_USER;
grant usage on exception E_MERGE_RECORD to procedure P_MERGE_PLACE;
grant usage on exception E_MERGE_RECORD to procedure SP_MERGE_CASE;
grant usage on exception E_MERGE_USER_KEPT to procedure SP_MERGE_USER;
grant execute on procedure P_MERGE_MOVE_REFS to procedure P_MERGE_PERSONS;
grant execute on procedure P_MERGE_MOVE_REFS to procedure SP_MERGE_USER;
grant execute on procedure P_MERGE_MOVE_REFS to procedure P_MERGE_PLACE;
grant execute on procedure P_MERGE_MOVE_REFS to procedure SP_MERGE_CASE;
grant execute on procedure P_MERGE_CASE_PERSONS to procedure P_MERGE_PERSONS;
grant execute on procedure P_MERGE_CASE_PERSONS to procedure SP_MERGE_USER;
grant execute on procedure P_MERGE_IDS to procedure P_MERGE_PERSONS;
grant execute on procedure P_MERGE_IDS to procedure SP_MERGE_USER;
grant execute on procedure P_HIST_USER to procedure SP_MERGE_USER;
grant execute on procedure P_MERGE_PERSONS to procedure SP_MERGE_CUST;
grant execute on procedure P_MERGE_PERSONS to procedure SP_MERGE_ANTI;
grant execute on procedure P_MERGE_PERSONS to procedure SP_MERGE_ADIK;
grant execute on procedure P_MERGE_PERSONS to procedure SP_MERGE_EDIK;
grant execute on procedure P_MERGE_PERSONS to procedure SP_MERGE_SYMB;
grant execute on procedure P_MERGE_PERSONS to procedure SP_MERGE_DEP;
grant execute on procedure P_MERGE_PLACE to procedure SP_MERGE_DIKAST;
grant execute on procedure P_MERGE_PLACE to procedure SP_MERGE_DOY;
grant execute on procedure P_MERGE_PLACE to procedure SP_MERGE_LANDREG;
