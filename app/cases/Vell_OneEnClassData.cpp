#include "Vell_OneEnClassData.h"

#include <cmath>

void Vell_SplitDuration(double total, int &days, double &minutes)
{
    days = int(std::floor(total / OneEnMinutesPerDay));
    minutes = total - double(days) * OneEnMinutesPerDay;
}

double Vell_JoinDuration(int days, double minutes)
{
    return double(days) * OneEnMinutesPerDay + minutes;
}
