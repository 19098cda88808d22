-- A phone counts the calls written for it and their answers, and keeps the
-- time of the last of each, whoever writes the call: the telephony service
-- or a call recorded by hand.
set term ^ ;
create trigger TRG_TCD_PHONE_COUNTS for T_COLL_TELCALLS_DONE active after insert position 10 as
begin
  update T_COLL_TELS set
    CTE_CALLS = coalesce(CTE_CALLS, 0) + 1,
    CTE_WHEN_LASTCALL = new.TCD_WHEN,
    CTE_REPLIES = coalesce(CTE_REPLIES, 0) + iif(new.TCD_REPLIED = '+', 1, 0),
    CTE_WHEN_LASTREPLY = iif(new.TCD_REPLIED = '+', new.TCD_WHEN, CTE_WHEN_LASTREPLY)
  where CTE_ID = new.TCD_TEL;
end^
set term ; ^

-- The service that writes the calls has no right on the phones themselves.
grant select, update on T_COLL_TELS to trigger TRG_TCD_PHONE_COUNTS;
