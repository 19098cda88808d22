-- The case of the earlier office system that a case was carried over from,
-- kept negated; the workbooks look the earlier case's file number up by it.
alter table T_YPOTHES add YP_NEWCORVANECASE_ID integer;
