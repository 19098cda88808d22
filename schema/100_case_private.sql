-- The private-case flag ("+" / "-") that every case list reads with the
-- base columns of a case.
alter table T_YPOTHES add YP_PRIVATE char(1) default '-';
