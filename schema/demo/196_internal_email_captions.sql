-- The captions of the mailbox's columns, which its folders show straight
-- from the e-mails and their recipients.
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20401, 'IEMAIL_DESCR', 'T_INTERNAL_EMAILS', 0, 1, 0, 'Θέμα');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20402, 'IEMAIL_WHEN_SENT', 'T_INTERNAL_EMAILS', 0, 7, 0, 'Αποστολή');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20403, 'IEMAIL_SENDER', 'T_INTERNAL_EMAILS', 0, 2, 0, 'Αποστολέας');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20404, 'IEMAIL_WHEN_INS', 'T_INTERNAL_EMAILS', 0, 7, 0, 'Καταχώρηση');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20405, 'IEMAIL_WHEN_UPD', 'T_INTERNAL_EMAILS', 0, 7, 0, 'Μεταβολή');
insert into T_FIELDS (FID_ID, FID_NAME, FID_TABLE, FID_LEVEL, FID_LTYPE, FID_ATTR, FID_DESCR) values (20406, 'IEMAILDET_WHEN_READEN', 'T_INTEMAILS_DET', 0, 7, 0, 'Ανάγνωση');
