-- The chart of accounts is one code tree: two accounts never share a code,
-- and an account records whether the program has put it to use.
alter table T_LGACCOUNTS add LG_USED char(1) default '-';
create unique index IDX_LG_TREEKOD on T_LGACCOUNTS (LG_TREEKOD);
update T_SELECTIONS set SEL_DESCR = 'Λογαριασμοί Λογιστικής' where SEL_ID = 27;
