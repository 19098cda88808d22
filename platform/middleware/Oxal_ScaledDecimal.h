#pragma once

#include <QString>

// A value scaled by 10^scale as its exact decimal text ("-12.50"), the form
// in which decimals travel and are shown.
QString Oxal_FormatScaledDecimal(qint64 scaled, int scale);
// The same text written as ASCII into `out`, which has OxalScaledDecimalRoom
// bytes, for a scale of 0 to 18; the number written.
constexpr int OxalScaledDecimalRoom = 24;
int Oxal_WriteScaledDecimal(char *out, qint64 scaled, int scale);
