#pragma once

class QString;

// Named values kept inside a larger text as blocks "<NAME>value</NAME>"
// (names may be Greek, such as "ΑΡ1"). Values are read back trimmed.

// The value of the first block of the tag; empty when either tag is missing.
QString Get_TagStrValue(const QString &text, const QString &tag);
QString Oxal_GetTagValue(const QString &text, const QString &tag);
// The value read leniently as a number (Oxal_Safe_StrToFloat); empty gives 0.
double Oxal_GetTagFloatValue(const QString &text, const QString &tag);

// Replaces the block in place (an empty value removes it); a stray opening or
// closing tag is removed and the new block appended at the end. Everything
// around the block is kept.
void Set_TagStrValue(QString &text, const QString &tag, const QString &value);

// Removes the block together with the character after it (a line break after
// the block goes with it), then always appends the block at the end.
void Oxal_SetTagValue(QString &text, const QString &tag, const QString &value);
// The number with three decimals and the locale's decimal mark.
void Oxal_SetTagFloatValue(QString &text, const QString &tag, double value);
