-- Record sets: one header row per set and one row per member record.
create table T_RECSETS (
  RST_ID integer not null primary key,
  RST_DESCR varchar(255),
  -- the description in the search form; kept by the trigger below
  RST_UDESCR varchar(255),
  RST_RECTYPE integer default 0 not null,
  RST_USER integer,
  RST_USER_INS integer,
  RST_USER_UPD integer,
  RST_DEPT integer default 0,
  RST_CATEG integer default 0,
  RST_ATTR integer default 0,
  RST_NUMOFRECS integer default 0,
  RST_NUMOFRECS_ACT integer default 0,
  RST_RECS integer default 0,
  RST_RECS_ACT integer default 0,
  RST_WHEN timestamp default current_timestamp,
  RST_WHEN_UPD timestamp default current_timestamp,
  RST_WHEN_LUPD timestamp,
  RST_SQL blob sub_type text,
  RST_INFO blob sub_type text,
  RST_EXTFLT blob sub_type text,
  RST_CRITERIO blob sub_type text
);
create generator GEN_RST_ID;
create index IDX_RST_USER on T_RECSETS (RST_USER);

create table T_RECSET_DET (
  RSD_ID integer not null primary key,
  RSD_RECSET integer not null references T_RECSETS (RST_ID) on delete cascade,
  RSD_REC integer not null,
  RSD_RECTYPE integer default 0,
  RSD_ATTR integer default 1
);
create generator GEN_RSD_ID;
create index IDX_RSD_RECSET_REC on T_RECSET_DET (RSD_RECSET, RSD_REC);

set term ^ ;

-- The search form of a text, as the client's Uni_UpperCase makes it: upper
-- case, accents dropped and Latin look-alikes made Greek, so that the
-- description filters, normalised the same way, find what they look for.
create function F_SEARCH_FORM (T varchar(255)) returns varchar(255) as
begin
  T = upper(trim(T));
  T = replace(T, 'A', 'Α');
  T = replace(T, 'Ά', 'Α');
  T = replace(T, 'B', 'Β');
  T = replace(T, 'E', 'Ε');
  T = replace(T, 'Έ', 'Ε');
  T = replace(T, 'H', 'Η');
  T = replace(T, 'Ή', 'Η');
  T = replace(T, 'I', 'Ι');
  T = replace(T, 'Ί', 'Ι');
  T = replace(T, 'Ϊ', 'Ι');
  T = replace(T, 'K', 'Κ');
  T = replace(T, 'M', 'Μ');
  T = replace(T, 'N', 'Ν');
  T = replace(T, 'O', 'Ο');
  T = replace(T, 'Ό', 'Ο');
  T = replace(T, 'P', 'Ρ');
  T = replace(T, 'T', 'Τ');
  T = replace(T, 'X', 'Χ');
  T = replace(T, 'Y', 'Υ');
  T = replace(T, 'Ύ', 'Υ');
  T = replace(T, 'Ϋ', 'Υ');
  T = replace(T, 'Z', 'Ζ');
  T = replace(T, 'Ώ', 'Ω');
  T = replace(T, 'ς', 'Σ');
  return T;
end^

-- Members written by the client carry temporary negative IDs: the database
-- gives them their final keys.
create trigger TRG_RSD_BI for T_RECSET_DET active before insert position 0 as
begin
  if (new.RSD_ID is null or new.RSD_ID <= 0) then
    new.RSD_ID = gen_id(GEN_RSD_ID, 1);
  if (new.RSD_ATTR is null) then
    new.RSD_ATTR = 1;
end^

create trigger TRG_RST_BIU for T_RECSETS active before insert or update position 0 as
begin
  new.RST_UDESCR = F_SEARCH_FORM(new.RST_DESCR);
  if (updating) then
    new.RST_WHEN_UPD = current_timestamp;
  -- sets built on the client bring their counts in RST_RECS/RST_RECS_ACT,
  -- while every reader uses RST_NUMOFRECS/RST_NUMOFRECS_ACT
  if (inserting and coalesce(new.RST_NUMOFRECS, 0) = 0 and coalesce(new.RST_RECS, 0) <> 0) then
  begin
    new.RST_NUMOFRECS = new.RST_RECS;
    new.RST_NUMOFRECS_ACT = new.RST_RECS_ACT;
  end
end^

set term ; ^
