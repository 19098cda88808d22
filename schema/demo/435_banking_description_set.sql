-- A second set of labels for the case fields, beside the collection cases'
-- set: one entry for every case field, two of them renamed and the legal-aid
-- flag out of use.
insert into T_USERDEF_SETS (UDS_ID, UDS_DESCR) values (38000, 'Περιγραφές τραπεζικών υποθέσεων');
insert into T_USERDEF_SETDET (UDSD_ID, UDSD_SET, UDSD_UDEF, UDSD_USED, UDSD_DESCR, UDSD_EDESCR, UDSD_RESTRICTED)
  select 38000 + UL_ID - 10000, 38000, UL_ID,
         iif(UL_ID = 10102, '-', UL_USED),
         decode(UL_ID, 10001, 'Αριθμός δανειακής σύμβασης', 10201, 'Υπόλοιπο οφειλής', UL_DESCR),
         UL_EDESCR, UL_RESTRICTED
  from T_USRLEKT where UL_ID > 10000 and UL_ID < 11000;

-- The sets and entries above were given their keys here; new ones are drawn
-- after them.
set generator GEN_UDS_ID to 38999;
