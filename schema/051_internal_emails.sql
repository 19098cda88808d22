-- Internal e-mail between users: one message and one row per recipient,
-- read at login to count the user's unread mail.
create table T_INTERNAL_EMAILS (
  IEMAIL_ID integer not null primary key,
  IEMAIL_SUBJECT varchar(200),
  IEMAIL_SENT smallint default 0,
  IEMAIL_USER_INS integer,
  IEMAIL_USER_UPD integer,
  IEMAIL_WHEN_INS timestamp default current_timestamp,
  IEMAIL_WHEN_UPD timestamp default current_timestamp
);
create generator GEN_IEMAIL_ID;

create table T_INTEMAILS_DET (
  IEMAILDET_ID integer not null primary key,
  IEMAILDET_IEMAIL integer not null,
  IEMAILDET_USER integer not null,
  IEMAILDET_WHEN_READEN timestamp,
  IEMAILDET_HIDDEN smallint default 0,
  IEMAILDET_USER_INS integer,
  IEMAILDET_USER_UPD integer,
  IEMAILDET_WHEN_INS timestamp default current_timestamp,
  IEMAILDET_WHEN_UPD timestamp default current_timestamp
);
create index IDX_IEMAILDET_USER on T_INTEMAILS_DET (IEMAILDET_USER);
create generator GEN_IEMAILDET_ID;
