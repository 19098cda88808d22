/*
 * Converts durations and times between their stored form and the one a record holds in memory.
 */
#include "Vell_OneEnClassData.h"

#include <cmath>

void Vell_SplitDuration(double total, int &days, double &minutes)
{
    // 1500 minutes give 1 day and 60 minutes; rounding down keeps the minutes from going negative.
    days = int(std::floor(total / OneEnMinutesPerDay));
    minutes = total - double(days) * OneEnMinutesPerDay;
}

double Vell_JoinDuration(int days, double minutes)
{
    return double(days) * OneEnMinutesPerDay + minutes;
}

TDateTime Vell_TimeOfDay(TDateTime stored)
{
    return stored - std::floor(stored);
}

TDateTime Vell_StoredActionTime(TDateTime date, TDateTime time)
{
    const TDateTime timeOfDay = Vell_TimeOfDay(time);
    // Midnight counts as no time; date 45000 with time 0.5 gives 45000.5.
    return timeOfDay == 0 ? 0 : std::floor(date) + timeOfDay;
}
