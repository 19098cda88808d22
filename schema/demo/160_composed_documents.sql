-- Two claims composed for the case Α-101/2026 from the type "Αγωγή": one
-- produced and linked to the case by a related-file action, one only stored.
-- The produced file lies in the output folder, which the demo tool sets at
-- run time: until then its path names the folder below, and the tool moves
-- it there and writes the file.
insert into T_RELFILES (EN_ID, EN_CATEG, EN_YPOTH, EN_DATE, EN_TIME, CR_USER, UPD_USER, EN_USER, EN_STATUS, EN_INT1, EN_INT2, EN_INT3, EN_INT4, EN_DEP, EN_EDIK, EN_SYMB, EN_THREAD, EN_LG, EN_CUSTST, EN_PLACE, EN_LANDREG, EN_DIKAST, EN_USRSTR1, EN_MEMO, EN_FNAME, EN_FILEUPD, EN_WHEN_LUPD)
  select gen_id(GEN_RELFILES_ID, 1), 72, YP_ID, current_date + (-3), timestamp '1899-12-30 10:30:00', 1, 1, 0, '+', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, YP_DIKAST,
         'Δημ: ' || extract(day from current_date) || '.' || extract(month from current_date) || '.' || extract(year from current_date),
         'ΦΑΚ-001__' || lpad(cast(YP_ID as varchar(10)), 5, '0') || '-ΑΓΩΓΗ (Doc)',
         '/srv/tavrion/autodocs/ΦΑΚ-001__' || lpad(cast(YP_ID as varchar(10)), 5, '0') || '-ΑΓΩΓΗ.doc',
         current_timestamp, current_timestamp
  from T_YPOTHES where YP_ARC1 = 'Α-101/2026';
insert into T_AUTODOCS (ADOC_ID, ADOC_TYPE, ADOC_YPOTH, ADOC_EN_ID, ADOC_FNAME, ADOC_DATA, ADOC_WHEN_LASTISSUE, ADOC_USER_INS, ADOC_USER_UPD)
  select gen_id(GEN_ADOC_ID, 1), 1, YP_ID, EN_ID, EN_FNAME,
         'COURT<@||@>ΠΟΛΥΜΕΛΕΣ ΠΡΩΤΟΔΙΚΕΙΟ ΑΘΗΝΩΝ' || ascii_char(13) || ascii_char(10) ||
         'CASE_ARC<@||@>Α-101/2026' || ascii_char(13) || ascii_char(10) ||
         'CASE_FILE<@||@>ΦΑΚ-001' || ascii_char(13) || ascii_char(10) ||
         'AMOUNT<@||@>12500_5' || ascii_char(13) || ascii_char(10) ||
         'FACTS<@||@>Αποζημίωση από το τροχαίο της 12ης Ιανουαρίου.' || ascii_char(13) || ascii_char(10) ||
         'LAWYER<@||@>1' || ascii_char(13) || ascii_char(10) ||
         'DOCFNAME_PREFIX<@||@>ΦΑΚ-001_',
         current_timestamp, 1, 1
  from T_YPOTHES join T_RELFILES on EN_YPOTH = YP_ID and EN_FNAME starting with '/srv/tavrion/autodocs/'
  where YP_ARC1 = 'Α-101/2026';
insert into T_AUTODOCS (ADOC_ID, ADOC_TYPE, ADOC_YPOTH, ADOC_EN_ID, ADOC_DATA, ADOC_USER_INS, ADOC_USER_UPD)
  select gen_id(GEN_ADOC_ID, 1), 1, YP_ID, -1,
         'COURT<@||@>ΜΟΝΟΜΕΛΕΣ ΠΡΩΤΟΔΙΚΕΙΟ ΑΘΗΝΩΝ' || ascii_char(13) || ascii_char(10) ||
         'AMOUNT<@||@>4800' || ascii_char(13) || ascii_char(10) ||
         'FACTS<@||@>Σχέδιο για τη δεύτερη αγωγή, που δεν έχει εκδοθεί.' || ascii_char(13) || ascii_char(10) ||
         'LAWYER<@||@>1',
         1, 1
  from T_YPOTHES where YP_ARC1 = 'Α-101/2026';
