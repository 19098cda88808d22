-- The debtors' records of the same person and who brought the customers:
-- a second record of Αικατερίνη Γεωργίου, kept from an older assignment of
-- a creditor, refers to her main record, which is thus referred to by it;
-- the new record has its own collection phone. Ευαγγελία Αλεξίου came to the
-- office through her accountant Στέφανος Ιωαννίδης and is looked after by
-- the office's lawyer.
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_PNAME, SY_SEX, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_MOBILE, SY_SYSXID_COLL, SY_SNAME, SY_PRIVATE, SY_USER_INS, SY_USER_UPD)
  values (gen_id(GEN_SY_ID, 1), 2, '+', 'Γεωργίου', 'Κατερίνα', 'Ιωάννης', 2, 'Καραΐσκου 118', 'Πειραιάς', '18532', '6972440918', 3, 'ΓΕΩΡΓΙΟΥ ΚΑΤΕΡΙΝΑ', '-', 1, 1);
insert into T_COLL_SAME (CS_ID, CS_SYNALL, CS_SYNALL_TO, CS_USER_INS, CS_USER_UPD)
  values (gen_id(GEN_CS_ID, 1), (select SY_ID from T_SYNALL where SY_KIND = 2 and SY_LNAME = 'Γεωργίου' and SY_FNAME = 'Κατερίνα'), 3, 1, 1);
insert into T_COLL_TELS (CTE_ID, CTE_SYNALL, CTE_TEL, CTE_TYPESTR, CTE_VALUE, CTE_HAND_VALUE, CTE_DESCR, CTE_CALLS, CTE_REPLIES, CTE_USER_INS, CTE_USER_UPD)
  values (gen_id(GEN_CTE_ID, 1), (select SY_ID from T_SYNALL where SY_KIND = 2 and SY_LNAME = 'Γεωργίου' and SY_FNAME = 'Κατερίνα'), '6972440918', 'ΚΙΝΗΤΟ', 5, 0, 'Από την παλαιά ανάθεση', 1, 0, 1, 1);

update T_SYNALL set SY_ORIGINATOR = 17, SY_ORIGINVALUE = 10,
                    SY_ARM1 = (select first 1 SY_ID from T_SYNALL where SY_KIND = 512 and SY_SERIALID = (select USR_ID from T_USERS where upper(USR_DIAKR) = 'DEMO')),
                    SY_ARM1VALUE = 5
  where SY_ID = 5;
