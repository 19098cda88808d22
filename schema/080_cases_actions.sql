-- Cases, their persons and threads, and the actions of a case in three
-- tables (1024 progress and other actions, 2048 economic moves, 4096 related
-- files) with their fee-stamp moves and external invoicing.
alter domain EMONEY_TYPE set default 0;

create table T_YPOTHES (
  YP_ID integer not null primary key,
  YP_CUST integer default 0,
  YP_ANTI integer default 0,
  YP_THEMA varchar(80),
  YP_CATEG integer default 0,
  YP_BEGDATE date,
  YP_ENDDATE date,
  YP_ADIK integer default 0,
  YP_EDIK integer default 0,
  YP_STATUS integer default 1910,
  YP_ARC1 varchar(36),
  YP_ARC2 varchar(36),
  YP_UARC1 varchar(36),
  YP_UARC2 varchar(36),
  YP_CUSTST integer default 0,
  YP_USER integer default 0,
  YP_PARAT blob sub_type text,
  YP_INTERNMEMO blob sub_type text,
  YP_MAINYP integer default 0,
  YP_PLACE integer default 0,
  YP_DIKAST integer default 0,
  YP_COLL_NEXTCALL date,
  YP_COLL_NOTCALL_UPTO date,
  YP_DEBITWAY integer default 0,
  YP_USRSTR1 varchar(80),
  YP_USRSTR2 varchar(80),
  YP_USRSTR3 varchar(80),
  YP_USRSTR4 varchar(80),
  YP_USRSTR5 varchar(80),
  YP_UUSRSTR1 varchar(80),
  YP_UUSRSTR2 varchar(80),
  YP_UUSRSTR3 varchar(80),
  YP_UUSRSTR4 varchar(80),
  YP_UUSRSTR5 varchar(80),
  YP_USRBOOL1 char(1),
  YP_USRBOOL2 char(1),
  YP_USRBOOL3 char(1),
  YP_USRBOOL4 char(1),
  YP_USRBOOL5 char(1),
  YP_USRNUM1 double precision,
  YP_USRNUM2 double precision,
  YP_USRNUM3 double precision,
  YP_USRNUM4 double precision,
  YP_USRNUM5 double precision,
  YP_USRCAT1 integer,
  YP_USRCAT2 integer,
  YP_USRCAT3 integer,
  YP_USRCAT4 integer,
  YP_USRCAT5 integer,
  YP_USRDATE1 date,
  YP_USRDATE2 date,
  YP_USRDATE3 date,
  YP_USRDATE4 date,
  YP_USRDATE5 date,
  YP_USER_INS integer,
  YP_USER_UPD integer,
  YP_WHEN_INS timestamp default current_timestamp,
  YP_WHEN_UPD timestamp default current_timestamp,
  YP_WHEN_LUPD timestamp
);
create index IDX_YP_CUST on T_YPOTHES (YP_CUST);
create index IDX_YP_UARC1 on T_YPOTHES (YP_UARC1);
create generator GEN_YP_ID;
set term ^ ;
-- The search forms of the file codes and of the user-defined texts.
create trigger TRG_YP_BIU for T_YPOTHES active before insert or update position 0 as
begin
  new.YP_UARC1 = F_SEARCH_FORM(new.YP_ARC1);
  new.YP_UARC2 = F_SEARCH_FORM(new.YP_ARC2);
  new.YP_UUSRSTR1 = F_SEARCH_FORM(new.YP_USRSTR1);
  new.YP_UUSRSTR2 = F_SEARCH_FORM(new.YP_USRSTR2);
  new.YP_UUSRSTR3 = F_SEARCH_FORM(new.YP_USRSTR3);
  new.YP_UUSRSTR4 = F_SEARCH_FORM(new.YP_USRSTR4);
  new.YP_UUSRSTR5 = F_SEARCH_FORM(new.YP_USRSTR5);
  if (updating) then
    new.YP_WHEN_UPD = current_timestamp;
end^
set term ; ^

-- The persons of a case: 1 customer, 2 opponent, 512 handling lawyer (a
-- user), 2048 originator, 4096 case responsible.
create table T_CROSSYP (
  CRY_ID integer not null primary key,
  CRY_YP integer not null references T_YPOTHES (YP_ID) on delete cascade,
  CRY_PERSON integer default 0 not null,
  CRY_KIND integer default 1 not null,
  CRY_MAIN char(1) default '-',
  CRY_PCENT1 double precision default 0,
  CRY_PCENT2 double precision default 0,
  CRY_PCENT3 double precision default 0,
  CRY_NUM1 integer default 0,
  CRY_NUM2 integer default 0,
  CRY_NUM3 integer default 0,
  CRY_DATE1 date,
  CRY_KINDDESCR varchar(15),
  CRY_STR1 varchar(80),
  CRY_WHEN_INS timestamp default current_timestamp,
  CRY_WHEN_UPD timestamp default current_timestamp
);
create index IDX_CRY_PERSON on T_CROSSYP (CRY_PERSON);
create generator GEN_CRY_ID;

