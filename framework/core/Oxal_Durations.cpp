/*
 * Turns durations given in minutes, seconds or days into display text, and an hour of the day into
 * a greeting. A fractional input is first rounded to one whole unit and only then split with / and
 * %, so 59.6 minutes carry into "01:00" instead of showing as 60 minutes. The split parts then
 * pass through the shared padding and prefix helpers. Nothing is kept between calls; the default
 * QLocale affects only the grouping of total hours.
 */
#include "Oxal_Durations.h"

#include <QLocale>
#include <QString>

#include <cmath>

namespace {

constexpr qint64 MinutesPerDay = 24 * 60;
constexpr qint64 SecondsPerDay = 24 * 60 * 60;
constexpr qint64 MillisecondsPerDay = SecondsPerDay * 1000;

// nearbyint follows the current rounding mode; the default one takes halves to the even neighbour,
// so 2.5 gives 2 and 3.5 gives 4.
qint64 rounded(double value)
{
    return qint64(std::nearbyint(value));
}

// The width is a minimum: 7 becomes "07" at width 2, while 150 keeps its three digits.
QString digits(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString twoDigits(qint64 value)
{
    return digits(value, 2);
}

// At least two digits, grouped with the locale's thousands separator.
QString groupedHours(qint64 hours)
{
    // QLocale::toString groups the digits but does not pad, so the zero for a single digit is put
    // in front by hand.
    const QString text = QLocale().toString(hours);
    return hours < 10 ? u'0' + text : text;
}

struct DayTime
{
    qint64 days;
    qint64 hours;
    qint64 minutes;
};

DayTime splitMinutes(qint64 minutes)
{
    // 60 divides a day's 1440 minutes, so the minutes can be taken straight from the total: 1501
    // gives 1 day, 1 hour, 1 minute.
    return {minutes / MinutesPerDay, minutes % MinutesPerDay / 60, minutes % 60};
}

QString totalHoursText(qint64 minutes)
{
    return groupedHours(minutes / 60) + u':' + twoDigits(minutes % 60);
}

struct ClockTime
{
    qint64 days;
    qint64 hours;
    qint64 minutes;
    qint64 seconds;
};

ClockTime splitSeconds(qint64 seconds)
{
    // 90061 seconds split into 1 day, 1 hour, 1 minute and 1 second.
    return {seconds / SecondsPerDay, seconds % SecondsPerDay / 3600, seconds % 3600 / 60, seconds % 60};
}

QString daysPrefix(qint64 days)
{
    return days > 0 ? u'{' + QString::number(days) + u'}' : QString();
}

QString hoursPrefix(qint64 hours)
{
    return QString::number(hours) + QStringLiteral("h:");
}

QString minutesAndSeconds(const ClockTime &time)
{
    return twoDigits(time.minutes) + u':' + twoDigits(time.seconds);
}

QString clockWithOptionalHours(const ClockTime &time)
{
    return daysPrefix(time.days) + (time.hours > 0 ? hoursPrefix(time.hours) : QString())
           + minutesAndSeconds(time);
}

// A stop watch read by eye lands near the quarter it was meant to show.
qint64 snappedSeconds(qint64 seconds)
{
    // The windows are one second wide on each side of 10 and 15, two on each side of 30 and 45.
    // The largest result is 59, so snapping cannot carry into the minutes.
    if (seconds >= 9 && seconds <= 11)
        return 10;
    if (seconds >= 14 && seconds <= 16)
        return 15;
    if (seconds >= 28 && seconds <= 32)
        return 30;
    if (seconds >= 43 && seconds <= 47)
        return 45;
    return seconds;
}

// Zero days and zero hours are left out, the minutes stay: 2945 minutes read "2 ημέρες 1 ώρα, 5
// λεπτά" and 2885 read "2 ημέρες 5 λεπτά". The casts to int match %d, which would misread a
// qint64.
QString durationWords(const DayTime &time, const char *open, const char *close)
{
    QString text;
    if (time.days > 0)
        text = QString::asprintf("%s%d%s ημέρες", open, int(time.days), close) + u' ';
    if (time.hours > 1)
        return text + QString::asprintf("%s%d%s ώρες, %s%d%s λεπτά", open, int(time.hours), close, open, int(time.minutes), close);
    if (time.hours == 1)
        return text + QString::asprintf("%s%d%s ώρα, %s%d%s λεπτά", open, int(time.hours), close, open, int(time.minutes), close);
    return text + QString::asprintf("%s%d%s λεπτά", open, int(time.minutes), close);
}

} // namespace

QString Get_FormDuration(bool withDays, double minutes)
{
    if (std::abs(minutes) < 0.1)
        return QStringLiteral("00:00");
    const qint64 total = rounded(minutes);
    // 1501 minutes give "25:01" here and "[1]01:01" with the days flag.
    if (!withDays)
        return totalHoursText(total);
    const DayTime time = splitMinutes(total);
    const QString days = time.days > 0 ? u'[' + QString::number(time.days) + u']' : QString();
    return days + twoDigits(time.hours) + u':' + twoDigits(time.minutes);
}

QString Oxal_DurationInWords(bool inWords, bool bold, double minutes)
{
    const char *open = bold ? "<b>" : "";
    const char *close = bold ? "</b>" : "";
    if (std::abs(minutes) < 0.1)
        return QString::asprintf("%s%s%s", open, "Μηδενική Διάρκεια", close);
    const qint64 total = rounded(minutes);
    if (!inWords)
        return totalHoursText(total);
    return durationWords(splitMinutes(total), open, close);
}

QString Oxal_MinutesToMinSec(double minutes)
{
    if (std::abs(minutes) < 0.02)
        return QStringLiteral("00:00");
    // Rounding in seconds before the split lets 1.999 minutes, or 119.94 seconds, come out as
    // "02:00".
    const qint64 seconds = rounded(minutes * 60);
    return twoDigits(seconds / 60) + u':' + twoDigits(seconds % 60);
}

QString Oxal_SecondsToDuration(qint64 seconds)
{
    if (seconds == 0)
        return QStringLiteral("00:00");
    const ClockTime time = splitSeconds(seconds);
    return daysPrefix(time.days) + hoursPrefix(time.hours) + minutesAndSeconds(time);
}

QString Oxal_ChronoText(double days)
{
    const qint64 seconds = rounded(days * SecondsPerDay);
    if (seconds == 0)
        return QStringLiteral("00:00");
    ClockTime time = splitSeconds(seconds);
    // Snapping works on the seconds left after the split, so 76 seconds become 1 minute 16 and
    // show as "01:15".
    time.seconds = snappedSeconds(time.seconds);
    return clockWithOptionalHours(time);
}

QString Oxal_ChronoTextMs(double days)
{
    const qint64 milliseconds = rounded(days * MillisecondsPerDay);
    if (milliseconds == 0)
        return QStringLiteral("00:00:000");
    // The milliseconds are cut off, not rounded, because the remainder is printed separately: 1500
    // gives "00:01:500". The seconds are not snapped here.
    const ClockTime time = splitSeconds(milliseconds / 1000);
    return clockWithOptionalHours(time) + u':' + digits(milliseconds % 1000, 3);
}

namespace {

struct Greeting
{
    const char16_t *greek;
    const char16_t *english;
};

Greeting greetingOf(int hour)
{
    if (hour >= 6 && hour <= 11)
        return {u"Καλημέρα", u"Good Morning"};
    if (hour >= 12 && hour <= 15)
        return {u"Kαλό Μεσημέρι", u"Good Midday"};
    if (hour >= 16 && hour <= 19)
        return {u"Καλό Απόγευμα", u"Good Afternoon"};
    if (hour >= 20 && hour <= 23)
        return {u"Καλό Βράδυ", u"Good Night"};
    // Takes the hours 0 to 5 and also any number outside the day.
    return {u"Καλό Ξενύχτι", u"Good OverNight"};
}

} // namespace

QString Oxal_GreetingGr(int hour)
{
    return QString::fromUtf16(greetingOf(hour).greek);
}

QString Oxal_GreetingEn(int hour)
{
    return QString::fromUtf16(greetingOf(hour).english);
}
