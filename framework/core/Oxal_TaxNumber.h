#pragma once

#include <QStringView>

// The check of a tax number (ΑΦΜ): 1 valid, 0 not checked (empty, or a
// foreign number beginning with two capital Latin letters), -1 invalid. An
// invalid number is explained in the message box unless quiet is set.
int Oxal_CheckAFM(QStringView text, bool quiet);
