-- What the creditor of the collection cases sent for them: the collateral
-- of each loan and the creditor's own recent actions, which the case
-- search reads beside the office's own actions.
insert into T_CUSTOMDNM_LECO (CDNMLECO_ID, CDNMLECO_CASE, CDNMLECO_7, CDNMLECO_USER_INS, CDNMLECO_USER_UPD) values (gen_id(GEN_CDNMLECO_ID, 1), (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-301/2026'), 'Προσημείωση υποθήκης σε κατοικία', 1, 1);
insert into T_CUSTOMDNM_LECO (CDNMLECO_ID, CDNMLECO_CASE, CDNMLECO_7, CDNMLECO_USER_INS, CDNMLECO_USER_UPD) values (gen_id(GEN_CDNMLECO_ID, 1), (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-302/2026'), 'Ενέχυρο επί καταθέσεων', 1, 1);
insert into T_CUSTOMDNM_LECO (CDNMLECO_ID, CDNMLECO_CASE, CDNMLECO_7, CDNMLECO_USER_INS, CDNMLECO_USER_UPD) values (gen_id(GEN_CDNMLECO_ID, 1), (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-302/2026'), 'Εγγύηση τρίτου', 1, 1);
insert into T_CUSTOMDNM_ACTV (CDNMACTV_ID, CDNMACTV_CASE, CDNMACTV_7, CDNMACTV_12, CDNMACTV_USER_INS, CDNMACTV_USER_UPD) values (gen_id(GEN_CDNMACTV_ID, 1), (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-301/2026'), current_date - 20, 'Τηλεφωνική όχληση οφειλέτη', 1, 1);
insert into T_CUSTOMDNM_ACTV (CDNMACTV_ID, CDNMACTV_CASE, CDNMACTV_7, CDNMACTV_12, CDNMACTV_USER_INS, CDNMACTV_USER_UPD) values (gen_id(GEN_CDNMACTV_ID, 1), (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-302/2026'), current_date - 12, 'Αποστολή εξώδικης δήλωσης', 1, 1);
insert into T_CUSTOMDNM_ACTV (CDNMACTV_ID, CDNMACTV_CASE, CDNMACTV_7, CDNMACTV_12, CDNMACTV_USER_INS, CDNMACTV_USER_UPD) values (gen_id(GEN_CDNMACTV_ID, 1), (select YP_ID from T_YPOTHES where YP_ARC1 = 'Ε-302/2026'), current_date - 3, 'Πρόταση ρύθμισης οφειλής', 1, 1);
