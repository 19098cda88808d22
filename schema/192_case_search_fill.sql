-- The subjects' search form and the periods' effective last day for the rows
-- a database already has.
update T_YPOTHES set YP_UTHEMA = F_SEARCH_FORM(YP_THEMA);
update T_CROSSCASE_COLL set CCC_RENDDATE = coalesce(CCC_ENDDATE, date '2200-01-01') where CCC_RENDDATE is null;
