#pragma once

#include "Oxal_Types.h"

// Splits a delimited text of integers into the array, from its first place on:
// the array keeps its length, the places it has no number for keep their
// values, and what does not fit is ignored. Empty pieces take no place; a
// piece that is not an integer raises EOxalConvertError.
void Vell_SplitIntList(QString text, const QString &delimiter, TOxalIntegerArray &values);
