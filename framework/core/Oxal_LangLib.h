#pragma once

#include <QStringView>

class QString;

// Greek text normalisation. Users type Greek in either case, with or without
// accents, and mix in Latin letters that look like Greek capitals; every search
// text, sort comparison and login name goes through these routines so that
// all those spellings meet. All of them work code unit by code unit.

// The search form: simple upper-casing, blanks and control characters (codes
// up to 32) trimmed at both ends, accents dropped and Latin look-alikes made
// Greek. Keeps the length of the trimmed text.
QString Uni_UpperCase(QStringView text);

// The opposite direction: Greek capitals that look like Latin letters made Latin.
QString Uni_UpperCase_Latin(QStringView text);

// A Greek text written in Latin letters (Θ gives TH, Ψ gives PS).
QString Uni_Transliterate(QStringView text);

// An ordering that treats the spellings above as equal: negative, zero or
// positive. Nothing is trimmed, so trailing blanks count.
int Uni_CompareText(QStringView first, QStringView second);
