#pragma once

#include "Oxal_Types.h"

// Date-range conditions and value literals for the WHERE clauses that the
// client writes. The literals use fixed separators ("2017/10/05",
// "2017/10/05 14:03:07", "14:03:07") so that no locale can change them.
// The field name goes in verbatim: callers pass the program's own names.

// Kinds of comparison.
enum TOxalSqlDateKind : int {
    sdkDate = 1,          // a date column
    sdkDateTimeByDay = 2, // a date-time column compared by whole days
    sdkDateTime = 3,      // a date-time column
    sdkTime = 4,          // a time-of-day column
};

// A 0 limit is an open end. The result is never empty: a single blank when
// there is no condition. The include flag (inside or outside the limits) and
// the sub-query flag (a form for EXISTS sub-queries) matter only when both
// limits are given.
QString SqlDateCondition(TOxalSQLDialect dialect, const QString &field, bool include, int kind,
                         TDateTime from, TDateTime to, bool subQuery);
QString SqlDateConditionIncl(TOxalSQLDialect dialect, const QString &field, int kind,
                             TDateTime from, TDateTime to, bool subQuery);

// Quoted literals; Oracle has none (empty text).
QString Oxal_SQLDateLiteral(TOxalSQLDialect dialect, TDateTime date);
QString Oxal_SQLTimeLiteral(TOxalSQLDialect dialect, TDateTime time);

// Numbers with a point and a fixed count of decimals, rounded half away from
// zero: "1234.50". Oracle gets no amount text (empty).
QString Oxal_AmountToSQLStr(TOxalSQLDialect dialect, double amount);
// At most 18 decimals; 0 or fewer give a whole number without a point.
QString Oxal_FloatToSQLStrDec(int decimals, TOxalSQLDialect dialect, double value);
