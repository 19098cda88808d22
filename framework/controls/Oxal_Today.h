#pragma once

#include <QDate>

#include <functional>

// Where a date control reads "today". Empty: the system clock. Tests and
// windows that work on another day hand a function of their own.
using TOxalTodayFunction = std::function<QDate()>;

inline QDate Oxal_TodayFrom(const TOxalTodayFunction &today)
{
    return today ? today() : QDate::currentDate();
}
