-- Three more declarations of Ε-303/2026, of the Λάρισα branch, received in
-- different months: two still wait for their certificates, so that a search
-- by the branch and "Πιστοποιητικά: Εκκρεμούν" has something to list.
insert into T_KTHMA_DECL (KDE_ID, KDE_CASE, KDE_USER_INS, KDE_USER_UPD, KDE_NOMOS, KDE_DHMOS, KDE_OTA_CODE,
    KDE_RECEIVE_DATE, KDE_ISREADY, KDE_EKKR_PISTOP, KDE_EKKR_PERIL, KDE_IS_FINAL_ISSUED, KDE_ENTYPO_VALUE,
    KDE_A_15, KDE_A_20, KDE_B_62, KDE_B_63, KDE_B_64, KDE_B_65)
  select 51003, YP_ID, 1, 1, 'ΛΑΡΙΣΗΣ', 'ΛΑΡΙΣΑΙΩΝ', '41221', current_date - 100, '-', '-', '+', '-', 20,
    'CORVANE ΤΡΑΠΕΖΑ Α.Ε.', '099771201', 'ΚΥΠΡΟΥ', '18', '41222', 'ΛΑΡΙΣΑ'
  from T_YPOTHES where YP_ARC1 = 'Ε-303/2026';
insert into T_KTHMA_DECL (KDE_ID, KDE_CASE, KDE_USER_INS, KDE_USER_UPD, KDE_NOMOS, KDE_DHMOS, KDE_OTA_CODE,
    KDE_RECEIVE_DATE, KDE_ISREADY, KDE_EKKR_PISTOP, KDE_EKKR_PERIL, KDE_IS_FINAL_ISSUED, KDE_ENTYPO_VALUE,
    KDE_A_15, KDE_A_20, KDE_B_62, KDE_B_63, KDE_B_64, KDE_B_65)
  select 51004, YP_ID, 1, 1, 'ΛΑΡΙΣΗΣ', 'ΛΑΡΙΣΑΙΩΝ', '41221', current_date - 45, '-', '-', '-', '-', 35,
    'CORVANE ΤΡΑΠΕΖΑ Α.Ε.', '099771201', 'ΡΟΟΣΕΒΕΛΤ', '7', '41221', 'ΛΑΡΙΣΑ'
  from T_YPOTHES where YP_ARC1 = 'Ε-303/2026';
insert into T_KTHMA_DECL (KDE_ID, KDE_CASE, KDE_USER_INS, KDE_USER_UPD, KDE_NOMOS, KDE_DHMOS, KDE_OTA_CODE,
    KDE_RECEIVE_DATE, KDE_ISREADY, KDE_EKKR_PISTOP, KDE_EKKR_PERIL, KDE_IS_FINAL_ISSUED, KDE_ENTYPO_VALUE,
    KDE_A_15, KDE_A_20, KDE_B_62, KDE_B_64, KDE_B_65)
  select 51005, YP_ID, 1, 1, 'ΛΑΡΙΣΗΣ', 'ΛΑΡΙΣΑΙΩΝ', '41221', current_date - 10, '-', '+', '-', '-', 20,
    'CORVANE ΤΡΑΠΕΖΑ Α.Ε.', '099771201', 'ΤΕΡΨΙΘΕΑ', '41336', 'ΛΑΡΙΣΑ'
  from T_YPOTHES where YP_ARC1 = 'Ε-303/2026';
insert into T_KTHMA_DECL2 (KDE2_ID) values (51003);
insert into T_KTHMA_DECL2 (KDE2_ID) values (51004);
insert into T_KTHMA_DECL2 (KDE2_ID) values (51005);
