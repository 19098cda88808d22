-- What the Corvane debtors' cards show beyond their properties: a second
-- creditor record of Αναστασίου Θεόδωρος, for his plot, not yet linked to
-- the office's property, with its own lien, and a settlement of Αναστασίου
-- Μαρία already sent to the bank.
insert into T_CV_RP (CVRP_ID, CVRP_2, CVRP_3, CVRP_4, CVRP_5, CVRP_6, CVRP_7, CVRP_8, CVRP_12, CVRP_20, CVRP_21, CVRP_22, CVRP_26, CVRP_27, CVRP_28, CVRP_29, CVRP_30, CVRP_SKIP, CVRP_DATE)
  values (37043, 'AS-9003', 3710001, '4410287', 'Υποθηκοφυλακείο Λάρισας', 'Λάρισα', 'RE-55002', 'CV-RE-55002', 'Γιάννουλη, Λάρισα', 650.00, 100.0000, '530/14', 'P-66003', 'CV-P-66003', 100.0000, 'Πλήρης', 'Active', '-', current_date - 30);
insert into T_CV_RL (CVRL_ID, CVRL_2, CVRL_3, CVRL_4, CVRL_7, CVRL_8, CVRL_9, CVRL_10, CVRL_11, CVRL_12, CVRL_13, CVRL_15, CVRL_16, CVRL_17, CVRL_19, CVRL_20, CVRL_21, CVRL_DATE)
  values (37053, 'AS-9003', 3710001, '4410287', 'RE-55002', 'CV-RE-55002', 'P-66003', 'CV-P-66003', 'L-77003', 'CV-L-77003', 'Προσημείωση υποθήκης', 'Ιδιώτης', current_date - 400, 12000.00, '14', '530/14', '1', current_date - 30);

insert into T_AGREK_SETTL (AGRESE_ID, AGRESE_ANTI, AGRESE_2, AGRESE_4, AGRESE_12, AGRESE_SENTDATE, AGRESE_DISCOUNT, AGRESE_AMOUNT, AGRESE_START_DATE, AGRESE_COUNT, AGRESE_NOTES, AGRESE_USER_INS, AGRESE_USER_UPD)
  values (37032, (select SY_ID from T_SYNALL where SY_AFM = '142903765'), 'ST-2026-021', current_date - 12, 'N.3869-Πρ/νη Διαταγή', current_date - 5, 0.00, 410.00, current_date + 20, 48, 'Ρύθμιση 48 δόσεων', 1, 1);
