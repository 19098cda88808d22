-- The passwords' hashes, apart from the users' list that every client reads:
-- no client attachment is granted this table, only the server reads it.
create table T_USER_PASSWORDS (
  UPW_USER_ID integer not null primary key,
  -- a salted hash of the upper-cased password, never the password
  UPW_HASH varchar(200) not null
);
