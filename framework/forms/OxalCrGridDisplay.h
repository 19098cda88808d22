#pragma once

#include <QString>
#include <QStringList>

class TOxalStrings;

// The words and formatting of the criteria grid's display texts.

// The operator word of a text criterion: 0 looks like, 2 differs from, 4 is empty.
QString Oxal_HowApplyDescr(int howApply);
// The text of the first item whose object is the value; "???" when none has
// it; empty without a list.
QString Oxal_StrByObject(const TOxalStrings *items, int value);
// A run-time-library format: each "%s" or "%d" takes the next argument, "%%"
// is a percent sign.
QString Oxal_CrGridFormat(const QString &format, const QStringList &args);
// A number with the locale's separators, by a FormatFloat mask.
QString Oxal_CrGridFormatNumber(const QString &mask, double value);
