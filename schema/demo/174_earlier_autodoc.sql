-- A stay application composed for the case Α-102/2026 from the earlier-
-- generation type "Αίτηση Αναστολής" and stored without production: the
-- stored values of both opponent rows (the name and its genitive), the
-- court, the amount, the instalments and the date, and the registered-mail
-- code of the stock's serial 1006.
insert into T_AUTODOCS (ADOC_ID, ADOC_TYPE, ADOC_YPOTH, ADOC_EN_ID, ADOC_DATA, ADOC_ELTA_CODE, ADOC_USER_INS, ADOC_USER_UPD)
  values (gen_id(GEN_ADOC_ID, 1), 3, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Α-102/2026'), -1,
          '0<@||@>DIKASTHRIO<@||@>ΜΟΝΟΜΕΛΕΣ ΠΡΩΤΟΔΙΚΕΙΟ ΑΘΗΝΩΝ' || ascii_char(13) || ascii_char(10)
          || '1<@||@>ANTI_NAME<@||@>Οικοδομική Αττικής Ε.Π.Ε.' || ascii_char(13) || ascii_char(10)
          || '1<@||@>ANTI_NAME_GEN<@||@>Οικοδομικής Αττικής Ε.Π.Ε.' || ascii_char(13) || ascii_char(10)
          || '0<@||@>POSO<@||@>2400_5' || ascii_char(13) || ascii_char(10)
          || '0<@||@>DOSEIS<@||@>4' || ascii_char(13) || ascii_char(10)
          || '0<@||@>HMEROMHNIA<@||@>2026.03.14',
          (select READYCODE from ELTA_CODE_OF('RE', 1006)), 1, 1);
