-- The demo office's persons: customers (one on the price list of private
-- clients, one a company with its contact person), an opponent and a bailiff.
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_SEX, SY_AFM, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_CONTACT, SY_PRICELIST)
  values (1, 1, '+', 'Παπαδόπουλος', 'Νικόλαος', 1, '045123789', 'Πατησίων 112', 'Αθήνα', '11257', '2108231456', null, 1);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_SEX, SY_AFM, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_CONTACT, SY_PRICELIST)
  values (2, 1, '-', 'Αφοί Κωνσταντίνου Α.Ε.', '', 0, '094556102', 'Λ. Συγγρού 45', 'Αθήνα', '11743', '2109214300', 'Μαρία Κωνσταντίνου', 0);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_SEX, SY_AFM, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_CONTACT, SY_PRICELIST)
  values (3, 2, '+', 'Γεωργίου', 'Αικατερίνη', 2, '112908334', 'Ερμού 8', 'Πειραιάς', '18531', '2104172290', null, 0);
insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_SEX, SY_AFM, SY_ADDR1, SY_CITY1, SY_ZIP1, SY_TEL1, SY_CONTACT, SY_PRICELIST)
  values (4, 64, '+', 'Λαμπρόπουλος', 'Δημήτριος', 1, '067781245', 'Ακαδημίας 60', 'Αθήνα', '10679', '2103611820', null, 0);
set generator GEN_SY_ID to 100;
