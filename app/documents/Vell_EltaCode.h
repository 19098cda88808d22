#pragma once

#include <QString>
#include <QStringList>

// Registered-mail item codes: two letters, an eight-digit serial, a check
// digit and "GR" (the form of the international postal item identifier).

// The check digit of a serial: its eight digits weighted 8, 6, 4, 2, 3, 5,
// 9, 7; of the sum's remainder modulo 11, 0 gives 5, 1 gives 0 and any
// other r gives 11 - r.
int Elta_CheckDigit(int serial);
// The code of a serial under a two-letter prefix.
QString Elta_MakeCode(const QString &prefix, int serial);
// The serial in characters 3 to 10 of a code; -1 when they are not eight
// digits.
int Elta_SerialOfCode(const QString &code);
// The widest range of serials whose missing codes are listed: one stray
// code far from the rest would otherwise make millions of them.
constexpr int Elta_MaxMissingRange = 100000;
// The codes between the first and the last of `codes` (ordered, those
// without a serial left out) that `codes` lacks, under the first one's
// prefix; none when no code has a serial. False, with nothing listed, when
// the first and the last serial are more than Elta_MaxMissingRange apart.
bool Elta_MissingCodes(const QStringList &codes, QStringList &missing);
