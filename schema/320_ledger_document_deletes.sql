-- Deleting a ledger document takes its lines and the case moves it made
-- with it: the program deletes only the document row. A deleted line no
-- longer marks the moves that named it as carried into the ledger. The
-- database keeps a document's last-change time.
set term ^ ;

create trigger TRG_LGDOCS_AD for T_LGDOCS active after delete position 0 as
begin
  delete from T_LGMOVES where LM_DOC = old.LD_ID;
  delete from T_ECONOM where EN_INT1 = old.LD_ID;
end^

create trigger TRG_LGMOVES_AD for T_LGMOVES active after delete position 0 as
begin
  update T_ECONOM set EN_LG = 0 where EN_LG = old.LM_ID;
end^

create trigger TRG_LGDOCS_BU for T_LGDOCS active before update position 0 as
begin
  new.LD_WHEN_UPD = current_timestamp;
end^

set term ; ^

create index IDX_ECONOM_INT1 on T_ECONOM (EN_INT1);
create index IDX_ECONOM_LG on T_ECONOM (EN_LG);

-- Whoever may delete a document deletes what belongs to it, whatever his
-- own rights on the lines and on the cases' moves.
grant select, delete on T_LGMOVES to trigger TRG_LGDOCS_AD;
grant select, delete on T_ECONOM to trigger TRG_LGDOCS_AD;
grant select, update on T_ECONOM to trigger TRG_LGMOVES_AD;
