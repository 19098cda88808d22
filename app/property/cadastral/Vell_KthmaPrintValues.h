#pragma once

#include <QString>

// The values the declaration and payment templates read besides the rows.

// A tax number for the form's digit boxes: trimmed, padded on the left with
// zeros up to nine, two blanks before every character; empty stays empty.
QString Vell_KthmaTaxDigits(const QString &taxNumber);
// One blank between consecutive characters ("ABCDE" gives "A B C D E").
QString Vell_KthmaSpacedCode(const QString &code);
// The case's opponents, main one first, one "surname name" a line, the lines
// joined by CR LF; empty without opponents.
QString Vell_KthmaOpponentsMemo(int caseId);
