-- The office's document-template types (which court document, from which
-- RTF template, with which parameter definitions and script) and the
-- documents composed from them for the cases. A type inserted after the
-- start date of the fourth generation (the setting AUTODOC_V4_STARTDATE) has
-- seven-field definitions and a script; an earlier one eight-field ones.
create table T_AUTODOC_TYPES (
  ADT_ID integer not null primary key,
  ADT_ACTIVE char(1) default '+',
  ADT_NAME varchar(40),
  ADT_CODE varchar(20),
  ADT_INDICATION varchar(20),
  ADT_FNAME varchar(255),
  -- the action type that links a produced document to its case
  ADT_EN_CATEG integer default 0,
  ADT_DEFINITION blob sub_type text,
  ADT_SCRIPT blob sub_type text,
  ADT_WHEN_INS timestamp,
  ADT_USER_INS integer,
  ADT_WHEN_UPD timestamp,
  ADT_USER_UPD integer,
  ADT_DEF_WHEN_UPD timestamp,
  ADT_DEF_USER_UPD integer
);
create generator GEN_ADT_ID;

create table T_AUTODOCS (
  ADOC_ID integer not null primary key,
  ADOC_TYPE integer,
  ADOC_YPOTH integer,
  -- the related-file action of the produced file; -1 for none
  ADOC_EN_ID integer default -1,
  ADOC_FNAME varchar(255),
  ADOC_DATA blob sub_type text,
  ADOC_RTF blob sub_type text,
  ADOC_WHEN_LASTISSUE timestamp,
  ADOC_ELTA_CODE varchar(13),
  ADOC_ELTA_DATE timestamp,
  ADOC_USER_INS integer,
  ADOC_USER_UPD integer,
  ADOC_WHEN_INS timestamp,
  ADOC_WHEN_UPD timestamp
);
create index IDX_ADOC_YPOTH on T_AUTODOCS (ADOC_YPOTH);
create generator GEN_ADOC_ID;

set term ^ ;

-- The insertion time decides a type's generation: one given by the client
-- stays as given.
create trigger TRG_ADT_BIU for T_AUTODOC_TYPES active before insert or update position 0 as
begin
  if (inserting and new.ADT_WHEN_INS is null) then
    new.ADT_WHEN_INS = current_timestamp;
  new.ADT_WHEN_UPD = current_timestamp;
end^

create trigger TRG_ADOC_BIU for T_AUTODOCS active before insert or update position 0 as
begin
  if (inserting and new.ADOC_WHEN_INS is null) then
    new.ADOC_WHEN_INS = current_timestamp;
  new.ADOC_WHEN_UPD = current_timestamp;
end^

set term ; ^

-- Everyone reads the types and the documents (composing reads both);
-- writing them takes the rights of their selections.
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (38, 'T000038', 'T', 0, 'Τύποι δικογράφων') matching (SEL_ID);
update or insert into T_SELECTIONS (SEL_ID, SEL_KOD, SEL_TYPE, SEL_LEVEL, SEL_DESCR) values (39, 'T000039', 'T', 0, 'Δικόγραφα') matching (SEL_ID);
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_AUTODOC_TYPES', 38, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_AUTODOCS', 39, 'S');
