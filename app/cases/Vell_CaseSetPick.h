#pragma once

#include <Oxal_RecSetInfo.h>

#include <QString>

// Opens the program's record-set picker on the sets of cases, starting from
// `set`; true with `set` overwritten by the chosen set's header, false (the
// set left alone) when nothing was picked or no picker is installed.
bool Vell_PickCaseSet(const QString &caption, TRecSet_InfoType &set);
