/*
 * Moves a time resolution one place along a fixed list, whose order alone decides what finer and
 * coarser mean.
 */
#include "Oxal_SchedulerTimeScale.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int, 6> timeScaleSteps = {60, 30, 15, 10, 6, 5}; // coarse to fine

int timeScaleStepIndex(int minutes)
{
    const auto found = std::find(timeScaleSteps.begin(), timeScaleSteps.end(), minutes);
    return found == timeScaleSteps.end() ? -1 : int(found - timeScaleSteps.begin());
}

} // namespace

int Oxal_SchedulerFinerScale(int minutes)
{
    const int at = timeScaleStepIndex(minutes);
    // Stops at the last entry: 10, at index 3, gives 6, while 5 stays 5.
    return at < 0 ? minutes : timeScaleSteps[std::size_t(std::min(at + 1, int(timeScaleSteps.size()) - 1))];
}

int Oxal_SchedulerCoarserScale(int minutes)
{
    const int at = timeScaleStepIndex(minutes);
    // Stops at the first entry: 15 gives 30, while 60 stays 60.
    return at < 0 ? minutes : timeScaleSteps[std::size_t(std::max(at - 1, 0))];
}

bool Oxal_SchedulerIsTimeScale(int minutes)
{
    return timeScaleStepIndex(minutes) >= 0;
}
