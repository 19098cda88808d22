#pragma once

#include <QString>

// Whether a ledger period's description holds the Latin text (NOCHECK), in
// any letter case, after its first character: such a period lets documents
// be dated past the end of its starting year.
bool Vell_PeriodHasNoCheckMarker(const QString &Descr);
