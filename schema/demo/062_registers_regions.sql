-- The courts, tax offices and land registries of Patras, Heraklion and
-- Rhodes, so that the registers filter by every region of the demo office
-- and by each kind of court.

insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (40, 1, 'Ειρηνοδικείο Πατρών', 104, 601, 1301, 'Γούναρη 37', 'Πάτρα', '26221', '2610271400', '2610271499');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (41, 1, 'Πρωτοδικείο Πατρών', 104, 602, 1301, 'Γούναρη 37', 'Πάτρα', '26221', '2610271100', '2610271199');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (42, 1, 'Εφετείο Πατρών', 104, 603, 1301, 'Κορίνθου 197', 'Πάτρα', '26223', '2610362300', '2610362399');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (43, 1, 'Πρωτοδικείο Ηρακλείου', 105, 602, 1301, 'Πλατεία Δικαστηρίων', 'Ηράκλειο', '71202', '2810335500', '2810335599');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (44, 1, 'Μονομελές Πλημμελειοδικείο Ηρακλείου', 105, 602, 1302, 'Πλατεία Δικαστηρίων', 'Ηράκλειο', '71202', '2810335700', '2810335799');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (45, 1, 'Πρωτοδικείο Ρόδου', 106, 602, 1301, 'Πλατεία Ελευθερίας', 'Ρόδος', '85100', '2241022600', '2241022699');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (46, 2, 'Δ.Ο.Υ. Ηρακλείου', 105, 0, 0, 'Μεταξοχωρίου 2', 'Ηράκλειο', '71201', '2810396200', '2810396299');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_FAX)
  values (47, 2, 'Δ.Ο.Υ. Ρόδου', 106, 0, 0, 'Πλατεία Ελευθερίας 1', 'Ρόδος', '85100', '2241044400', '2241044499');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_EXTCODE1, MPL_EXTCODE2, MPL_ISLANDREG, MPL_ISLANDOFF, MPL_EXTCODEARO)
  values (48, 4, 'Υποθηκοφυλακείο Πατρών', 104, 0, 1201, 'Κανάρη 17', 'Πάτρα', '26221', '2610277400', 'PAT', 'KPAT', '+', '+', 'ARO-0412');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_EXTCODE1, MPL_ISLANDREG, MPL_ISLANDOFF)
  values (49, 4, 'Υποθηκοφυλακείο Ηρακλείου', 105, 0, 1202, 'Ιδομενέως 7', 'Ηράκλειο', '71202', '2810242600', 'HER', '+', '-');
insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY, MPL_LEVEL, MPL_CATEG, MPL_ADDR1, MPL_CITY, MPL_ZIP, MPL_TEL, MPL_EXTCODE2, MPL_ISLANDREG, MPL_ISLANDOFF)
  values (50, 4, 'Κτηματολογικό Γραφείο Ρόδου', 106, 0, 1203, 'Αυστραλίας 41', 'Ρόδος', '85100', '2241035800', 'KROD', '-', '+');
update T_MPL set MPL_SNAME = F_SEARCH_FORM(MPL_NAME) where MPL_ID between 40 and 50;
