-- Every stamp value moves into the money column, rounded to cents, and the
-- money column takes the old name and place.
update T_ENSHMA_TYPES set ENSHTY_VALUE_M = cast(round(coalesce(ENSHTY_VALUE, 0), 2) as EMONEY_TYPE);
alter table T_ENSHMA_TYPES drop ENSHTY_VALUE;
alter table T_ENSHMA_TYPES alter ENSHTY_VALUE_M to ENSHTY_VALUE;
alter table T_ENSHMA_TYPES alter ENSHTY_VALUE position 6;
