-- The demo office: two roles beside the administrators' and three users.
-- The demo tool upper-cases the login names as the client sends them and
-- sets every password that is still empty to the demo password's hash.
insert into T_ROLES (ROLE_ID, ROLE_NAME, ROLE_UNAME, ROLE_DESCR, ROLE_USER_INS, ROLE_USER_UPD)
  values (11, 'Δικηγόροι', 'ΔΙΚΗΓΟΡΟΙ', 'Οι δικηγόροι του γραφείου', 1, 1);
insert into T_ROLES (ROLE_ID, ROLE_NAME, ROLE_UNAME, ROLE_DESCR, ROLE_USER_INS, ROLE_USER_UPD)
  values (12, 'Γραμματεία', 'ΓΡΑΜΜΑΤΕΙΑ', 'Η γραμματεία του γραφείου', 1, 1);
-- The roles keep fixed IDs, so that the office's rights and the tests can name
-- them; new roles are numbered after them.
alter sequence GEN_ROL_ID restart with 12;

insert into T_USERS (USR_ID, USR_NAME, USR_UNAME, USR_ROLE, USR_DIAKR, USR_LAWYER, USR_FNAME, USR_LNAME,
                     USR_EMAIL, USR_USER_INS, USR_USER_UPD)
  select gen_id(GEN_USER_ID, 1), 'Ελένη Δημητρίου', 'ΕΛΕΝΗ ΔΗΜΗΤΡΙΟΥ', ROLE_ID, 'demo', '+', 'Ελένη', 'Δημητρίου',
         'eleni@example.com', 1, 1
  from T_ROLES where ROLE_NAME = 'Δικηγόροι';
insert into T_USERS (USR_ID, USR_NAME, USR_UNAME, USR_ROLE, USR_DIAKR, USR_LAWYER, USR_FNAME, USR_LNAME,
                     USR_EMAIL, USR_USER_INS, USR_USER_UPD)
  select gen_id(GEN_USER_ID, 1), 'Γιώργος Αντωνίου', 'ΓΙΩΡΓΟΣ ΑΝΤΩΝΙΟΥ', ROLE_ID, 'giorgos', '+', 'Γιώργος', 'Αντωνίου',
         'giorgos@example.com', 1, 1
  from T_ROLES where ROLE_NAME = 'Δικηγόροι';
insert into T_USERS (USR_ID, USR_NAME, USR_UNAME, USR_ROLE, USR_DIAKR, USR_LAWYER, USR_FNAME, USR_LNAME,
                     USR_EMAIL, USR_USER_INS, USR_USER_UPD)
  select gen_id(GEN_USER_ID, 1), 'Σοφία Νικολάου', 'ΣΟΦΙΑ ΝΙΚΟΛΑΟΥ', ROLE_ID, 'sofia', '-', 'Σοφία', 'Νικολάου',
         'sofia@example.com', 1, 1
  from T_ROLES where ROLE_NAME = 'Γραμματεία';
