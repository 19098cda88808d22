-- What every user may read of the users: the names that lists and pickers
-- show, the department and whether the user is active. The rest of a
-- user's card (addresses, phones, registry number, notes, restrictions)
-- only the right on "Χρήστες" reads; each user reads his own row whole,
-- through V_OWN_USER, as his rights are loaded at every login.
create view V_USER_NAMES (USR_ID, USR_NAME, USR_UNAME, USR_FNAME, USR_LNAME, USR_DIAKR, USR_GROUP, USR_ACT) as
  select USR_ID, USR_NAME, USR_UNAME, USR_FNAME, USR_LNAME, USR_DIAKR, USR_GROUP, USR_ACT from T_USERS;

-- A client's statements run under the SQL role TAVRION_U<user id>.
create view V_OWN_USER as
  select * from T_USERS
  where current_role starting with 'TAVRION_U'
    and USR_ID = cast(substring(current_role from 10) as integer);

grant select on T_USERS to view V_USER_NAMES;
grant select on T_USERS to view V_OWN_USER;

insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('V_USER_NAMES', 0, 'S');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('V_OWN_USER', 0, 'S');
update T_TABLE_RIGHTS set TRG_EVERYONE = '' where TRG_TABLE = 'T_USERS';

-- The case card's persons name the users among them for everyone.
grant select on T_USERS to procedure VPR_CROSSYP_FULL_BY_YPOTH;
