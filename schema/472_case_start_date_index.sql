-- The collection progress reads the cases of one start date, batch by batch.
create index IDX_YP_BEGDATE on T_YPOTHES (YP_BEGDATE);
