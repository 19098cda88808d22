#pragma once

#include <QDate>

// Orthodox Easter Sunday of a year, as a date of the Gregorian calendar: the
// Julian computus (full moon from the golden number, then the next Sunday)
// moved on by the days the Julian calendar lags behind in that century.
QDate Oxal_OrthodoxEaster(int year);
