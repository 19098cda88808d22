#pragma once

#include <QString>

class TOxalFormF;

// The user chosen in the modal user picker, or 0 when none was: the picker
// answers its modal result and leaves the user in the first input slot.
int Vell_CollPickUser(const QString &action, TOxalFormF *caller, const QString &caption);
