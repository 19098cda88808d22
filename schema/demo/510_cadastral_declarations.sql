-- The cadastral declarations of Ε-303/2026 for Corvane: the flat on
-- Παπαναστασίου 45 ready to be issued, with boxes of every page filled (the
-- bank, the office's attorney, the mortgage on both debtors, two titles and
-- the co-owner), and the plot on Γιάννουλη, finally issued. The lawyers keep
-- declarations and may unlock them; the secretaries enter and change them.
insert into T_KTHMA_DECL (KDE_ID, KDE_CASE, KDE_USER_INS, KDE_USER_UPD, KDE_NOMOS, KDE_DHMOS, KDE_OTA_CODE, KDE_KOINOTHTA,
    KDE_RECEIVE_DATE, KDE_ISREADY, KDE_EKKR_PISTOP, KDE_EKKR_PERIL, KDE_IS_FINAL_ISSUED, KDE_ENTYPO_VALUE,
    KDE_A31_PLHREXOYSIOY, KDE_A_60, KDE_A_61,
    KDE_A_15, KDE_A_17, KDE_A_19, KDE_A_20,
    KDE_A_31, KDE_A_32, KDE_A_33, KDE_A_34, KDE_A_35, KDE_A_36, KDE_A_37, KDE_A_38, KDE_A_39, KDE_A_40, KDE_A_41, KDE_A_42, KDE_A_43, KDE_A_44,
    KDE_B_62, KDE_B_63, KDE_B_64, KDE_B_65, KDE_B_66, KDE_B_68, KDE_B_74, KDE_B_75, KDE_B_76, KDE_B_77, KDE_B_78, KDE_B_79, KDE_B_80)
  select 51001, YP_ID, 1, 1, 'ΛΑΡΙΣΗΣ', 'ΛΑΡΙΣΑΙΩΝ', '41221', 'ΛΑΡΙΣΑΣ',
    current_date - 20, '+', '+', '+', '-', 35,
    '+', 1, 2,
    'CORVANE ΤΡΑΠΕΖΑ Α.Ε.', 'ΑΝΩΝΥΜΗ ΕΤΑΙΡΕΙΑ', 'ΑΘΗΝΑ', '099771201',
    'ΔΗΜΗΤΡΙΟΥ', 'ΕΛΕΝΗ', 'ΔΗΜΗΤΡΙΟΥ', 'ΚΩΝΣΤΑΝΤΙΝΟΣ', 'ΑΚΑΔΗΜΙΑΣ', '45', '10679', 'ΑΘΗΝΑΙΩΝ', 'ΑΤΤΙΚΗΣ', 'ΕΛΛΑΣ', '2103601200', '6932100300', '2103601201', 'ELENI@EXAMPLE.COM',
    'ΠΑΠΑΝΑΣΤΑΣΙΟΥ', '45', '41222', 'ΛΑΡΙΣΑ', '+', 420, '1', '112', '2ος', '96,50', '4,5%', '1998', 'ΚΑΤΟΙΚΙΑ'
  from T_YPOTHES where YP_ARC1 = 'Ε-303/2026';
