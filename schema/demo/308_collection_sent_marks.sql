-- A reminder sent on the Corvane bank's case, reported to the bank and to
-- the external partner, so that the sent information of the action shows
-- both marks.
insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO, EN_DI_SUBJECT, EN_COLL_SENT, EN_COLL_SENTDATE, EN_EXTERNAL_SENT, EN_EXTERNAL_SENTDATE) values (gen_id(GEN_ENERG_ID, 1), 1, 1, 2, (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-303/2026'), (select YP_USER from T_YPOTHES where YP_ARC1 = 'Ε-303/2026'), current_date + (-20), '+', 'Κοινοποίηση καταγγελίας σύμβασης', 'Κοινοποίηση καταγγελίας σύμβασης', '+', current_date + (-18), '+', current_date + (-17));
