#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The office's date-times keep a time of day on the zero date (30/12/1899)
// and a bare date at midnight: each shows only the part it holds, with the
// locale's names and its morning and afternoon marks.
QString Oxal_GridDateTimeText(const QDateTime &when, const QString &dateFormat, const QString &timeFormat,
                              const QLocale &locale = QLocale::c());
