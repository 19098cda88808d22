#pragma once

class QDateTime;
class QString;
struct EkFormatSettings;

// Date-time formats as template authors write them: d, dd, ddd, dddd, m, mm,
// mmm, mmmm (minutes after h), yy, yyyy, h, hh, n, nn, s, ss, z, zzz, am/pm,
// "/" and ":" as the locale's separators, quoted literals.
namespace EkDateFormat {

QString formatDateTime(const QString &format, const QDateTime &value, const EkFormatSettings &settings);
// A text read as a date-time in the user's locale; throws the conversion error.
QDateTime readDateTime(const QString &text, const EkFormatSettings &settings);

} // namespace EkDateFormat
