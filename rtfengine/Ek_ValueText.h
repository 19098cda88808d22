#pragma once

#include <QtCore/QString>

class QDate;
class QDateTime;
struct EkFormatSettings;

// The fixed text forms in which report variables keep their values, and the
// day-count form of date-times on which the operators compute.
namespace EkValueText {

// A number with "." as decimal mark whatever the locale.
QString numberText(double value, const EkFormatSettings &settings);
QString integerText(qint64 value);

// {yyyy-mm-dd} and {yyyy-mm-dd,hh:nn:ss:zzz}.
QString dateForm(const QDate &date);
QString dateTimeForm(const QDateTime &dateTime);
// Read back a date or date-time form; a text shorter than 12 characters fails
// with the "is not a valid date(time) value" message.
QDate readDateForm(const QString &text);
QDateTime readDateTimeForm(const QString &text);
// The date of a date form without any length check (printing date literals).
QDate dateOfDateForm(const QString &text);

// Date-times as days since 30 December 1899, the fraction being the time of day.
double toDays(const QDateTime &dateTime);
QDateTime fromDays(double days);

// A text whose lines end in a carriage return and line feed: the program's
// edits end them with a line feed alone, which RTF readers pass over, and the
// engine makes a paragraph of a carriage return, as the texts of the earlier
// program had before each line feed.
QString withCarriageReturns(const QString &text);

// The conversion errors of the run time's readers.
[[noreturn]] void throwNotFloat(const QString &text);
[[noreturn]] void throwNotInteger(const QString &text);
[[noreturn]] void throwNotDate(const QString &text);

} // namespace EkValueText