insert into T_KTHMA_DECL2 (KDE2_ID, KDE2_PARAT, KDE2_D_162_IDIOKTHTES, KDE2_D_171,
    KDE2_C_118, KDE2_C_119, KDE2_C_120, KDE2_C_121, KDE2_C_122, KDE2_C_122_AFM, KDE2_C_123,
    KDE2_C_150_1, KDE2_C_151_1, KDE2_C_152_1, KDE2_C_153_1, KDE2_C_155_1, KDE2_C_159_1, KDE2_C_160_1,
    KDE2_C_150_2, KDE2_C_151_2, KDE2_C_152_2, KDE2_C_153_2, KDE2_C_155_2, KDE2_C_159_2, KDE2_C_160_2,
    KDE2_D_163_1, KDE2_D_164_1, KDE2_D_165_1, KDE2_D_166_1)
  values (51001, 'ΠΙΣΤΟΠΟΙΗΤΙΚΑ ΑΠΟ ΤΟ ΥΠΟΘΗΚΟΦΥΛΑΚΕΙΟ ΠΑΡΑΛΗΦΘΗΚΑΝ', '+', 4,
    'ΥΠΟΘΗΚΗ', '60000 EUR', '48500 EUR', current_date + 3650, 'ΑΝΑΣΤΑΣΙΟΥ ΘΕΟΔΩΡΟΣ ΤΟΥ ΓΕΩΡΓΙΟΥ', '138805413', '',
    'ΣΥΜΒΟΛΑΙΟ', '4521', '1998-05-14', 'ΠΡΩΤΟΔΙΚΕΙΟ ΛΑΡΙΣΑΣ', 'ΥΠΟΘΗΚΟΦΥΛΑΚΕΙΟ ΛΑΡΙΣΑΣ', 'ΑΓΟΡΑΠΩΛΗΣΙΑ', '50%',
    'ΔΙΚΑΣΤΙΚΗ ΑΠΟΦΑΣΗ', '812', '2011-10-03', 'ΠΡΩΤΟΔΙΚΕΙΟ ΛΑΡΙΣΑΣ', 'ΥΠΟΘΗΚΟΦΥΛΑΚΕΙΟ ΛΑΡΙΣΑΣ', 'ΚΛΗΡΟΝΟΜΙΑ', '50%',
    '1', 'ΑΝΑΣΤΑΣΙΟΥ', 'ΜΑΡΙΑ', 'ΓΕΩΡΓΙΟΣ');

insert into T_KTHMA_DECL (KDE_ID, KDE_CASE, KDE_USER_INS, KDE_USER_UPD, KDE_NOMOS, KDE_DHMOS, KDE_OTA_CODE,
    KDE_RECEIVE_DATE, KDE_ISREADY, KDE_EKKR_PISTOP, KDE_EKKR_PERIL, KDE_IS_FINAL_ISSUED, KDE_ISSUE_DATE, KDE_ENTYPO_VALUE, KDE_ENTYPO_DATE,
    KDE_A_15, KDE_A_20, KDE_A_31, KDE_A_32, KDE_B_62, KDE_B_64, KDE_B_65, KDE_B_68, KDE_B_69)
  select 51002, YP_ID, 1, 1, 'ΛΑΡΙΣΗΣ', 'ΛΑΡΙΣΑΙΩΝ', '41221',
    current_date - 75, '+', '+', '+', '+', current_date - 30, 20, current_date - 28,
    'CORVANE ΤΡΑΠΕΖΑ Α.Ε.', '099771201', 'ΔΗΜΗΤΡΙΟΥ', 'ΕΛΕΝΗ', 'ΓΙΑΝΝΟΥΛΗ', '41500', 'ΛΑΡΙΣΑ', 650, 'ΚΑΤΟΙΚΙΑ'
  from T_YPOTHES where YP_ARC1 = 'Ε-303/2026';
insert into T_KTHMA_DECL2 (KDE2_ID, KDE2_C_150_1, KDE2_C_151_1, KDE2_C_152_1, KDE2_C_159_1, KDE2_C_160_1)
  values (51002, 'ΣΥΜΒΟΛΑΙΟ', '3310', '2004-02-20', 'ΓΟΝΙΚΗ ΠΑΡΟΧΗ', '100%');
alter sequence GEN_KDE_ID restart with 51100;

update T_ROLE_SELECTIONS set RSE_I_QUERY = 1, RSE_I_INSERT = 1, RSE_I_UPDATE = 1, RSE_I_DELETE = 0
  where RSE_SEL_ID = 41 and RSE_ROLE_ID = (select ROLE_ID from T_ROLES where ROLE_NAME = 'Γραμματεία');
