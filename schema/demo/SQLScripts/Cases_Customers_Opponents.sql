/* Οι υποθέσεις του γραφείου με τον κύριο πελάτη και τον κύριο αντίδικο τους,
   οι νεότερες πρώτα. Από τη γραμμή ανοίγει η κάρτα της υπόθεσης, του πελάτη
   ή του αντιδίκου. */
select Y.YP_ID, Y.YP_THEMA, Y.YP_BEGDATE,
       Y.YP_CUST as SY_CUST, trim(C.SY_LNAME || ' ' || coalesce(C.SY_FNAME, '')) as CUST_NAME,
       Y.YP_ANTI as SY_ANTI, trim(A.SY_LNAME || ' ' || coalesce(A.SY_FNAME, '')) as ANTI_NAME
from T_YPOTHES Y
  left join T_SYNALL C on C.SY_ID = Y.YP_CUST
  left join T_SYNALL A on A.SY_ID = Y.YP_ANTI
order by Y.YP_BEGDATE desc, Y.YP_ID
