-- The demo lines' notes in the search form the program keeps beside them,
-- which the ledger move search compares.
update T_LGMOVES set LM_UNOTES = left(F_SEARCH_FORM(LM_NOTES), 50) where LM_NOTES is not null;
