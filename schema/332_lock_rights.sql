-- Whole-table locks that stand for editing office-wide settings: a client
-- takes one only with the right of the window that edits those settings
-- (the full-rights roles always), so that no other user can hold it and
-- keep the window's rightful users out.
create table T_LOCK_RIGHTS (
  LKR_TABLE_ID integer not null,
  LKR_SEL_ID integer not null,
  constraint PK_LOCK_RIGHTS primary key (LKR_TABLE_ID)
);
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_LOCK_RIGHTS', 0, 'S');
