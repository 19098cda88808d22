-- Persons of every kind (customers, opponents, lawyers, notaries, bailiffs,
-- contacts, and the users as kind 512), told apart by SY_KIND; SY_ISFP "+"
-- for a natural person. Text columns are as long as the card's edits allow.
create domain EMONEY_TYPE as numeric(15,2);

create table T_SYNALL (
  SY_ID integer not null primary key,
  SY_KIND integer default 1 not null,
  SY_ISFP char(1) default '+',
  SY_LNAME varchar(50),
  SY_FNAME varchar(35),
  SY_PNAME varchar(35),
  SY_MNAME varchar(35),
  SY_HNAME varchar(40),
  SY_GENOS varchar(80),
  SY_SEX integer default 0,
  SY_TAYT varchar(20),
  SY_IDENT_ISSUE varchar(40),
  SY_EPAGLEKT varchar(50),
  SY_EPAGID integer default 0,
  SY_AFM varchar(17),
  SY_DOY integer default 0,
  SY_ADDR1 varchar(35),
  SY_CITY1 varchar(25),
  SY_ZIP1 varchar(10),
  SY_TEL1 varchar(35),
  SY_ADDR2 varchar(35),
  SY_CITY2 varchar(25),
  SY_ZIP2 varchar(10),
  SY_TEL2 varchar(35),
  SY_MOBILE varchar(20),
  SY_FAX varchar(35),
  SY_EMAIL varchar(50),
  SY_CONTACT varchar(40),
  -- the contact person in search form; kept by the trigger below
  SY_UCONTACT varchar(40),
  SY_COMPTYPEID integer default 0,
  SY_COUNTRY integer default 0,
  SY_LOGIST varchar(20),
  SY_LGACC integer default 0,
  SY_SYSXID integer default 0,
  -- the record of the same debtor that this one refers to
  SY_SYSXID_COLL integer default 0,
  SY_PARAT blob sub_type text,
  SY_INTERNMEMO blob sub_type text,
  SY_POST blob sub_type text,
  SY_POST_ON char(1) default '-',
  SY_POST_ZIP varchar(10),
  SY_SNAME varchar(100),
  SY_SERIALID integer default 0,
  SY_PRIVATE char(1) default '-',
  SY_DEPT integer default 0,
  SY_FINALDATE date,
  SY_ARM1 integer default 0,
  SY_ARM1VALUE EMONEY_TYPE default 0,
  SY_ORIGINATOR integer default 0,
  SY_ORIGINVALUE EMONEY_TYPE default 0,
  SY_DEBITWAY integer default 0,
  SY_PRICELIST integer default 0,
  -- the user-defined fields of the person's kind, and the search copies of the texts
  SY_USRSTR1 varchar(80),
  SY_USRSTR2 varchar(80),
  SY_USRSTR3 varchar(80),
  SY_USRSTR4 varchar(80),
  SY_USRSTR5 varchar(80),
  SY_USRSTR6 varchar(80),
  SY_USRSTR7 varchar(80),
  SY_USRSTR8 varchar(80),
  SY_USRSTR9 varchar(80),
  SY_USRSTR10 varchar(80),
  SY_UUSRSTR1 varchar(80),
  SY_UUSRSTR2 varchar(80),
  SY_UUSRSTR3 varchar(80),
  SY_UUSRSTR4 varchar(80),
  SY_UUSRSTR5 varchar(80),
  SY_UUSRSTR6 varchar(80),
  SY_UUSRSTR7 varchar(80),
  SY_UUSRSTR8 varchar(80),
  SY_UUSRSTR9 varchar(80),
  SY_UUSRSTR10 varchar(80),
  SY_USRBOOL1 varchar(1),
  SY_USRBOOL2 varchar(1),
  SY_USRBOOL3 varchar(1),
  SY_USRBOOL4 varchar(1),
  SY_USRBOOL5 varchar(1),
  SY_USRBOOL6 varchar(1),
  SY_USRBOOL7 varchar(1),
  SY_USRBOOL8 varchar(1),
  SY_USRBOOL9 varchar(1),
  SY_USRBOOL10 varchar(1),
  SY_USRNUM1 EMONEY_TYPE,
  SY_USRNUM2 EMONEY_TYPE,
  SY_USRNUM3 EMONEY_TYPE,
  SY_USRNUM4 EMONEY_TYPE,
  SY_USRNUM5 EMONEY_TYPE,
  SY_USRNUM6 EMONEY_TYPE,
  SY_USRNUM7 EMONEY_TYPE,
  SY_USRNUM8 EMONEY_TYPE,
  SY_USRNUM9 EMONEY_TYPE,
  SY_USRNUM10 EMONEY_TYPE,
  SY_USRCAT1 integer default 0,
  SY_USRCAT2 integer default 0,
  SY_USRCAT3 integer default 0,
  SY_USRCAT4 integer default 0,
  SY_USRCAT5 integer default 0,
  SY_USRCAT6 integer default 0,
  SY_USRCAT7 integer default 0,
  SY_USRCAT8 integer default 0,
  SY_USRCAT9 integer default 0,
  SY_USRCAT10 integer default 0,
  SY_USRDATE1 date,
  SY_USRDATE2 date,
  SY_USRDATE3 date,
  SY_USRDATE4 date,
  SY_USRDATE5 date,
  SY_USRDATE6 date,
  SY_USRDATE7 date,
  SY_USRDATE8 date,
  SY_USRDATE9 date,
  SY_USRDATE10 date,
  SY_USER_INS integer,
  SY_USER_UPD integer,
  SY_WHEN_INS timestamp default current_timestamp,
  SY_WHEN_UPD timestamp default current_timestamp,
  SY_WHEN_LUPD timestamp
);
create index IDX_SY_KIND on T_SYNALL (SY_KIND);
create index IDX_SY_SNAME on T_SYNALL (SY_SNAME);
create generator GEN_SY_ID;

set term ^ ;

-- The searches compare the search forms of these columns; no card writes them.
create trigger TRG_SY_BIU for T_SYNALL active before insert or update position 0 as
begin
  new.SY_UCONTACT = F_SEARCH_FORM(new.SY_CONTACT);
  new.SY_UUSRSTR1 = F_SEARCH_FORM(new.SY_USRSTR1);
  new.SY_UUSRSTR2 = F_SEARCH_FORM(new.SY_USRSTR2);
  new.SY_UUSRSTR3 = F_SEARCH_FORM(new.SY_USRSTR3);
  new.SY_UUSRSTR4 = F_SEARCH_FORM(new.SY_USRSTR4);
  new.SY_UUSRSTR5 = F_SEARCH_FORM(new.SY_USRSTR5);
  new.SY_UUSRSTR6 = F_SEARCH_FORM(new.SY_USRSTR6);
  new.SY_UUSRSTR7 = F_SEARCH_FORM(new.SY_USRSTR7);
  new.SY_UUSRSTR8 = F_SEARCH_FORM(new.SY_USRSTR8);
  new.SY_UUSRSTR9 = F_SEARCH_FORM(new.SY_USRSTR9);
  new.SY_UUSRSTR10 = F_SEARCH_FORM(new.SY_USRSTR10);
end^

-- The address search's name for the same search form.
create function FKESH_ANSI_GR_UPPERCASE (T varchar(255)) returns varchar(255) as
begin
  return F_SEARCH_FORM(T);
end^

set term ; ^
