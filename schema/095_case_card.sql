-- The ratings of a case and its handler-assignment periods; both go with
-- their case.
create table T_CASERATES (
  CAR_ID integer not null primary key,
  CAR_CASE integer not null references T_YPOTHES (YP_ID) on delete cascade,
  CAR_DATE date,
  CAR_PERSON integer default 0,
  CAR_STR1 varchar(80),
  CAR_USER_INS integer,
  CAR_USER_UPD integer,
  CAR_WHEN_INS timestamp default current_timestamp,
  CAR_WHEN_UPD timestamp default current_timestamp
);
create index IDX_CAR_CASE on T_CASERATES (CAR_CASE);
create generator GEN_CAR_ID;

create table T_CROSSCASE_COLL (
  CCC_ID integer not null primary key,
  CCC_CASE integer not null references T_YPOTHES (YP_ID) on delete cascade,
  CCC_USER integer default 0,
  CCC_BEGDATE date,
  CCC_ENDDATE date,
  CCC_USER_INS integer,
  CCC_USER_UPD integer,
  CCC_WHEN_INS timestamp default current_timestamp,
  CCC_WHEN_UPD timestamp default current_timestamp
);
create index IDX_CCC_CASE on T_CROSSCASE_COLL (CCC_CASE);
create generator GEN_CCC_ID;

set term ^ ;
-- The persons of one case as the case card shows them: a handler (kind 512)
-- is a user and takes the user's name; every other kind is a person of
-- T_SYNALL. CRY_THRCNT counts the case's threads that name the person.
create procedure VPR_CrossYP_FULL_BY_ypoth (CASE_ID integer)
returns (
  CRY_ID integer,
  CRY_YP integer,
  CRY_PERSON integer,
  CRY_KIND integer,
  CRY_MAIN char(1),
  CRY_PCENT1 double precision,
  CRY_PCENT2 double precision,
  CRY_PCENT3 double precision,
  CRY_NUM1 integer,
  CRY_NUM2 integer,
  CRY_NUM3 integer,
  CRY_DATE1 date,
  CRY_WHEN_INS timestamp,
  CRY_WHEN_UPD timestamp,
  CRY_SERIALID integer,
  CRY_PERSONNAME varchar(140),
  CRY_SY_KIND integer,
  CRY_THRCNT integer,
  CRY_KINDDESCR varchar(15),
  CRY_STR1 varchar(80))
as
begin
  for select C.CRY_ID, C.CRY_YP, C.CRY_PERSON, C.CRY_KIND, C.CRY_MAIN, C.CRY_PCENT1, C.CRY_PCENT2, C.CRY_PCENT3,
             C.CRY_NUM1, C.CRY_NUM2, C.CRY_NUM3, C.CRY_DATE1, C.CRY_WHEN_INS, C.CRY_WHEN_UPD,
             case when C.CRY_KIND = 512 then 0 else coalesce(S.SY_SERIALID, 0) end,
             case when C.CRY_KIND = 512 then coalesce(U.USR_NAME, '')
                  else trim(coalesce(S.SY_LNAME, '') || ' ' || coalesce(S.SY_FNAME, '')) end,
             case when C.CRY_KIND = 512 then 512 else coalesce(S.SY_KIND, 0) end,
             (select count(T.THR_ID) from T_THREADS T where T.THR_CASE = C.CRY_YP and T.THR_ANTI = C.CRY_PERSON),
             C.CRY_KINDDESCR, C.CRY_STR1
      from T_CROSSYP C
      left join T_SYNALL S on S.SY_ID = C.CRY_PERSON and C.CRY_KIND <> 512
      left join T_USERS U on U.USR_ID = C.CRY_PERSON and C.CRY_KIND = 512
      where C.CRY_YP = :CASE_ID
      order by C.CRY_KIND, C.CRY_ID
      into :CRY_ID, :CRY_YP, :CRY_PERSON, :CRY_KIND, :CRY_MAIN, :CRY_PCENT1, :CRY_PCENT2, :CRY_PCENT3,
           :CRY_NUM1, :CRY_NUM2, :CRY_NUM3, :CRY_DATE1, :CRY_WHEN_INS, :CRY_WHEN_UPD,
           :CRY_SERIALID, :CRY_PERSONNAME, :CRY_SY_KIND, :CRY_THRCNT, :CRY_KINDDESCR, :CRY_STR1
  do
    suspend;
end^
set term ; ^
