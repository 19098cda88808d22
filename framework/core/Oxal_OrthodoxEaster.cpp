#include "Oxal_OrthodoxEaster.h"

namespace {

// A remainder in 0..divisor-1 also for a negative dividend.
int positiveMod(int value, int divisor)
{
    return ((value % divisor) + divisor) % divisor;
}

// Days the Julian calendar lags behind the Gregorian one in the year's century.
int calendarDifference(int year, int century)
{
    if (year <= 1600)
        return 10;
    return 10 + (century - 16) - (century - 16) / 4;
}

} // namespace

QDate Oxal_OrthodoxEaster(int year)
{
    const int golden = year % 19;
    const int century = year / 100;
    const int moon = positiveMod(225 - 11 * golden, 30) + 21;
    const int moonDay = positiveMod(moon - 19, 7);
    const int centuryDay = positiveMod(40 - century, 7);
    const int inCentury = year % 100;
    const int yearDay = (inCentury + inCentury / 4) % 7;
    const int toSunday = positiveMod(20 - moonDay - centuryDay - yearDay, 7) + 1;
    // A day of March; past 31 it runs on into April and May.
    const int marchDay = moon + toSunday + calendarDifference(year, century);
    if (marchDay > 61)
        return QDate(year, 5, marchDay - 61);
    if (marchDay > 31)
        return QDate(year, 4, marchDay - 31);
    return QDate(year, 3, marchDay);
}
