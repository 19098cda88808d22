-- The demo office's internal e-mails among "demo", "giorgos" and "sofia":
-- one the demo user has not read yet, one read, one of the demo user's own
-- sent and read, and one of his still unsent. Only the demo user has an
-- unread one, so only he meets the start-up notice.
insert into T_INTERNAL_EMAILS (IEMAIL_ID, IEMAIL_SENDER, IEMAIL_DESCR, IEMAIL_DOC, IEMAIL_TEXT, IEMAIL_SENT,
                               IEMAIL_WHEN_SENT, IEMAIL_CATEG, IEMAIL_HIDDEN, IEMAIL_ATTR, IEMAIL_WHEN_LUPD,
                               IEMAIL_USER_INS, IEMAIL_USER_UPD)
  select gen_id(GEN_IEMAIL_ID, 1), USR_ID, 'Εκκρεμότητα υπόθεσης Α-101/2026',
         '{\rtf1\ansi\deff0{\fonttbl{\f0 Tahoma;}}\f0\fs20
{\b \u917?\u955?\u941?\u957?\u951?, \u954?\u945?\u955?\u951?\u956?\u941?\u961?\u945?.}\par
\u919? \u960?\u961?\u959?\u952?\u949?\u963?\u956?\u943?\u945? \u947?\u953?\u945? \u964?\u951?\u957? \u954?\u945?\u964?\u940?\u952?\u949?\u963?\u951? \u964?\u969?\u957? \u960?\u961?\u959?\u964?\u940?\u963?\u949?\u969?\u957? \u963?\u964?\u951?\u957? \u965?\u960?\u972?\u952?\u949?\u963?\u951? \u913?-101/2026 \u955?\u942?\u947?\u949?\u953? \u964?\u951?\u957? \u928?\u945?\u961?\u945?\u963?\u954?\u949?\u965?\u942?.\par
\u924?\u960?\u959?\u961?\u949?\u943?\u962? \u957?\u945? \u949?\u955?\u941?\u947?\u958?\u949?\u953?\u962? \u964?\u945? \u963?\u967?\u941?\u948?\u953?\u945? \u960?\u961?\u953?\u957? \u964?\u945? \u963?\u964?\u949?\u943?\u955?\u959?\u965?\u956?\u949? \u963?\u964?\u959? \u948?\u953?\u954?\u945?\u963?\u964?\u942?\u961?\u953?\u959?;\par
}',
         'Ελένη, καλημέρα.
Η προθεσμία για την κατάθεση των προτάσεων στην υπόθεση Α-101/2026 λήγει την Παρασκευή.
Μπορείς να ελέγξεις τα σχέδια πριν τα στείλουμε στο δικαστήριο;', 1, dateadd(-1 day to current_timestamp), 0, 0, 0, '1900-10-01', USR_ID, USR_ID
  from T_USERS where USR_EMAIL = 'giorgos@example.com';
insert into T_INTEMAILS_DET (IEMAILDET_ID, IEMAILDET_IEMAIL, IEMAILDET_USER, IEMAILDET_USER_ATTR,
                             IEMAILDET_WHEN_READEN, IEMAILDET_HIDDEN)
  select 0, gen_id(GEN_IEMAIL_ID, 0), USR_ID, 1, null, 0 from T_USERS where USR_EMAIL = 'eleni@example.com';
insert into T_INTEMAILS_DET (IEMAILDET_ID, IEMAILDET_IEMAIL, IEMAILDET_USER, IEMAILDET_USER_ATTR,
                             IEMAILDET_WHEN_READEN, IEMAILDET_HIDDEN)
  select 0, gen_id(GEN_IEMAIL_ID, 0), USR_ID, 2, dateadd(-0 day to current_timestamp), 0 from T_USERS where USR_EMAIL = 'sofia@example.com';
