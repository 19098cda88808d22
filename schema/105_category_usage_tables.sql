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