create table T_THREADS (
  THR_ID integer not null primary key,
  THR_CASE integer not null references T_YPOTHES (YP_ID) on delete cascade,
  THR_DESCR varchar(100),
  THR_CASENUM integer default 0,
  THR_ANTI integer default 0,
  THR_USER_INS integer,
  THR_USER_UPD integer,
  THR_WHEN_INS timestamp default current_timestamp,
  THR_WHEN_UPD timestamp default current_timestamp
);
create generator GEN_THR_ID;

-- Fee-stamp moves of actions, named by the action's table code and ID; a
-- move appended without an ID takes the next one.
create table T_ENSH_MOVES (
  ENSHMOVE_ID integer not null primary key,
  ENSHMOVE_ENID integer not null,
  ENSHMOVE_ENTABLE integer not null,
  ENSHMOVE_ENSHTYPE integer default 0,
  ENSHMOVE_PIECES integer default 0,
  ENSHMOVE_INOUT integer default -1,
  ENSHMOVE_USER integer,
  ENSHMOVE_DOC integer default 0,
  ENSHMOVE_USER_INS integer,
  ENSHMOVE_USER_UPD integer,
  ENSHMOVE_WHEN_INS timestamp default current_timestamp,
  ENSHMOVE_WHEN_UPD timestamp default current_timestamp,
  ENSHMOVE_WHEN_LUPD timestamp
);
create index IDX_ENSHMOVE_EN on T_ENSH_MOVES (ENSHMOVE_ENID, ENSHMOVE_ENTABLE);
create generator GEN_ENSHMOVE_ID;
set term ^ ;
create trigger TRG_ENSHMOVE_BI for T_ENSH_MOVES active before insert position 0 as
begin
  if (new.ENSHMOVE_ID is null or new.ENSHMOVE_ID <= 0) then
    new.ENSHMOVE_ID = gen_id(GEN_ENSHMOVE_ID, 1);
end^
set term ; ^

-- Invoices of the external invoicing, each for one economic action; status 1
-- issued, 2 in invoicing.
create table T_EXT_INVOICES (
  EINV_ID integer not null primary key,
  EINV_LAWENID integer not null,
  EINV_STATUS integer default 0,
  EINV_EXT_TYPENUM varchar(20),
  EINV_EXT_DATE date,
  EINV_AMOUNT EMONEY_TYPE,
  EINV_USER_INS integer,
  EINV_WHEN_INS timestamp default current_timestamp
);
create index IDX_EINV_LAWENID on T_EXT_INVOICES (EINV_LAWENID);
create generator GEN_EINV_ID;

-- Whether an action may go to external invoicing: 0 normal, 30 exempt for
-- now, 60 exempt.
create table T_EXT_ALLEN_INFO (
  EXTAEI_ENID integer not null,
  EXTAEI_SUBTABLE integer not null,
  EXTAEI_INVSTATE integer default 0,
  EXTAEI_WHEN_INS timestamp default current_timestamp,
  EXTAEI_WHEN_UPD timestamp default current_timestamp,
  EXTAEI_WHEN_LUPD timestamp,
  primary key (EXTAEI_ENID, EXTAEI_SUBTABLE)
);

