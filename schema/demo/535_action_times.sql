-- The demo's actions above give their times alone; the office stores an
-- action's time as its day with the time, as the client writes it.
update T_ENERG set EN_TIME = cast(EN_DATE as date) + cast(EN_TIME as time)
  where cast(EN_TIME as date) = date '1899-12-30' and EN_DATE is not null;
update T_ECONOM set EN_TIME = cast(EN_DATE as date) + cast(EN_TIME as time)
  where cast(EN_TIME as date) = date '1899-12-30' and EN_DATE is not null;
update T_RELFILES set EN_TIME = cast(EN_DATE as date) + cast(EN_TIME as time)
  where cast(EN_TIME as date) = date '1899-12-30' and EN_DATE is not null;
