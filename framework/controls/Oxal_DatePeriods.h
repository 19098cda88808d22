#pragma once

#include <QDate>

class QAction;
class TOxalCustomNDateEdit;
class TOxalTimeEdit;

// The predefined periods of the date ranges, by the code their menu items
// carry as Tag (today 21, this week 101, the previous month 202, ...). Weeks
// run Monday to Sunday. False for a code without a period.
bool Oxal_PeriodDates(int code, const QDate &today, QDate &from, QDate &to);

// The Tag of a period-menu item.
int Oxal_MenuItemTag(const QAction *item);

// Applies the item's period to a pair of grid date edits, then sets the time
// edits, when given, to 00:00 and 23:59:59 (also for an item without a period).
void Set_DatePair_ByPeriodMenu(TOxalCustomNDateEdit *fromEdit, TOxalCustomNDateEdit *toEdit, TOxalTimeEdit *fromTime,
                               TOxalTimeEdit *toTime, const QAction *item);
