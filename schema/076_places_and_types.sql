-- The places' cards keep a search name, addresses, phones, notes and a
-- category; the action types a usage mark.
alter table T_MPL
  add MPL_SNAME varchar(100),
  add MPL_ESNAME varchar(100),
  add MPL_ADDR1 varchar(30),
  add MPL_ADDR2 varchar(30),
  add MPL_CITY varchar(30),
  add MPL_ZIP varchar(14),
  add MPL_TEL varchar(20),
  add MPL_FAX varchar(14),
  add MPL_PARAT blob sub_type text,
  add MPL_CATEG integer default 0;
create index IDX_MPL_KIND on T_MPL (MPL_KIND);

alter table T_ENTYPES add ET_USED char(1) default '-';
