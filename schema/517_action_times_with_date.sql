-- An action's time is stored as its day with the time, the form in which
-- the lists that order and select by it read it; a time written as the time
-- alone (on 30 December 1899) takes its action's day.
update T_ENERG set EN_TIME = cast(EN_DATE as date) + cast(EN_TIME as time)
  where cast(EN_TIME as date) = date '1899-12-30' and EN_DATE is not null;
update T_ECONOM set EN_TIME = cast(EN_DATE as date) + cast(EN_TIME as time)
  where cast(EN_TIME as date) = date '1899-12-30' and EN_DATE is not null;
update T_RELFILES set EN_TIME = cast(EN_DATE as date) + cast(EN_TIME as time)
  where cast(EN_TIME as date) = date '1899-12-30' and EN_DATE is not null;

alter trigger TRG_ENERG_BU active;
alter trigger TRG_ECONOM_BU active;
alter trigger TRG_RELFILES_BU active;
