#pragma once

#include <QtGlobal>

#include <span>

class QString;

// Delimited texts split into arrays that the caller owns; the array's length
// limits how many parts are stored.

// Empties the array, then stores the parts; a part after a final delimiter
// counts as an empty part ("a|" gives 2). The result is the number stored.
int DELIMSTRING_INTOARRAY(const QString &text, const QString &delimiter, std::span<QString> parts);

// Stores the parts as integers from the start of the array, leaving the
// places it does not reach as they were; empty parts are skipped without
// using a place, and a part that is not an integer raises EOxalConvertError.
void Oxal_DelimStrToIntArray(const QString &text, const QString &delimiter, std::span<qint32> numbers);

// Every run of digits of the text as one integer (0 for a run too long for
// one), in order; the result is the number stored.
int Oxal_ExtractNumbers(const QString &text, std::span<qint32> numbers);
