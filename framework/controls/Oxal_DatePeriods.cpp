/*
 * Turns a period code and a reference day into a from and a to date, both inclusive, and connects
 * those codes to a menu and a pair of edits. The code is the only link: Oxal_FillPeriodMenu sets
 * it as the item's Tag, Oxal_MenuItemTag reads it from the action's data, and Oxal_PeriodDates
 * switches on it. A new period therefore needs an entry in Codes, a case in the switch and a
 * caption.
 */
#include "Oxal_DatePeriods.h"

#include "Oxal_DateTime.h"
#include "Oxal_FrameworkTexts.h"
#include "Oxal_Menus.h"
#include "Oxal_NDateEdit.h"
#include "Oxal_TimeEdit.h"

#include <QAction>
#include <QMenu>

namespace {

// Starts from day 1, which every month has, and lets addMonths carry over the year: offset -1 in
// January 2017 gives 1 December 2016.
QDate firstOfMonth(const QDate &today, int monthOffset)
{
    return QDate(today.year(), today.month(), 1).addMonths(monthOffset);
}

QDate lastOfMonth(const QDate &today, int monthOffset)
{
    const QDate first = firstOfMonth(today, monthOffset);
    return first.addDays(first.daysInMonth() - 1);
}

// Qt counts Monday as 1 and Sunday as 7, so a Sunday goes back six days and belongs to the week
// that ends on it.
QDate mondayOf(const QDate &day)
{
    return day.addDays(1 - day.dayOfWeek());
}

// The block of `months` months (2, 3, 4 or 6) that holds today, counted from January.
void blockOf(const QDate &today, int months, QDate &from, QDate &to)
{
    // The integer division rounds down to the start of the block: August with 3 months gives 7 / 3
    // * 3 + 1 = 7, so July to September.
    const int firstMonth = (today.month() - 1) / months * months + 1;
    from = QDate(today.year(), firstMonth, 1);
    const QDate last = from.addMonths(months - 1);
    to = last.addDays(last.daysInMonth() - 1);
}

void yearOf(int year, QDate &from, QDate &to)
{
    from = QDate(year, 1, 1);
    to = QDate(year, 12, 31);
}

// Saturday falls under the default, so Saturday, Sunday and Monday all give Friday. Public
// holidays are not considered.
QDate lastWorkingDayBefore(const QDate &today)
{
    switch (today.dayOfWeek()) {
    case Qt::Monday: return today.addDays(-3);
    case Qt::Sunday: return today.addDays(-2);
    default: return today.addDays(-1);
    }
}

// Codes 203 to 206: the months before this one, up to the last one.
constexpr int previousMonthsOf(int code)
{
    // 203, 204 and 205 give 2, 3 and 4 months, but 206 stands for six, not five, and needs its own
    // branch.
    return code == 206 ? 6 : code - 201;
}

// Codes 303 to 306: the months after this one.
constexpr int nextMonthsOf(int code)
{
    return code == 306 ? 6 : code - 301;
}

} // namespace

// For an unknown code from and to keep the values the caller passed in.
bool Oxal_PeriodDates(int code, const QDate &today, QDate &from, QDate &to)
{
    switch (code) {
    case 21: case 22: case 23: case 24:
        from = today;
        to = today.addDays(code - 21);
        return true;
    case 41: from = today; to = mondayOf(today).addDays(6); return true;
    case 51: from = today; to = lastOfMonth(today, 0); return true;
    case 61: from = today; to = today.addDays(15); return true;
    case 62: from = today; to = today.addDays(30); return true;
    case 101: from = mondayOf(today); to = from.addDays(6); return true;
    case 102: from = firstOfMonth(today, 0); to = lastOfMonth(today, 0); return true;
    case 103: blockOf(today, 2, from, to); return true;
    case 104: blockOf(today, 3, from, to); return true;
    case 105: blockOf(today, 4, from, to); return true;
    case 106: blockOf(today, 6, from, to); return true;
    case 107: yearOf(today.year(), from, to); return true;
    case 151: from = to = today.addDays(-1); return true;
    case 152: from = to = lastWorkingDayBefore(today); return true;
    case 201: from = mondayOf(today).addDays(-7); to = from.addDays(6); return true;
    case 202: from = firstOfMonth(today, -1); to = lastOfMonth(today, -1); return true;
    case 203: case 204: case 205: case 206:
        // Code 204 in May 2017 gives 1 February to 30 April; the current month stays out.
        from = firstOfMonth(today, -previousMonthsOf(code));
        to = lastOfMonth(today, -1);
        return true;
    case 207: yearOf(today.year() - 1, from, to); return true;
    case 301: from = mondayOf(today).addDays(7); to = from.addDays(6); return true;
    case 302: from = firstOfMonth(today, 1); to = lastOfMonth(today, 1); return true;
    case 303: case 304: case 305: case 306:
        from = firstOfMonth(today, 1);
        to = lastOfMonth(today, nextMonthsOf(code));
        return true;
    case 307: yearOf(today.year() + 1, from, to); return true;
    }
    return false;
}

int Oxal_MenuItemTag(const QAction *item)
{
    // No item, or data that is no number, gives 0, which is no period's code.
    return item ? item->data().toInt() : 0;
}

void Set_DatePair_ByPeriodMenu(TOxalCustomNDateEdit *fromEdit, TOxalCustomNDateEdit *toEdit, TOxalTimeEdit *fromTime,
                               TOxalTimeEdit *toTime, const QAction *item)
{
    QDate from, to;
    if (Oxal_PeriodDates(Oxal_MenuItemTag(item), fromEdit->Today(), from, to)) {
        fromEdit->SetDate(Oxal_FromQDate(from));
        toEdit->SetDate(Oxal_FromQDate(to));
    }
    if (fromTime)
        fromTime->SetValue(0);
    if (toTime)
        toTime->SetValue(Oxal_EncodeTime(23, 59, 59, 0));
}

void Oxal_FillPeriodMenu(QMenu *menu)
{
    // 0 stands for a separator.
    static constexpr int Codes[] = {21, 22, 23, 24, 0, 41, 51, 61, 62, 0, 101, 102, 103, 104, 105, 106, 107, 0,
                                    151, 152, 0, 201, 202, 203, 204, 205, 206, 207, 0, 301, 302, 303, 304, 305, 306, 307};
    // Items are appended without clearing the menu, so a second call on the same menu would double
    // them.
    for (const int code : Codes) {
        if (code == 0) {
            menu->addSeparator();
            continue;
        }
        auto *item = new TOxalMenuItem(Oxal_PeriodMenuCaption(code), menu);
        item->SetTag(code);
        menu->addAction(item);
    }
}
