/*
 * Converts between calendar fields and a double that counts days, with Qt's Julian day numbers as
 * the bridge between the two. Decoding goes through split(), which separates the day number from
 * the milliseconds, so that date, time and weekday agree about the same value. Encoding checks its
 * fields first and throws where they are invalid, while decoding a date outside the years 1 to
 * 9999 yields zeros.
 */
#include "Oxal_ScriptDate.h"

#include "Oxal_ScriptError.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

const qint64 kJulianDayOfZero = 2415019; // 30 December 1899
const double kMsecPerDay = 86400000.0;

struct DayAndTime
{
    qint64 days;
    qint64 msec;
};

// The whole days count toward zero and the time of day is the fraction's
// size, as TDateTime has it: -1.25 is 29/12/1899 06:00. The time is rounded
// to the millisecond first, so that 23:59:59.9995 is the next day.
DayAndTime split(double value)
{
    // The clamp keeps the cast to qint64 defined for huge values; a billion days is still far
    // outside the years 1 to 9999, so decodeDate() gives zeros.
    const double days = std::trunc(std::clamp(value, -1e9, 1e9));
    qint64 msec = std::llround(std::fabs(std::clamp(value, -1e9, 1e9) - days) * kMsecPerDay);
    qint64 whole = qint64(days);
    if (msec >= qint64(kMsecPerDay)) {
        msec = 0;
        whole += value < 0 ? -1 : 1;
    }
    return {whole, msec};
}

qint64 msecOfDay(double value)
{
    return split(value).msec;
}

QDate dateOf(double value)
{
    return QDate::fromJulianDay(kJulianDayOfZero + split(value).days);
}

} // namespace

namespace OxalScriptDate {

bool isValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && QDate::isValid(year, month, day);
}

bool isValidTime(int hour, int minute, int second, int msec)
{
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60
        && msec >= 0 && msec < 1000;
}

double encodeDate(int year, int month, int day)
{
    if (!isValidDate(year, month, day))
        throw TOxalScriptRuntimeError(QStringLiteral("Invalid argument to date encode"), QStringLiteral("EConvertError"));
    return double(QDate(year, month, day).toJulianDay() - kJulianDayOfZero);
}

double encodeTime(int hour, int minute, int second, int msec)
{
    if (!isValidTime(hour, minute, second, msec))
        throw TOxalScriptRuntimeError(QStringLiteral("Invalid argument to time encode"), QStringLiteral("EConvertError"));
    // The sum is at most 86399999, which fits an int, so the result stays below 1: 06:00 gives
    // 21600000 / 86400000 = 0.25.
    return (((hour * 60 + minute) * 60 + second) * 1000 + msec) / kMsecPerDay;
}

void decodeDate(double value, int &year, int &month, int &day)
{
    QDate date = dateOf(value);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) {
        year = month = day = 0;
        return;
    }
    year = date.year();
    month = date.month();
    day = date.day();
}

void decodeTime(double value, int &hour, int &minute, int &second, int &msec)
{
    qint64 ms = msecOfDay(value);
    hour = int(ms / 3600000);
    minute = int(ms / 60000 % 60);
    second = int(ms / 1000 % 60);
    msec = int(ms % 1000);
}

double withTimeOf(double date, double time)
{
    const double day = std::trunc(date);
    const double fraction = std::fabs(time - std::trunc(time));
    // Day -1 joined with 0.25 must give -1.25, because split() takes the time from the fraction's
    // size; adding would give -0.75, 18:00 on another day.
    return day >= 0 ? day + fraction : day - fraction;
}

int dayOfWeek(double value)
{
    // Qt counts Monday as 1 and Sunday as 7; the remainder turns Sunday into 0 before 1 is added.
    return dateOf(value).dayOfWeek() % 7 + 1;
}

double fromQDateTime(const QDateTime &value)
{
    QTime time = value.time();
    return double(value.date().toJulianDay() - kJulianDayOfZero)
        + time.msecsSinceStartOfDay() / kMsecPerDay;
}

double now()
{
    return fromQDateTime(QDateTime::currentDateTime());
}

} // namespace OxalScriptDate
