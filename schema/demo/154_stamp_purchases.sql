-- The office's stamp stock: two more stamp types, and two purchases of this
-- year, one for the whole office and one for Γιώργος Αντωνίου.
insert into T_ENSHMA_TYPES (ENSHTY_ID, ENSHTY_CATEG, ENSHTY_SDESCR, ENSHTY_DESCR, ENSHTY_VALUE, ENSHTY_CODE) values (3, 1, 'ΤΑΜ', 'Ένσημο Ταμείου Νομικών', 4.00, 'TN');
insert into T_ENSHMA_TYPES (ENSHTY_ID, ENSHTY_CATEG, ENSHTY_SDESCR, ENSHTY_DESCR, ENSHTY_VALUE, ENSHTY_CODE) values (4, 2, 'ΠΑΡ', 'Παράβολο', 50.00, 'PB');

insert into T_ENSH_DOCS (ENSHDOC_ID, ENSHDOC_DATE, ENSHDOC_NUM, ENSHDOC_DESCR, ENSHDOC_TOTAL, ENSHDOC_USER, ENSHDOC_USER_INS, ENSHDOC_USER_UPD)
  values (gen_id(GEN_ENSHDOC_ID, 1), cast(extract(year from current_date) || '-01-15' as date), '1/' || extract(year from current_date), 'Αγορά γραφείου', 495.00, 0, 1, 1);
insert into T_ENSH_MOVES (ENSHMOVE_ID, ENSHMOVE_DOC, ENSHMOVE_ENID, ENSHMOVE_ENTABLE, ENSHMOVE_ENSHTYPE, ENSHMOVE_PIECES, ENSHMOVE_INOUT, ENSHMOVE_USER)
  values (gen_id(GEN_ENSHMOVE_ID, 1), gen_id(GEN_ENSHDOC_ID, 0), 0, 0, 1, 10, 1, 0);
insert into T_ENSH_MOVES (ENSHMOVE_ID, ENSHMOVE_DOC, ENSHMOVE_ENID, ENSHMOVE_ENTABLE, ENSHMOVE_ENSHTYPE, ENSHMOVE_PIECES, ENSHMOVE_INOUT, ENSHMOVE_USER)
  values (gen_id(GEN_ENSHMOVE_ID, 1), gen_id(GEN_ENSHDOC_ID, 0), 0, 0, 2, 20, 1, 0);

insert into T_ENSH_DOCS (ENSHDOC_ID, ENSHDOC_DATE, ENSHDOC_NUM, ENSHDOC_DESCR, ENSHDOC_TOTAL, ENSHDOC_USER, ENSHDOC_USER_INS, ENSHDOC_USER_UPD)
  values (gen_id(GEN_ENSHDOC_ID, 1), cast(extract(year from current_date) || '-02-10' as date), '2/' || extract(year from current_date), 'Αγορά χειριστή',
          140.00, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'), 1, 1);
insert into T_ENSH_MOVES (ENSHMOVE_ID, ENSHMOVE_DOC, ENSHMOVE_ENID, ENSHMOVE_ENTABLE, ENSHMOVE_ENSHTYPE, ENSHMOVE_PIECES, ENSHMOVE_INOUT, ENSHMOVE_USER)
  values (gen_id(GEN_ENSHMOVE_ID, 1), gen_id(GEN_ENSHDOC_ID, 0), 0, 0, 3, 10, 1, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'));
insert into T_ENSH_MOVES (ENSHMOVE_ID, ENSHMOVE_DOC, ENSHMOVE_ENID, ENSHMOVE_ENTABLE, ENSHMOVE_ENSHTYPE, ENSHMOVE_PIECES, ENSHMOVE_INOUT, ENSHMOVE_USER)
  values (gen_id(GEN_ENSHMOVE_ID, 1), gen_id(GEN_ENSHDOC_ID, 0), 0, 0, 4, 2, 1, (select USR_ID from T_USERS where upper(USR_DIAKR) = 'GIORGOS'));
