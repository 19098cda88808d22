-- The composers record when they last wrote a linked file and where it lies.
alter table T_RELFILES add EN_FILEUPD timestamp;
alter table T_RELFILES add EN_PLACE integer default 0;

-- Registered-mail codes: a stock of serials per prefix, and the codes given
-- back by their documents, handed out again before new serials are spent.
create table T_ELTA_STOCK (
  ELTAST_PREFIX varchar(2) not null,
  ELTAST_FIRST integer not null,
  ELTAST_LAST integer not null,
  ELTAST_NEXT integer not null,
  constraint PK_ELTA_STOCK primary key (ELTAST_PREFIX),
  constraint CHK_ELTA_STOCK_RANGE check (ELTAST_FIRST between 0 and 99999999
                                         and ELTAST_LAST between ELTAST_FIRST and 99999999
                                         and ELTAST_NEXT between ELTAST_FIRST and ELTAST_LAST + 1)
);

create table T_ELTA_RETURNS (
  ELTARET_CODE varchar(13) not null,
  ELTA_USER_INS integer,
  ELTA_WHEN_INS timestamp default current_timestamp,
  constraint PK_ELTA_RETURNS primary key (ELTARET_CODE)
);

create exception E_ELTA_STOCK_EMPTY 'Δεν υπάρχουν άλλοι Κωδικοί Συστημένων με πρόθεμα @1';

set term ^ ;

-- The code of a serial: prefix, eight digits, the check digit, 'GR'.
create procedure ELTA_CODE_OF (TYPESTR varchar(2), SERIAL integer) returns (READYCODE varchar(13)) as
declare variable DIGITS varchar(8);
declare variable WEIGHTS varchar(8) = '86423597';
declare variable POS integer = 1;
declare variable TOTAL integer = 0;
declare variable CHECKDIGIT integer;
begin
  DIGITS = lpad(SERIAL, 8, '0');
  while (POS <= 8) do
  begin
    TOTAL = TOTAL + cast(substring(DIGITS from POS for 1) as integer) * cast(substring(WEIGHTS from POS for 1) as integer);
    POS = POS + 1;
  end
  CHECKDIGIT = 11 - mod(TOTAL, 11);
  if (CHECKDIGIT = 10) then CHECKDIGIT = 0;
  else if (CHECKDIGIT = 11) then CHECKDIGIT = 5;
  READYCODE = TYPESTR || DIGITS || CHECKDIGIT || 'GR';
  suspend;
end^

-- The lowest returned code of the prefix that no document holds, taken out
-- of the returns; else the next serial of the stock, whose row the update
-- locks so that two workstations never get the same serial.
create procedure ELTA_GETCODE (TYPESTR varchar(2)) returns (READYCODE varchar(13)) as
declare variable SERIAL integer;
declare variable TAKEN integer;
begin
  for select ELTARET_CODE from T_ELTA_RETURNS r
      where ELTARET_CODE starting with :TYPESTR
        and not exists (select 1 from T_AUTODOCS d where d.ADOC_ELTA_CODE = r.ELTARET_CODE)
      order by ELTARET_CODE
      into :READYCODE do
  begin
    -- A code another workstation is taking is left to it.
    TAKEN = 0;
    begin
      delete from T_ELTA_RETURNS where ELTARET_CODE = :READYCODE;
      TAKEN = row_count;
      when gdscode deadlock, gdscode update_conflict, gdscode lock_conflict do
        TAKEN = 0;
    end
    if (TAKEN = 1) then
    begin
      suspend;
      exit;
    end
  end
  while (1 = 1) do
  begin
    -- The update waits for another workstation's; once that one is
    -- committed its serial is spent and the update is tried again.
    SERIAL = null;
    TAKEN = -1;
    begin
      update T_ELTA_STOCK set ELTAST_NEXT = ELTAST_NEXT + 1
        where ELTAST_PREFIX = :TYPESTR and ELTAST_NEXT <= ELTAST_LAST
        returning old.ELTAST_NEXT into :SERIAL;
      TAKEN = row_count;
      when gdscode deadlock, gdscode update_conflict, gdscode lock_conflict do
        TAKEN = -1;
    end
    if (TAKEN = -1) then
      continue;
    if (TAKEN = 0) then
      exception E_ELTA_STOCK_EMPTY using (TYPESTR);
    select READYCODE from ELTA_CODE_OF(:TYPESTR, :SERIAL) into :READYCODE;
    if (not exists (select 1 from T_AUTODOCS where ADOC_ELTA_CODE = :READYCODE)) then
    begin
      suspend;
      exit;
    end
  end
end^

set term ; ^

-- The codes are handed out by the procedure to every user; reading or
-- changing the tables themselves takes the right of the documents.
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_ELTA_RETURNS', 39, '');
insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_ELTA_STOCK', 39, '');
grant select, update, delete on T_ELTA_RETURNS to procedure ELTA_GETCODE;
grant select, update, delete on T_ELTA_STOCK to procedure ELTA_GETCODE;
grant select on T_AUTODOCS to procedure ELTA_GETCODE;
grant execute on procedure ELTA_CODE_OF to procedure ELTA_GETCODE;
grant usage on exception E_ELTA_STOCK_EMPTY to procedure ELTA_GETCODE;
