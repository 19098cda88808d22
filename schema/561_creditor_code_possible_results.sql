-- The possible results of a creditor's action code have a column of their
-- own: CCET_STR1 keeps its other meaning (the demo's "Θετικό"/"Αρνητικό").
alter table T_COLL_CUST_ENTYPES add CCET_POSSRES varchar(255);
