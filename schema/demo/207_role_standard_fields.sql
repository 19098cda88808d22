-- The office's own roles see and change the standard fields under detailed
-- control that the cards restrict, as they did before the office put them
-- under it; a field that a role does not name is shown only.
update T_ROLES set ROLE_DEFFLDS_RESTRICTED =
    'CASE|YP_BEGDATE|1|1' || ascii_char(10) || 'CUST|SY_INTERNMEMO|1|1'
  where ROLE_NAME in ('Δικηγόροι', 'Γραμματεία');
