#pragma once

#include "Oxal_DateTime.h"

// Dates and times of the tests, written the way people read them.

inline TDateTime date(int year, int month, int day)
{
    return Oxal_EncodeDate(year, month, day);
}

inline TDateTime timeOfDay(int hour, int minute, int second)
{
    return Oxal_EncodeTime(hour, minute, second, 0);
}

inline TDateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return date(year, month, day) + timeOfDay(hour, minute, second);
}
