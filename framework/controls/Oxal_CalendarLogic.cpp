/*
 * Computes the month grid, weekend membership and the date each key leads to, as plain functions
 * without state. The grid is laid out from the cell of the first of the month; columns and
 * weekends use the same modulo 7 arithmetic to wrap around the week.
 */
#include "Oxal_CalendarLogic.h"

#include <algorithm>

int Oxal_FirstCellOfMonth(int year, int month, int startOfWeek)
{
    const int weekday = QDate(year, month, 1).dayOfWeek();
    // Adding 7 keeps the remainder from going negative: a Wednesday (3) with weeks from Sunday (7)
    // gives (3 - 7 + 7) % 7 + 1 = 4.
    return (weekday - startOfWeek + 7) % 7 + 1;
}

std::array<int, 42> Oxal_MonthCells(int year, int month, int startOfWeek)
{
    std::array<int, 42> cells{};
    const int first = Oxal_FirstCellOfMonth(year, month, startOfWeek);
    const int days = QDate(year, month, 1).daysInMonth();
    // Cells count from 1 and the array from 0, hence the 2. The latest case, first cell 7 and day
    // 31, lands on index 36 of 42.
    for (int day = 1; day <= days; ++day)
        cells[size_t(first + day - 2)] = day;
    return cells;
}

int Oxal_IsoWeekNumber(const QDate &date)
{
    return date.weekNumber();
}

int Oxal_WeekdayOfColumn(int column, int startOfWeek)
{
    return (column + startOfWeek - 2) % 7;
}

bool Oxal_IsWeekEnd(int dayOfWeek, int startOfWeekEnd, int weekEndDays)
{
    // For a weekend of 2 days from Saturday (6), Sunday gives 1 and belongs, Monday gives 2 and
    // does not.
    return (dayOfWeek - startOfWeekEnd + 7) % 7 < weekEndDays;
}

QDate Oxal_CalendarStep(const QDate &current, TOxalCalendarKey key, const QDate &today)
{
    switch (key) {
    case TOxalCalendarKey::Today: return today;
    // QDate shortens the day where the month lacks it, so 31 March leads to the last of February.
    case TOxalCalendarKey::PrevMonth: return current.addMonths(-1);
    case TOxalCalendarKey::NextMonth: return current.addMonths(1);
    case TOxalCalendarKey::PrevYear: return current.addYears(-1);
    case TOxalCalendarKey::NextYear: return current.addYears(1);
    case TOxalCalendarKey::PrevDay: return current.addDays(-1);
    case TOxalCalendarKey::NextDay: return current.addDays(1);
    case TOxalCalendarKey::PrevWeek: return current.addDays(-7);
    case TOxalCalendarKey::NextWeek: return current.addDays(7);
    }
    return current;
}

QDate Oxal_ValidDateStep(const QDate &current, const QList<QDate> &sortedValidDates, bool forward)
{
    const auto found = std::find(sortedValidDates.begin(), sortedValidDates.end(), current);
    if (found == sortedValidDates.end())
        return current;
    if (forward)
        return found + 1 == sortedValidDates.end() ? current : *(found + 1);
    return found == sortedValidDates.begin() ? current : *(found - 1);
}

QDate Oxal_DayInMonth(const QDate &current, int month)
{
    const QDate first(current.year(), month, 1);
    // The day is limited first because QDate(year, 4, 31) would be invalid; 31 becomes 30.
    return QDate(current.year(), month, qMin(current.day(), first.daysInMonth()));
}