create table T_ENERG (
  EN_ID integer not null primary key,
  EN_PRIVATE integer default 0,
  CR_USER integer,
  UPD_USER integer,
  EN_CATEG integer default 0 not null,
  EN_YPOTH integer not null references T_YPOTHES (YP_ID) on delete cascade,
  EN_DEP integer default 0,
  EN_CUSTST integer default 0,
  EN_SYMB integer default 0,
  EN_EDIK integer default 0,
  EN_USER integer default 0,
  EN_DIKAST integer default 0,
  EN_LANDREG integer default 0,
  EN_INT1 integer default 0,
  EN_INT2 integer default 0,
  EN_INT3 integer default 0,
  EN_INT4 integer default 0,
  EN_THREAD integer default 0,
  EN_LG integer default 0,
  EN_DATE timestamp,
  EN_LIMDATE timestamp,
  EN_TIME timestamp,
  EN_DATE2 timestamp,
  EN_DURATION double precision default 0,
  EN_DURATION_CONF double precision default 0,
  EN_STATUS char(1) default '-',
  EN_MEMO varchar(300),
  EN_USRSTR1 varchar(100),
  EN_USRSTR2 varchar(100),
  EN_COLL_SENT char(1) default '-',
  EN_COLL_SENTDATE timestamp,
  EN_EXTERNAL_SENT char(1) default '-',
  EN_EXTERNAL_SENTDATE timestamp,
  EN_MGR_SENTDATE timestamp,
  EN_USRNUM1 double precision,
  EN_USRNUM2 double precision,
  EN_USRNUM3 double precision,
  EN_USRNUM4 double precision,
  EN_USRNUM5 double precision,
  EN_USRDATE1 timestamp,
  EN_USRDATE2 timestamp,
  EN_USRDATE3 timestamp,
  EN_USRDATE4 timestamp,
  EN_USRDATE5 timestamp,
  CR_DATE timestamp,
  UPD_DATE timestamp,
  EN_WHEN_LUPD timestamp,
  EN_DI_SUBJECT varchar(100)
);
create index IDX_ENERG_YPOTH on T_ENERG (EN_YPOTH);
create index IDX_ENERG_CATEG on T_ENERG (EN_CATEG);
create generator GEN_ENERG_ID;
set term ^ ;
create trigger TRG_ENERG_BI for T_ENERG active before insert position 0 as
begin
  new.CR_DATE = current_timestamp;
  new.UPD_DATE = current_timestamp;
end^
create trigger TRG_ENERG_BU for T_ENERG active before update position 0 as
begin
  new.UPD_DATE = current_timestamp;
end^
-- Its stamp moves and invoicing state name the action by table code and ID.
create trigger TRG_ENERG_AD for T_ENERG active after delete position 0 as
begin
  delete from T_ENSH_MOVES where ENSHMOVE_ENID = old.EN_ID and ENSHMOVE_ENTABLE = 1024;
  delete from T_EXT_ALLEN_INFO where EXTAEI_ENID = old.EN_ID and EXTAEI_SUBTABLE = 1024;
end^
set term ; ^

create table T_ECONOM (
  EN_ID integer not null primary key,
  EN_PRIVATE integer default 0,
  CR_USER integer,
  UPD_USER integer,
  EN_CATEG integer default 0 not null,
  EN_YPOTH integer not null references T_YPOTHES (YP_ID) on delete cascade,
  EN_DEP integer default 0,
  EN_CUSTST integer default 0,
  EN_SYMB integer default 0,
  EN_EDIK integer default 0,
  EN_USER integer default 0,
  EN_DIKAST integer default 0,
  EN_LANDREG integer default 0,
  EN_INT1 integer default 0,
  EN_INT2 integer default 0,
  EN_INT3 integer default 0,
  EN_INT4 integer default 0,
  EN_THREAD integer default 0,
  EN_LG integer default 0,
  EN_DATE timestamp,
  EN_LIMDATE timestamp,
  EN_TIME timestamp,
  EN_DATE2 timestamp,
  EN_DURATION double precision default 0,
  EN_DURATION_CONF double precision default 0,
  EN_STATUS char(1) default '-',
  EN_MEMO varchar(300),
  EN_USRSTR1 varchar(100),
  EN_USRSTR2 varchar(100),
  EN_COLL_SENT char(1) default '-',
  EN_COLL_SENTDATE timestamp,
  EN_EXTERNAL_SENT char(1) default '-',
  EN_EXTERNAL_SENTDATE timestamp,
  EN_MGR_SENTDATE timestamp,
  EN_USRNUM1 double precision,
  EN_USRNUM2 double precision,
  EN_USRNUM3 double precision,
  EN_USRNUM4 double precision,
  EN_USRNUM5 double precision,
  EN_USRDATE1 timestamp,
  EN_USRDATE2 timestamp,
  EN_USRDATE3 timestamp,
  EN_USRDATE4 timestamp,
  EN_USRDATE5 timestamp,
  CR_DATE timestamp,
  UPD_DATE timestamp,
  EN_WHEN_LUPD timestamp,
  EN_CREDIT EMONEY_TYPE,
  EN_DEBIT EMONEY_TYPE,
  EN_CURRENCY integer default 0
);
create index IDX_ECONOM_YPOTH on T_ECONOM (EN_YPOTH);
create index IDX_ECONOM_CATEG on T_ECONOM (EN_CATEG);
create generator GEN_ECONOM_ID;
set term ^ ;
create trigger TRG_ECONOM_BI for T_ECONOM active before insert position 0 as
begin
  new.CR_DATE = current_timestamp;
  new.UPD_DATE = current_timestamp;
end^
create trigger TRG_ECONOM_BU for T_ECONOM active before update position 0 as
begin
  new.UPD_DATE = current_timestamp;
