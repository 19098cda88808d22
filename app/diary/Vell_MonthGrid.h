#pragma once

#include <QDate>
#include <QString>

#include <array>

// One cell of the printed month calendar: its text and the month it stands in.
struct TVell_MonthCell
{
    QString text;
    int month = 0;
};

// Seven rows by seven columns, Monday first: row 0 the weekday names, rows 1
// to 6 the days, the adjacent months' days filling the first and last rows.
struct TVell_MonthGrid
{
    std::array<std::array<TVell_MonthCell, 7>, 7> cells;
    // Row 0 to 6, column 1 to 7.
    const TVell_MonthCell &at(int row, int column) const { return cells[std::size_t(row)][std::size_t(column - 1)]; }
    TVell_MonthCell &at(int row, int column) { return cells[std::size_t(row)][std::size_t(column - 1)]; }
};

// Fills the calendar of the month; `today` is the day shown bold.
void Vell_MakeMonthGrid(int year, int month, TVell_MonthGrid &grid, const QDate &today = QDate::currentDate());

// Marks one cell by the day it stands for: today bold, a day of another
// month than `shownMonth` red, any other day the plain number.
void Vell_MarkMonthGridDay(TVell_MonthGrid &grid, int row, int column, const QDate &day, int shownMonth,
                           const QDate &today);
