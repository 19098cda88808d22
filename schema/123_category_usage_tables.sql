-- The tables of other subsystems whose columns hold variable-category IDs
-- (kinds of property, charge and registrar, kinds of linked file) or ledger
-- accounts: what the category lists and the catalogue print count before a
-- deletion or in a print. Their owners add the rest of their columns.
create table T_PROPERTIES (
  PROP_ID integer not null primary key,
  PROP_OWNTYPE integer,
  PROP_TYPE integer
);

create table T_PROP_BARH (
  PROPBA_ID integer not null primary key,
  PROPBA_TYPE integer,
  PROPBA_BYTYPE integer
);

create table T_RELFILES_INFO (
  RFI_ID integer not null primary key,
  RFI_CATEG integer,
  RFI_INT1 integer
);

create table T_LGMOVES (
  LM_ID integer not null primary key,
  LM_ACCOUNT integer
);
create index IDX_LM_ACCOUNT on T_LGMOVES (LM_ACCOUNT);

-- The category lists are written with the rights of their record types:
-- 901-917 and 1001-1011 for the lists 1-17 and 101-111, 10300 for the cases'
-- basic categories, and the categorisation user fields of the persons'
-- groups (1301-1399 ... 7301-7399) and of the cases (10301-10399).
set term ^ ;

execute block as
  declare variable sel integer;
  declare variable grp integer;
begin
  sel = 901;
  while (sel <= 917) do begin
    insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_VARCATEG', :sel, 'S');
    sel = sel + 1;
  end
  sel = 1001;
  while (sel <= 1011) do begin
    insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_VARCATEG', :sel, 'S');
    sel = sel + 1;
  end
  grp = 1000;
  while (grp <= 10000) do begin
    sel = grp + 301;
    while (sel <= grp + 399) do begin
      insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_VARCATEG', :sel, 'S');
      sel = sel + 1;
    end
    grp = iif(grp = 7000, 10000, grp + 1000);
  end
  insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_VARCATEG', 10300, 'S');
end^

set term ; ^
