#pragma once

#include <QDate>
#include <QString>

class TOxalDataSet;
class TOxalKbmClientQuery;

// Legal deadlines: a number of calendar or working days counted forwards or
// backwards from a start day (never counted itself), where a deadline never
// ends on a weekend, on a holiday of the court's region or, when asked, in
// August. The holidays are read from T_HOLIDAYS through the caller's query.

// The counting flags.
enum TVell_DateLimitFlag : int {
    DateLimit_WorkingDays = 1,
    DateLimit_Backwards = 2,
    DateLimit_NoAugust = 4,
};

// The class of a day examined, as the visited-days table's C_ATTR holds it.
enum TVell_DayClass : int {
    DayCounted = 0,
    DayWeekend = 1,
    DayHoliday = 2,
    DayAugust = 4,
};

// The date on which the deadline expires. `holidays` must be bound to a data
// module; its SQL is replaced. When `visitedDays` is given (made by
// Vell_DefineCalcDatesTable) it is emptied and every day examined is listed
// in it, in the order examined. A region of 0 makes every holiday apply.
// A count below 1 counts as 1. EOxalServerError when the holidays cannot be
// read.
QDate Calc_DateLimit(TOxalKbmClientQuery &holidays, int count, int region, TOxalDataSet *visitedDays, int flags,
                     const QDate &start);

bool Is_Weekend(const QDate &day);
// C_DESCR of a class other than a holiday; "????" for an unknown one.
QString Vell_DayClassText(int dayClass);
// The visited-days table's columns: C_ID, C_DATE, C_ATTR, C_NUM, C_DESCR.
void Vell_DefineCalcDatesTable(TOxalDataSet &table);
