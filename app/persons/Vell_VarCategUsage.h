#pragma once

#include <QStringList>

class TOxal_ClientKbm_DM;

// What a category of a list is used by: count queries over the tables whose
// columns hold the list's category IDs, each with one "?" for the ID, in the
// order they run. Empty for the lists whose categories delete freely (the
// cadastral lists 101-111 and every list without a known user).
QStringList Vell_VarCategUsageQueries(int subCategory);

// Runs the list's queries in order while the counts stay below 1: the count
// that stopped them, or 0. EOxalServerError when a query fails.
int Vell_VarCategUsageCount(TOxal_ClientKbm_DM &dm, int subCategory, int categoryID);
