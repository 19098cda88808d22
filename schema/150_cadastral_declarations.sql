-- The cadastral declarations made for a case: a case that has any is not
-- deleted.
create table T_KTHMA_DECL (
  KDE_ID integer not null primary key,
  KDE_CASE integer not null references T_YPOTHES (YP_ID)
);
create index IDX_KDE_CASE on T_KTHMA_DECL (KDE_CASE);
