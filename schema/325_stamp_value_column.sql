-- The value of a stamp becomes money, exact to the cent: the new column comes
-- first, on its own, so that the next step can fill it in a transaction that
-- sees it.
alter table T_ENSHMA_TYPES add ENSHTY_VALUE_M EMONEY_TYPE default 0;
