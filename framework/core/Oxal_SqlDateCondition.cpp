/*
 * Builds SQL range conditions and value literals as plain text. SqlDateCondition picks the form by
 * which limits are 0: one open end gives a single comparison, two given limits go on to
 * bothLimits, which chooses between a "between" and the sub-query form. The limits become text in
 * limitText, so the kind decides whether the date, the time or both are written. Amounts and other
 * numbers share fixedDecimals.
 */
#include "Oxal_SqlDateCondition.h"

#include "Oxal_DateTime.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int MaxDecimals = 18;

QString dateText(TDateTime date)
{
    return Oxal_FormatDateTime(u"yyyy\"/\"mm\"/\"dd"_s, date);
}

QString timeText(TDateTime time)
{
    return Oxal_FormatDateTime(u"hh\":\"nn\":\"ss"_s, time);
}

QString dateTimeText(TDateTime dateTime)
{
    return dateText(dateTime) + u' ' + timeText(dateTime);
}

// A date-time column compared by whole days falls through to the date alone, so a time of day in
// the limit is ignored.
QString limitText(int kind, TDateTime value)
{
    switch (kind) {
    case sdkDateTime: return dateTimeText(value);
    case sdkTime: return timeText(value);
    }
    return dateText(value);
}

QString fromOnly(const QString &field, int kind, TDateTime from)
{
    // The two-argument arg fills both places in one pass, so a "%2" inside the field name would
    // stay as it is.
    return u"(%1 >= '%2')"_s.arg(field, limitText(kind, from));
}

QString toOnly(const QString &field, int kind, TDateTime to)
{
    // By whole days the last day is included up to its end.
    if (kind == sdkDateTimeByDay)
        return u"(%1 < '%2')"_s.arg(field, dateText(to + 1));
    return u"(%1 <= '%2')"_s.arg(field, limitText(kind, to));
}

QString subQueryRange(const QString &field, bool include, int kind, const QString &from, const QString &to)
{
    if (kind == sdkTime) {
        const QString inside = u"((%1>='%2') and (%1<='%3'))"_s.arg(field, from, to);
        return include ? inside : u"(not"_s + inside + u')';
    }
    // The opening bracket of this text is what lets "(not" below go without a blank after it.
    const QString inside = u"((%1 >='%2') and  (%1+0<='%3'))"_s.arg(field, from, to);
    if (include)
        return inside;
    return (kind == sdkDateTime ? u"(not"_s : u"(not "_s) + inside + u')';
}

QString bothLimits(const QString &field, bool include, int kind, TDateTime from, TDateTime to, bool subQuery)
{
    // The upper limit moves to the next midnight, so that times during the last day count as
    // inside: 2017/10/05 to 2017/10/07 is written as between '2017/10/05' and '2017/10/08'.
    if (kind == sdkDateTimeByDay)
        to += 1;
    const QString fromText = limitText(kind, from);
    const QString toText = limitText(kind, to);
    if (subQuery)
        return subQueryRange(field, include, kind, fromText, toText);
    const QString notWord = include ? QString() : u" not "_s;
    return u"(%1 %2 between '%3' and  '%4')"_s.arg(field, notWord, fromText, toText);
}

// Rounds half away from zero, as amounts are rounded on paper; beyond the
// exact range of a double the decimal expansion is already the best answer.
QString fixedDecimals(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, MaxDecimals);
    // With 2 decimals 0.125 is scaled to 12.5, rounded to 13 and written as "0.13".
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // From 2^52 on a double has no fraction left, so there is nothing to round; an overflowing
    // product is caught here too.
    if (!std::isfinite(scaled) || std::abs(scaled) >= 0x1p52)
        return QString::number(value, 'f', decimals);
    // Adding zero turns a rounded -0 into 0.
    return QString::number(std::round(scaled) / scale + 0.0, 'f', decimals);
}

} // namespace

QString SqlDateCondition(TOxalSQLDialect, const QString &field, bool include, int kind,
                         TDateTime from, TDateTime to, bool subQuery)
{
    // An unknown kind gives the same blank as two open ends, so callers can join the result into
    // their SQL without testing it.
    if (kind < sdkDate || kind > sdkTime || (from == 0 && to == 0))
        return u" "_s;
    if (to == 0)
        return fromOnly(field, kind, from);
    if (from == 0)
        return toOnly(field, kind, to);
    return bothLimits(field, include, kind, from, to, subQuery);
}

QString SqlDateConditionIncl(TOxalSQLDialect dialect, const QString &field, int kind,
                             TDateTime from, TDateTime to, bool subQuery)
{
    return SqlDateCondition(dialect, field, true, kind, from, to, subQuery);
}

QString Oxal_SQLDateLiteral(TOxalSQLDialect dialect, TDateTime date)
{
    if (dialect == diOracle)
        return {};
    return u'\'' + dateText(date) + u'\'';
}

QString Oxal_SQLTimeLiteral(TOxalSQLDialect dialect, TDateTime time)
{
    switch (dialect) {
    case diFirebird: return u'\'' + timeText(time) + u'\'';
    // SQL Server's form carries a fraction of a second: 14:03:07 gives '14:03:07.000'.
    case diMsSQL: return u'\'' + timeText(time) + u".000'"_s;
    case diOracle: break;
    }
    return {};
}

QString Oxal_AmountToSQLStr(TOxalSQLDialect dialect, double amount)
{
    if (dialect == diOracle)
        return {};
    return fixedDecimals(amount, 2);
}

QString Oxal_FloatToSQLStrDec(int decimals, TOxalSQLDialect, double value)
{
    return fixedDecimals(value, decimals);
}
