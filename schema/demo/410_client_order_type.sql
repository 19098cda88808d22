-- The action type of a client's orders, which the client outputs of the
-- print of cases single out by its ID; later types take IDs past it.
insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS, ET_CODE, ET_NEWATTR, ET_COLOR, ET_DI_SUBJECT) values (1639, 'Εντολή Πελάτη', 1, '010130000000', 0, '-', null, 0, 0, null);
set generator GEN_ET_ID to 1639;
