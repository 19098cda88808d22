#pragma once

#include <QDate>

class QAction;
class QMenu;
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

// Fills the program's shared period menu: today and the next days, to the end
// of the week or month, the current periods, yesterday and the last working
// day, the previous and the next periods. Each item carries its code as Tag
// and the framework's caption; the toolkit has no column break, so the second
// column follows after a separator.
void Oxal_FillPeriodMenu(QMenu *menu);
