#pragma once

#include <QStringView>

class QString;

// Small text routines shared by windows, reports and user scripts.

// Without the characters of codes up to 32 (blanks and control characters)
// at either end, as every search text and typed value is read.
QStringView Oxal_TrimBlanks(QStringView text);

// Each CR LF becomes "¶ ", then each remaining CR or LF "¶".
QString Oxal_LineBreaksToMarks(QStringView text);

// Line breaks made visible, then every part in parentheses (nested too) left
// out with its parentheses; after an unmatched ")" the text is kept.
QString Remove_Btwn_Parenthesis(QStringView text);

// Each carriage return becomes "¶" and three blanks.
QString Remove_Cr(QStringView text);

QString Oxal_RemoveChars(QStringView text, QStringView charsToRemove);

// True when every character is a digit or one of the extra characters;
// characters above code 255 never count as allowed.
bool Oxal_HasOnlyChars(QStringView text, QStringView extraAllowed);

// True when the whole text reads as a 32-bit integer.
bool Oxal_IsInteger(const QString &text);

// The decimal text with blanks in front up to the width.
QString Oxal_IntToStrPad(qint64 value, int width);
