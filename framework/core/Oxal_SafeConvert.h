#pragma once

#include "Oxal_Types.h"

class QVariant;

// Lenient readings of what users type and what datasets hold.

// A date typed as 05.10.2017, 5/10/17, 2017-10-05 or 2017_10_05 (two-digit
// years are 20xx); 0 when the text is not a date.
TDateTime Oxal_Safe_StrToDate(const QString &text);

// A number typed with the locale's marks, with or without thousands
// separators; a lone thousands separator is taken as the decimal mark
// ("1.5" and "1,5" are both 1.5 in Greek). Empty gives 0; a text that is
// still not a number raises EOxalConvertError.
double Oxal_Safe_StrToFloat(const QString &text);

// 0 when the text is empty or not an integer.
qint32 Oxal_Safe_StrToInt(const QString &text);

// 0 when the value is null or does not convert.
double Oxal_SafeVarToFloat(const QVariant &value);
TDateTime Oxal_SafeVarToDate(const QVariant &value);
qint32 Oxal_SafeVarToInt(const QVariant &value);

int Oxal_YearOf(TDateTime date);
