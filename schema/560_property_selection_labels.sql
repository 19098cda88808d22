-- The two property selections named by what they govern: 63 the property
-- records and the real estate, 64 the encumbrances on them.
update T_SELECTIONS set SEL_DESCR = 'Περιουσιακά στοιχεία και ακίνητα' where SEL_ID = 63;
update T_SELECTIONS set SEL_DESCR = 'Βάρη περιουσιακών στοιχείων' where SEL_ID = 64;
