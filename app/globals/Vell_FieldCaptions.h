#pragma once

class TOxalGlobF;

// Adds to the field dictionary (FieldsM, once it is open) the captions,
// display kinds and attributes of the columns the database does not
// describe, or updates the rows already there: a name registered again keeps
// its first ID. Every full load calls it; a second call changes nothing.
void Vell_Register_FieldCaptions(TOxalGlobF &form);
