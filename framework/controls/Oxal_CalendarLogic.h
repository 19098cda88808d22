#pragma once

#include <QDate>
#include <QList>

#include <array>

// The date arithmetic of the month calendar, apart from any drawing.

// Day numbers of the 42 cells (6 weeks x 7 days, row by row), 0 outside the
// month. startOfWeek: 1 Monday ... 7 Sunday.
std::array<int, 42> Oxal_MonthCells(int year, int month, int startOfWeek);
// The cell (1 to 42) of the first of the month.
int Oxal_FirstCellOfMonth(int year, int month, int startOfWeek);
// ISO 8601: weeks from Monday, week 1 holds the first Thursday of the year.
int Oxal_IsoWeekNumber(const QDate &date);
// The weekday (0 Monday ... 6 Sunday) shown in column 1 to 7.
int Oxal_WeekdayOfColumn(int column, int startOfWeek);
// Whether a weekday (1 Monday ... 7 Sunday) falls in the weekend of weekEndDays
// days from startOfWeekEnd on, wrapping after Sunday.
bool Oxal_IsWeekEnd(int dayOfWeek, int startOfWeekEnd, int weekEndDays);

// The keys of the calendar and the date each leads to (the same date: no step).
enum class TOxalCalendarKey { Today, PrevMonth, NextMonth, PrevYear, NextYear, PrevDay, NextDay, PrevWeek, NextWeek };
QDate Oxal_CalendarStep(const QDate &current, TOxalCalendarKey key, const QDate &today);
// With a list of valid dates the day steps go to the previous or next listed
// date; no step when the current date is not listed or is at that end.
QDate Oxal_ValidDateStep(const QDate &current, const QList<QDate> &sortedValidDates, bool forward);
// The same day in another month of the year, or that month's last day.
QDate Oxal_DayInMonth(const QDate &current, int month);
