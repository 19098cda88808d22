-- The representatives whose data fill boxes 31 to 44 of a cadastral
-- declaration: the director of each bank branch (kind 1, with the branch's
-- category) and the office's attorneys-in-fact (kind 2, no branch). A branch
-- has one director: the unique index refuses a second, and the attorneys'
-- null branches do not count against it.
create table T_KTHMA_ANTI (
  KTHMA_ANTI_ID integer not null primary key,
  KTHMA_ANTI_KIND integer not null,
  KTHMA_ANTI_BRANCH integer,
  KTHMA_ANTI_A_31 varchar(40),
  KTHMA_ANTI_A_32 varchar(30),
  KTHMA_ANTI_A_33 varchar(40),
  KTHMA_ANTI_A_34 varchar(30),
  KTHMA_ANTI_A_35 varchar(40),
  KTHMA_ANTI_A_36 varchar(20),
  KTHMA_ANTI_A_37 varchar(20),
  KTHMA_ANTI_A_38 varchar(40),
  KTHMA_ANTI_A_39 varchar(40),
  KTHMA_ANTI_A_40 varchar(40),
  KTHMA_ANTI_A_41 varchar(40),
  KTHMA_ANTI_A_42 varchar(40),
  KTHMA_ANTI_A_43 varchar(40),
  KTHMA_ANTI_A_44 varchar(80),
  KTHMA_ANTI_USER_INS integer,
  KTHMA_ANTI_USER_UPD integer,
  KTHMA_ANTI_WHEN_INS timestamp,
  KTHMA_ANTI_WHEN_UPD timestamp
);
create unique index IDX_KTHMA_ANTI_BRANCH on T_KTHMA_ANTI (KTHMA_ANTI_BRANCH);
create generator GEN_KTHMA_ANTI_ID;

set term ^ ;
create trigger TRG_KTHMA_ANTI_BIU for T_KTHMA_ANTI active before insert or update position 0 as
begin
  if (inserting) then
    new.KTHMA_ANTI_WHEN_INS = current_timestamp;
  else
    new.KTHMA_ANTI_WHEN_INS = old.KTHMA_ANTI_WHEN_INS;
  new.KTHMA_ANTI_WHEN_UPD = current_timestamp;
end^
set term ; ^

insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_KTHMA_ANTI', 42, '');
