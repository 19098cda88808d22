-- What the card of the other persons shows in the demo office: the
-- notaries' and the contacts' own fields of every type on its second page,
-- and a contact that the office made public, so that every user may open it
-- whatever the access rules.
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  values (5101, 'SY_USRBOOL1', '+', 'Ενεργός στο μητρώο', 0, 0);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  values (5201, 'SY_USRNUM1', '+', 'Αμοιβή ανά πράξη', 0, 0);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  values (5401, 'SY_USRDATE1', '+', 'Ημ/νία διορισμού', 0, 0);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  values (7101, 'SY_USRBOOL1', '+', 'Επείγουσα επικοινωνία', 0, 0);
insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR, UL_LEVEL, UL_RESTRICTED)
  values (7401, 'SY_USRDATE1', '+', 'Ημ/νία γνωριμίας', 0, 0);

update T_SYNALL set SY_USRSTR1 = 'Πράξη 4512/2025', SY_USRBOOL1 = '+', SY_USRNUM1 = 120.00,
  SY_USRDATE1 = '2009-03-02' where SY_ID = 14;
update T_SYNALL set SY_USRSTR1 = 'Τεχνική Βορείου Ελλάδος Ε.Π.Ε.', SY_USRBOOL1 = '-', SY_PRIVATE = '+'
  where SY_ID = 17;
