-- The series and steps that a database already had take the defaults of the
-- columns the script before added, and every step is tied to its series:
-- deleting a series takes its steps with it. (A script of its own: it needs
-- the columns and the removal of the stray steps committed.)
update T_PROCESS_DEF set
  PRODEF_ACTIVE = coalesce(PRODEF_ACTIVE, '+'),
  PRODEF_CATEG = coalesce(PRODEF_CATEG, 1),
  PRODEF_ATTR = coalesce(PRODEF_ATTR, 0),
  PRODEF_ENTRYENTYPE = coalesce(PRODEF_ENTRYENTYPE, 0);
update T_PROCESS_DET set
  PRODET_ENTYPE = coalesce(PRODET_ENTYPE, 0),
  PRODET_BASE = coalesce(PRODET_BASE, -1),
  PRODET_DATEDIF = coalesce(PRODET_DATEDIF, 0),
  PRODET_USEHOL = coalesce(PRODET_USEHOL, '-'),
  PRODET_DEBIT = coalesce(PRODET_DEBIT, 0),
  PRODET_CREDIT = coalesce(PRODET_CREDIT, 0),
  PRODET_CATEG = coalesce(PRODET_CATEG, 0),
  PRODET_ATTR = coalesce(PRODET_ATTR, 0);
alter table T_PROCESS_DET add constraint FK_PRODET_PROCESS foreign key (PRODET_PROCESS)
  references T_PROCESS_DEF (PRODEF_ID) on delete cascade;
