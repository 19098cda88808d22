/*
 * Writes a date-time by a format and reads one from text. Writing walks the format once, taking
 * each run of equal letters as one element and carrying a single flag along: whether an hour came
 * before, which makes "m" mean minutes. Reading tries a few locale formats in turn and throws when
 * none fits.
 */
#include "Ek_DateFormat.h"

#include "Ek_Exceptions.h"
#include "Ek_FormatSettings.h"

#include <QtCore/QDateTime>

namespace EkDateFormat {

namespace {

// Case is ignored, so "dD" is a run of 2. The index must lie inside the format.
int runLength(const QString &format, int i)
{
    const QChar c = format.at(i).toLower();
    int n = 1;
    while (i + n < format.size() && format.at(i + n).toLower() == c)
        ++n;
    return n;
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

} // namespace

QString formatDateTime(const QString &format, const QDateTime &value, const EkFormatSettings &settings)
{
    const QDate date = value.date();
    const QTime time = value.time();
    const QLocale &locale = settings.locale;
    QString out;
    bool afterHour = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        const QChar lower = c.toLower();
        // Quoted text is copied without its quotes and leaves the hour flag as it was. An unclosed
        // quote runs to the end of the format.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = int(format.indexOf(c, i + 1));
            const int stop = end < 0 ? int(format.size()) : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // Tested before runs are read, because the "m" in it would otherwise print a month or
        // minutes. Noon, hour 12, counts as pm.
        if (format.mid(i, 5).toLower() == QLatin1String("am/pm")) {
            out += time.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        const int n = runLength(format, i);
        if (lower == QLatin1Char('d')) {
            out += n == 1 ? QString::number(date.day()) : n == 2 ? twoDigits(date.day())
                 : n == 3 ? locale.dayName(date.dayOfWeek(), QLocale::ShortFormat)
                 : n == 4 ? locale.dayName(date.dayOfWeek(), QLocale::LongFormat) : settings.dateText(date);
        } else if (lower == QLatin1Char('m')) {
            // In "hh:mm" the "mm" is minutes, in "dd.mm" the month. Three or more letters give a
            // month name even after an hour.
            if (afterHour && n <= 2)
                out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
            else
                out += n == 1 ? QString::number(date.month()) : n == 2 ? twoDigits(date.month())
                     : n == 3 ? locale.monthName(date.month(), QLocale::ShortFormat)
                              : locale.monthName(date.month(), QLocale::LongFormat);
        } else if (lower == QLatin1Char('y')) {
            // For 2017, "yy" gives 17; three or more letters give the year padded to four digits.
            out += n <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year()).rightJustified(4, QLatin1Char('0'));
        } else if (lower == QLatin1Char('h')) {
            out += n == 1 ? QString::number(time.hour()) : twoDigits(time.hour());
        } else if (lower == QLatin1Char('n')) {
            out += n == 1 ? QString::number(time.minute()) : twoDigits(time.minute());
        } else if (lower == QLatin1Char('s')) {
            out += n == 1 ? QString::number(time.second()) : twoDigits(time.second());
        } else if (lower == QLatin1Char('z')) {
            out += n >= 3 ? QString::number(time.msec()).rightJustified(3, QLatin1Char('0')) : QString::number(time.msec());
        } else if (c == QLatin1Char('/')) {
            out += settings.shortDateFormat.contains(QLatin1Char('.')) ? QStringLiteral(".") : QStringLiteral("/");
        } else {
            out += format.mid(i, n);
        }
        // Colons, spaces, "m" and "n" keep the flag, other elements clear it: in "h:nn d/m" the
        // "d" does so, and "m" prints the month.
        if (lower == QLatin1Char('h'))
            afterHour = true;
        else if (lower != QLatin1Char(':') && lower != QLatin1Char(' ') && lower != QLatin1Char('m'))
            afterHour = afterHour && lower == QLatin1Char('n');
        i += n;
    }
    return out;
}

QDateTime readDateTime(const QString &text, const EkFormatSettings &settings)
{
    const QString trimmed = text.trimmed();
    const QString date = settings.shortDateFormat;
    // Formats go from the fullest to the date alone, which yields midnight. Each must match the
    // whole trimmed text.
    for (const QString &format : {date + QLatin1Char(' ') + settings.longTimeFormat, date + QStringLiteral(" h:mm:ss"),
                                  date + QStringLiteral(" h:mm"), date}) {
        const QDateTime value = settings.locale.toDateTime(trimmed, format);
        if (value.isValid())
            return value;
    }
    throw EkException(QStringLiteral("'%1' is not a valid date and time").arg(text));
}

} // namespace EkDateFormat
