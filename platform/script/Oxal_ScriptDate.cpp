#include "Oxal_ScriptDate.h"

#include "Oxal_ScriptError.h"

#include <QDateTime>

#include <cmath>

namespace {

const qint64 kJulianDayOfZero = 2415019; // 30 December 1899
const double kMsecPerDay = 86400000.0;

qint64 msecOfDay(double value)
{
    double fraction = std::fabs(value - std::trunc(value));
    return std::llround(fraction * kMsecPerDay) % qint64(kMsecPerDay);
}

QDate dateOf(double value)
{
    // Rounding the time first keeps 23:59:59.9995 on the next day, as the
    // decoded time is rounded the same way.
    double days = std::floor(value + 0.5 / kMsecPerDay);
    return QDate::fromJulianDay(kJulianDayOfZero + qint64(days));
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

int dayOfWeek(double value)
{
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
