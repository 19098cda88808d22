-- The office's own roles see and change every standard field the office put
-- under detailed control, as they did before it did. A role that names no
-- field sees them and changes none.
update T_ROLES set ROLE_DEFFLDS_RESTRICTED =
    'CASE|YP_KOD|1|1' || ascii_char(10) || 'CASE|YP_BEGDATE|1|1' || ascii_char(10) ||
    'CUST|SY_AFM|1|1' || ascii_char(10) || 'CUST|SY_INTERNMEMO|1|1'
  where ROLE_NAME in ('Δικηγόροι', 'Γραμματεία');
