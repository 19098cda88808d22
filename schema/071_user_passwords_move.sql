-- A database made before the hashes had their own table keeps every user's
-- password.
insert into T_USER_PASSWORDS (UPW_USER_ID, UPW_HASH)
  select USR_ID, USR_PASSW from T_USERS where USR_PASSW is not null;
alter table T_USERS drop USR_PASSW;