end^
-- Its stamp moves and invoicing state name the action by table code and ID.
create trigger TRG_ECONOM_AD for T_ECONOM active after delete position 0 as
begin
  delete from T_ENSH_MOVES where ENSHMOVE_ENID = old.EN_ID and ENSHMOVE_ENTABLE = 2048;
  delete from T_EXT_ALLEN_INFO where EXTAEI_ENID = old.EN_ID and EXTAEI_SUBTABLE = 2048;
end^
set term ; ^

create table T_RELFILES (
  EN_ID integer not null primary key,
  EN_PRIVATE integer default 0,
  CR_USER integer,
  UPD_USER integer,
  EN_CATEG integer default 0 not null,
  EN_YPOTH integer not null references T_YPOTHES (YP_ID) on delete cascade,
  EN_DEP integer default 0,
  EN_CUSTST integer default 0,
  EN_SYMB integer default 0,
  EN_EDIK integer default 0,
  EN_USER integer default 0,
  EN_DIKAST integer default 0,
  EN_LANDREG integer default 0,
  EN_INT1 integer default 0,
  EN_INT2 integer default 0,
  EN_INT3 integer default 0,
  EN_INT4 integer default 0,
  EN_THREAD integer default 0,
  EN_LG integer default 0,
  EN_DATE timestamp,
  EN_LIMDATE timestamp,
  EN_TIME timestamp,
  EN_DATE2 timestamp,
  EN_DURATION double precision default 0,
  EN_DURATION_CONF double precision default 0,
  EN_STATUS char(1) default '-',
  EN_MEMO varchar(300),
  EN_USRSTR1 varchar(100),
  EN_USRSTR2 varchar(100),
  EN_COLL_SENT char(1) default '-',
  EN_COLL_SENTDATE timestamp,
  EN_EXTERNAL_SENT char(1) default '-',
  EN_EXTERNAL_SENTDATE timestamp,
  EN_MGR_SENTDATE timestamp,
  EN_USRNUM1 double precision,
  EN_USRNUM2 double precision,
  EN_USRNUM3 double precision,
  EN_USRNUM4 double precision,
  EN_USRNUM5 double precision,
  EN_USRDATE1 timestamp,
  EN_USRDATE2 timestamp,
  EN_USRDATE3 timestamp,
  EN_USRDATE4 timestamp,
  EN_USRDATE5 timestamp,
  CR_DATE timestamp,
  UPD_DATE timestamp,
  EN_WHEN_LUPD timestamp,
  EN_FNAME varchar(255)
);
create index IDX_RELFILES_YPOTH on T_RELFILES (EN_YPOTH);
create index IDX_RELFILES_CATEG on T_RELFILES (EN_CATEG);
create generator GEN_RELFILES_ID;
set term ^ ;
create trigger TRG_RELFILES_BI for T_RELFILES active before insert position 0 as
begin
  new.CR_DATE = current_timestamp;
  new.UPD_DATE = current_timestamp;
end^
create trigger TRG_RELFILES_BU for T_RELFILES active before update position 0 as
begin
  new.UPD_DATE = current_timestamp;
end^
-- Its stamp moves and invoicing state name the action by table code and ID.
create trigger TRG_RELFILES_AD for T_RELFILES active after delete position 0 as
begin
  delete from T_ENSH_MOVES where ENSHMOVE_ENID = old.EN_ID and ENSHMOVE_ENTABLE = 4096;
  delete from T_EXT_ALLEN_INFO where EXTAEI_ENID = old.EN_ID and EXTAEI_SUBTABLE = 4096;
end^
set term ; ^

-- Messages of e-mails dropped on the actions of a case.
create generator GEN_DDMSG_ID;

-- The action selects join the notary, the bailiff, the external lawyer and the
-- case's customer by person ID, and a person's tax office by place ID: 0 is
-- the row of "none", so that an action or a case without one still comes out.
-- The selects join name parts with ||, so they default to empty text.
alter table T_SYNALL alter SY_LNAME set default '';
alter table T_SYNALL alter SY_FNAME set default '';
alter table T_SYNALL alter SY_PNAME set default '';
insert into T_SYNALL (SY_ID, SY_KIND, SY_LNAME, SY_FNAME, SY_PNAME) values (0, 0, '', '', '');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME) values (0, 0, 'Μ.Ο.');

-- Cases with the rights of the cases (34); their actions, threads, stamp
-- moves and invoicing with those of the moves of a case (9).
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_YPOTHES', 34, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_CROSSYP', 34, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_THREADS', 9, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_ENERG', 9, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_ECONOM', 9, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_RELFILES', 9, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_ENSH_MOVES', 9, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_EXT_ALLEN_INFO', 9, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_EXT_INVOICES', 9, 'S');
