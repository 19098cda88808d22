#include "Vell_ChronoRec.h"

#include <cmath>

int Vell_ChronoMinutes(int hours, int minutes, int seconds)
{
    // The default rounding mode takes halves to the even neighbour.
    return hours * 60 + minutes + int(std::nearbyint(seconds / 60.0));
}

double Vell_ChronoDuration(int hours, int minutes, int seconds)
{
    return hours * 3600.0 + minutes * 60.0 + seconds;
}

void Vell_SplitChronoDuration(double duration, int &hours, int &minutes, int &seconds)
{
    hours = int(duration / 3600);
    minutes = int((duration - hours * 3600.0) / 60);
    seconds = int(std::lround(duration - hours * 3600.0 - minutes * 60.0));
}