insert into T_INTERNAL_EMAILS (IEMAIL_ID, IEMAIL_SENDER, IEMAIL_DESCR, IEMAIL_DOC, IEMAIL_TEXT, IEMAIL_SENT,
                               IEMAIL_WHEN_SENT, IEMAIL_CATEG, IEMAIL_HIDDEN, IEMAIL_ATTR, IEMAIL_WHEN_LUPD,
                               IEMAIL_USER_INS, IEMAIL_USER_UPD)
  select gen_id(GEN_IEMAIL_ID, 1), USR_ID, 'Σύσκεψη Δευτέρας',
         '{\rtf1\ansi\deff0{\fonttbl{\f0 Tahoma;}}\f0\fs20
\u919? \u949?\u946?\u948?\u959?\u956?\u945?\u948?\u953?\u945?\u943?\u945? \u963?\u973?\u963?\u954?\u949?\u968?\u951? \u964?\u959?\u965? \u947?\u961?\u945?\u966?\u949?\u943?\u959?\u965? \u956?\u949?\u964?\u945?\u966?\u941?\u961?\u949?\u964?\u945?\u953? \u964?\u951? \u916?\u949?\u965?\u964?\u941?\u961?\u945? \u963?\u964?\u953?\u962? 10:00.\par
{\b \u928?\u945?\u961?\u945?\u954?\u945?\u955?\u974? \u966?\u941?\u961?\u964?\u949? \u964?\u953?\u962? \u949?\u954?\u954?\u961?\u949?\u956?\u972?\u964?\u951?\u964?\u941?\u962? \u963?\u945?\u962?.}\par
}',
         'Η εβδομαδιαία σύσκεψη του γραφείου μεταφέρεται τη Δευτέρα στις 10:00.
Παρακαλώ φέρτε τις εκκρεμότητές σας.', 1, dateadd(-3 day to current_timestamp), 0, 0, 0, '1900-10-01', USR_ID, USR_ID
  from T_USERS where USR_EMAIL = 'sofia@example.com';
insert into T_INTEMAILS_DET (IEMAILDET_ID, IEMAILDET_IEMAIL, IEMAILDET_USER, IEMAILDET_USER_ATTR,
                             IEMAILDET_WHEN_READEN, IEMAILDET_HIDDEN)
  select 0, gen_id(GEN_IEMAIL_ID, 0), USR_ID, 1, dateadd(-2 day to current_timestamp), 0 from T_USERS where USR_EMAIL = 'eleni@example.com';
insert into T_INTEMAILS_DET (IEMAILDET_ID, IEMAILDET_IEMAIL, IEMAILDET_USER, IEMAILDET_USER_ATTR,
                             IEMAILDET_WHEN_READEN, IEMAILDET_HIDDEN)
  select 0, gen_id(GEN_IEMAIL_ID, 0), USR_ID, 1, dateadd(-2 day to current_timestamp), 0 from T_USERS where USR_EMAIL = 'giorgos@example.com';
insert into T_INTERNAL_EMAILS (IEMAIL_ID, IEMAIL_SENDER, IEMAIL_DESCR, IEMAIL_DOC, IEMAIL_TEXT, IEMAIL_SENT,
                               IEMAIL_WHEN_SENT, IEMAIL_CATEG, IEMAIL_HIDDEN, IEMAIL_ATTR, IEMAIL_WHEN_LUPD,
                               IEMAIL_USER_INS, IEMAIL_USER_UPD)
  select gen_id(GEN_IEMAIL_ID, 1), USR_ID, 'Κατάθεση προτάσεων Α-102/2026',
         '{\rtf1\ansi\deff0{\fonttbl{\f0 Tahoma;}}\f0\fs20
\u915?\u953?\u974?\u961?\u947?\u959?, \u959?\u953? \u960?\u961?\u959?\u964?\u940?\u963?\u949?\u953?\u962? \u947?\u953?\u945? \u964?\u951?\u957? \u913?-102/2026 \u954?\u945?\u964?\u945?\u964?\u941?\u952?\u951?\u954?\u945?\u957? \u963?\u942?\u956?\u949?\u961?\u945?.\par
\u932?\u959? \u945?\u960?\u959?\u948?\u949?\u953?\u954?\u964?\u953?\u954?\u972? \u946?\u961?\u943?\u963?\u954?\u949?\u964?\u945?\u953? \u963?\u964?\u959?\u957? \u966?\u940?\u954?\u949?\u955?\u959? \u964?\u951?\u962? \u965?\u960?\u972?\u952?\u949?\u963?\u951?\u962?.\par
}',
         'Γιώργο, οι προτάσεις για την Α-102/2026 κατατέθηκαν σήμερα.
