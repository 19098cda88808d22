#include "Vell_MonthGrid.h"

using namespace Qt::StringLiterals;

void Vell_MarkMonthGridDay(TVell_MonthGrid &grid, int row, int column, const QDate &day, int shownMonth,
                           const QDate &today)
{
    TVell_MonthCell &cell = grid.at(row, column);
    cell.month = day.month();
    const QString number = QString::number(day.day());
    if (day == today)
        cell.text = u"<b>"_s + number + u"</b>"_s;
    else if (day.month() != shownMonth)
        cell.text = u"<font color=red>"_s + number + u"</font>"_s;
    else
        cell.text = number;
}

void Vell_MakeMonthGrid(int year, int month, TVell_MonthGrid &grid, const QDate &today)
{
    static const QString weekdays[7] = {u"Δε"_s, u"Τρ"_s, u"Τε"_s, u"Πε"_s, u"Πα"_s, u"Σα"_s, u"Κυ"_s};
    const QDate first(year, month, 1);
    for (int column = 1; column <= 7; ++column)
        grid.at(0, column) = {weekdays[column - 1], 0};
    // The first row starts on the Monday on or before the 1st; every cell
    // then runs one day on, across the month's ends.
    QDate day = first.addDays(1 - first.dayOfWeek());
    for (int row = 1; row <= 6; ++row)
        for (int column = 1; column <= 7; ++column) {
            Vell_MarkMonthGridDay(grid, row, column, day, month, today);
            day = day.addDays(1);
        }
}
