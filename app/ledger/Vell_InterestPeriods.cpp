/*
 * Splits a span of days into stretches of one interest rate and computes interest in whole-number
 * arithmetic. A caller cuts the span first, then passes each stretch's rate and day count to the
 * interest function, which leaves the rounding to the shared division.
 */
#include "Vell_InterestPeriods.h"

QList<TVell_InterestPeriod> Vell_CutInterestPeriods(const QList<TVell_InterestRate> &rates, const QDate &start,
                                                    const QDate &end)
{
    QList<TVell_InterestPeriod> periods;
    if (rates.isEmpty() || end <= start)
        return periods;
    qint64 rate = rates.first().rate;
    qsizetype next = 0;
    for (; next < rates.size() && rates.at(next).from <= start; ++next)
        rate = rates.at(next).rate;
    QDate from = start;
    // A rate dated on the end day still opens a period: with end 31 December and a rate from that
    // day, the last period has 1 day.
    for (; next < rates.size() && rates.at(next).from <= end; ++next) {
        periods.append({from, rates.at(next).from.addDays(-1), rate});
        from = rates.at(next).from;
        rate = rates.at(next).rate;
    }
    periods.append({from, end, rate});
    return periods;
}

qint64 Vell_DivideRounded(__int128 dividend, __int128 divisor, TVell_Rounding rounding)
{
    if (divisor < 0) {
        dividend = -dividend;
        divisor = -divisor;
    }
    __int128 quotient = dividend / divisor;
    if (rounding == TVell_Rounding::TowardZero)
        return qint64(quotient);
    const __int128 rest = dividend % divisor;
    const __int128 twice = (rest < 0 ? -rest : rest) * 2;
    // Halves go to the even neighbour: 5/2 stays 2, 7/2 becomes 4. The step's sign comes from the
    // rest, because a quotient of 0 has none: -3/4 becomes -1.
    if (twice > divisor || (twice == divisor && quotient % 2 != 0))
        quotient += rest < 0 ? -1 : 1;
    return qint64(quotient);
}

qint64 Vell_InterestOf(qint64 amountCents, qint64 rate, int days, bool cents, TVell_Rounding rounding)
{
    // 36500 days-percent, and the rate's four decimals; 128 bits hold the
    // product of the largest amounts, rates and spans.
    constexpr __int128 divisor = __int128(36500) * 10000;
    const __int128 product = __int128(amountCents) * rate * days;
    if (cents)
        return Vell_DivideRounded(product, divisor, rounding);
    // With 100000 cents at 67500 for 73 days the exact interest is 1350 cents; in whole units 13.5
    // becomes 13 truncated or 14 half-even, returned as 1300 or 1400.
    return Vell_DivideRounded(product, divisor * 100, rounding) * 100;
}
