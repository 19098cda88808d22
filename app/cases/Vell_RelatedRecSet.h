#pragma once

#include <QString>

// The ID of a new unsaved set of `setKind` whose members `sql` selects,
// described "-", for a list over a set to open on the records its rows name:
// 0 after telling the user that nothing was found, -1 when the server could
// not make it (the caller says so in its own words).
int Vell_MakeRelatedRecSet(int setKind, const QString &sql);
