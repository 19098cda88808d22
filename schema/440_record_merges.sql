-- Merging duplicate records: persons, users, courts, tax offices, land
-- registries and cases. Each procedure moves every reference to the merged
-- record onto the one that stays and deletes the merged record; the one that
-- stays keeps its own data. The client sends all the calls of one merge as
-- one statement batch, so a merge is done whole or not at all.
--
-- The plain reference columns are rows of T_MERGE_REFS, walked with execute
-- statement; a table or column the database lacks is skipped, so that a
-- feature's tables name their own rows when they land. What a plain update
-- would break is the procedures' own code: the persons and users of a case
-- (T_CROSSYP), the user's own rights, the user's person row of kind 512.
--
-- The procedures are granted no rights on the data (only their own helpers
-- and exceptions): they run with the caller's rights, so a user who may not
-- delete the merged kind of record is refused.
create table T_MERGE_REFS (
  MRF_KIND varchar(10) not null,
  MRF_TABLE varchar(63) not null,
  MRF_COLUMN varchar(63) not null,
  constraint PK_MERGE_REFS primary key (MRF_KIND, MRF_TABLE, MRF_COLUMN),
  constraint CK_MERGE_REFS_KIND check (MRF_KIND in ('PERSON', 'USER', 'PLACE', 'CASE'))
);
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_MERGE_REFS', 0, 'S');

create exception E_MERGE_REFS_SCHEMA 'Ο κατάλογος των αναφορών της συγχώνευσης αλλάζει μόνο με τη βάση';
create exception E_MERGE_RECORD 'Η εγγραφή @1 δεν υπάρχει ή δεν είναι του είδους που συγχωνεύεται';
create exception E_MERGE_USER_KEPT 'Ο χειριστής @1 δεν μπορεί να συγχωνευθεί σε άλλον';
