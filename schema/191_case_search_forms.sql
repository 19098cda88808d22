-- The columns added before are kept by the database. (A script of its own:
-- it needs the columns committed.) The case rows a database already has are
-- filled next while the case's own trigger rests, so that filling them does
-- not stamp every case as updated now.
set term ^ ;
create trigger TRG_YP_UTHEMA_BIU for T_YPOTHES active before insert or update position 1 as
begin
  new.YP_UTHEMA = F_SEARCH_FORM(new.YP_THEMA);
end^

-- An open-ended period lasts to 1 January 2200. Only where the periods have
-- no rule of their own beside the key.
execute block as
begin
  if (not exists (select 1 from RDB$TRIGGERS
                  where RDB$RELATION_NAME = 'T_CROSSCASE_COLL' and RDB$TRIGGER_NAME <> 'TRG_CCC_BI_KEY'
                    and coalesce(RDB$SYSTEM_FLAG, 0) = 0)) then
    execute statement 'create trigger TRG_CCC_RENDDATE_BIU for T_CROSSCASE_COLL active before insert or update position 2 as
begin
  new.CCC_RENDDATE = coalesce(new.CCC_ENDDATE, date ''2200-01-01'');
end';
end^
set term ; ^

alter trigger TRG_YP_BIU inactive;
