-- One case handed over from one handler to another: the case's handler rows
-- (kind 512 of T_CROSSYP) and its main handler, and, when a date is given,
-- the handler of the case's actions dated or due on or after that day in the
-- three action tables. The zero date (30.12.1899) or no date leaves the
-- actions as they are. A case where the new handler is already listed keeps
-- one row of him, carrying the old row's main mark, instead of two.
set term ^ ;
create procedure PR_ASSIGN_CASE_ENERG_2_NEW_USER (ACASE integer, OLD_USER integer, NEW_USER integer,
                                                  ADATE timestamp)
as
declare variable FROM_DAY timestamp;
begin
  if (exists (select 1 from T_CROSSYP where CRY_YP = :ACASE and CRY_KIND = 512 and CRY_PERSON = :NEW_USER)) then
  begin
    update T_CROSSYP set CRY_MAIN = '+'
     where CRY_YP = :ACASE and CRY_KIND = 512 and CRY_PERSON = :NEW_USER
       and exists (select 1 from T_CROSSYP O where O.CRY_YP = :ACASE and O.CRY_KIND = 512
                      and O.CRY_PERSON = :OLD_USER and O.CRY_MAIN = '+');
    delete from T_CROSSYP where CRY_YP = :ACASE and CRY_KIND = 512 and CRY_PERSON = :OLD_USER;
  end
  else
    update T_CROSSYP set CRY_PERSON = :NEW_USER
     where CRY_YP = :ACASE and CRY_KIND = 512 and CRY_PERSON = :OLD_USER;
  update T_YPOTHES set YP_USER = :NEW_USER where YP_ID = :ACASE and YP_USER = :OLD_USER;
  if (ADATE is null or cast(ADATE as date) = date '1899-12-30') then
    exit;
  FROM_DAY = cast(cast(ADATE as date) as timestamp);
  update T_ENERG set EN_USER = :NEW_USER
   where EN_YPOTH = :ACASE and EN_USER = :OLD_USER and (EN_DATE >= :FROM_DAY or EN_LIMDATE >= :FROM_DAY);
  update T_ECONOM set EN_USER = :NEW_USER
   where EN_YPOTH = :ACASE and EN_USER = :OLD_USER and (EN_DATE >= :FROM_DAY or EN_LIMDATE >= :FROM_DAY);
  update T_RELFILES set EN_USER = :NEW_USER
   where EN_YPOTH = :ACASE and EN_USER = :OLD_USER and (EN_DATE >= :FROM_DAY or EN_LIMDATE >= :FROM_DAY);
end^
set term ; ^
