#pragma once

class TOxalStrings;

// The option lists whose codes the rights rows store, each option with its
// code as the item's object, in the order the editors and prints offer them.

// Roles 1 and -2 see and edit every restrictable standard field that their
// lines do not name.
bool Vell_IsFullStdFldsRole(int roleID);

// The display levels of fees and amounts (function 100003): 10, 3, 0.
void Vell_Fill_FeesViewItems(TOxalStrings &items);

// The access lists: cases by department (A), by handler (B) and by status
// (C, its option 1 naming the status category of the office's setting),
// actions (D), customers (E), opponents (F) and contacts (G, whose ticked
// codes are summed).
void Vell_Fill_AccessOptionItems(TOxalStrings &casesByDept, TOxalStrings &casesByHandler,
                                 TOxalStrings &casesByStatus, TOxalStrings &actions, TOxalStrings &customers,
                                 TOxalStrings &opponents, TOxalStrings &contacts);

// A help table of a user-defined field's categories (x301 to x306 of each
// group) counts as in use only while its field is; every other selection is.
bool Vell_IsUserCategoryTable(int selID);
bool Vell_UserCategoryInUse(int selID);

// Rights on files kept by the server are not offered: the list stays empty.
void Vell_Fill_FileAccessItems(TOxalStrings &items);
