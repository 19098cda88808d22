#pragma once

class TEkUDFList;

// Fills the program's one list of template functions (the globals form's
// RTF_LIB) with its 50 functions, in their fixed order, replacing whatever it
// held: every RTF document of the program can then call them by name.
void Vell_FillRtfLib(TEkUDFList &list);