Το αποδεικτικό βρίσκεται στον φάκελο της υπόθεσης.', 1, dateadd(-2 day to current_timestamp), 0, 0, 0, '1900-10-01', USR_ID, USR_ID
  from T_USERS where USR_EMAIL = 'eleni@example.com';
insert into T_INTEMAILS_DET (IEMAILDET_ID, IEMAILDET_IEMAIL, IEMAILDET_USER, IEMAILDET_USER_ATTR,
                             IEMAILDET_WHEN_READEN, IEMAILDET_HIDDEN)
  select 0, gen_id(GEN_IEMAIL_ID, 0), USR_ID, 1, dateadd(-1 day to current_timestamp), 0 from T_USERS where USR_EMAIL = 'giorgos@example.com';
insert into T_INTEMAILS_DET (IEMAILDET_ID, IEMAILDET_IEMAIL, IEMAILDET_USER, IEMAILDET_USER_ATTR,
                             IEMAILDET_WHEN_READEN, IEMAILDET_HIDDEN)
  select 0, gen_id(GEN_IEMAIL_ID, 0), USR_ID, 2, dateadd(-1 day to current_timestamp), 0 from T_USERS where USR_EMAIL = 'sofia@example.com';
insert into T_INTERNAL_EMAILS (IEMAIL_ID, IEMAIL_SENDER, IEMAIL_DESCR, IEMAIL_DOC, IEMAIL_TEXT, IEMAIL_SENT,
                               IEMAIL_WHEN_SENT, IEMAIL_CATEG, IEMAIL_HIDDEN, IEMAIL_ATTR, IEMAIL_WHEN_LUPD,
                               IEMAIL_USER_INS, IEMAIL_USER_UPD)
  select gen_id(GEN_IEMAIL_ID, 1), USR_ID, 'Σχέδιο αγωγής για τον πελάτη',
         '{\rtf1\ansi\deff0{\fonttbl{\f0 Tahoma;}}\f0\fs20
\u931?\u951?\u956?\u949?\u953?\u974?\u963?\u949?\u953?\u962? \u947?\u953?\u945? \u964?\u959? \u963?\u967?\u941?\u948?\u953?\u959? \u964?\u951?\u962? \u945?\u947?\u969?\u947?\u942?\u962?:\par
{\b 1. \u925?\u945? \u950?\u951?\u964?\u951?\u952?\u959?\u973?\u957? \u964?\u945? \u964?\u953?\u956?\u959?\u955?\u972?\u947?\u953?\u945? \u964?\u959?\u965? 2025.}\par
2. \u925?\u945? \u959?\u961?\u953?\u963?\u964?\u949?\u943? \u963?\u965?\u957?\u940?\u957?\u964?\u951?\u963?\u951? \u956?\u949? \u964?\u959?\u957? \u960?\u949?\u955?\u940?\u964?\u951?.\par
}',
         'Σημειώσεις για το σχέδιο της αγωγής:
1. Να ζητηθούν τα τιμολόγια του 2025.
2. Να οριστεί συνάντηση με τον πελάτη.', 0, null, 0, 0, 0, '1900-10-01', USR_ID, USR_ID
  from T_USERS where USR_EMAIL = 'eleni@example.com';
insert into T_INTEMAILS_DET (IEMAILDET_ID, IEMAILDET_IEMAIL, IEMAILDET_USER, IEMAILDET_USER_ATTR,
                             IEMAILDET_WHEN_READEN, IEMAILDET_HIDDEN)
  select 0, gen_id(GEN_IEMAIL_ID, 0), USR_ID, 1, null, 0 from T_USERS where USR_EMAIL = 'giorgos@example.com';
