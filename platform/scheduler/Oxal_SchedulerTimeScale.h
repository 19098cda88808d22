#pragma once

// The time resolutions of the day, week and time-line views, in minutes:
// 60, 30, 15, 10, 6 and 5. A value off that list stays as it is.
int Oxal_SchedulerFinerScale(int minutes);
int Oxal_SchedulerCoarserScale(int minutes);
bool Oxal_SchedulerIsTimeScale(int minutes);
