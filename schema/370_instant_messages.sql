-- Short messages between logged-in users: one row per message, announced to
-- the running clients by a peer message with its ID. Clients write and read
-- them; none changes or deletes one.
create table T_IMESSAGES (
  IMES_ID integer not null primary key,
  -- 1 plain text in a window, 2 an alert, 3 formatted text (RTF) in a window
  IMES_TYPE smallint,
  IMES_SENDER_USER integer,
  IMES_SENDER_PC varchar(40),
  -- 'ALL', or each receiver's user ID between commas: ',5,7,'
  IMES_RECEIVERS varchar(2000),
  IMES_DATA blob sub_type text character set UTF8,
  IMES_USER_INS integer,
  IMES_USER_UPD integer,
  IMES_WHEN_INS timestamp default current_timestamp,
  IMES_WHEN_UPD timestamp default current_timestamp
);
create generator GEN_IMES_ID;

insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_IMESSAGES', 0, 'SI');
