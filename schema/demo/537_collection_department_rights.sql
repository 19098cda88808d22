-- The collection department's own rights beside its users' role (Sofia, of
-- the secretaries): the cases' distribution to handlers and the assignment of
-- a set, the collection progress and the cases with special moves, the
-- collection settings, the same-debtor links and the creditors' action codes;
-- the debtors' property and real estate and their encumbrances entered and
-- changed, never deleted.
insert into T_USER_SELECTIONS (USE_ID, USE_USER_ID, USE_SEL_ID, USE_I_QUERY, USE_I_INSERT, USE_I_UPDATE, USE_I_DELETE)
  select 0, u.USR_ID, s.SEL_ID,
         1,
         iif(s.SEL_TYPE in ('T', 'S'), 1, 0),
         iif(s.SEL_TYPE in ('T', 'S'), 1, 0),
         0
  from T_USERS u join T_VARCATEG d on d.VC_ID = u.USR_GROUP and d.VC_CATEG = 7 and d.VC_KOD = '030000000000'
  cross join T_SELECTIONS s
  where s.SEL_ID in (63, 64, 100017, 100018, 100020, 100021, 100023);
