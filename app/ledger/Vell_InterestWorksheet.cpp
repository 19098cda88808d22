/*
 * Computes the interest of a worksheet's debts and payments in euros and drachmas side by side. A
 * line's amounts are set first, by the amount function, and the computation then cuts the line
 * into rate periods, rounds the interest of each and adds up the totals. It works on copies, so
 * the caller's lines stay as they were.
 */
#include "Vell_InterestWorksheet.h"

namespace {

// 340.75 drachmas to the euro, as 34075 hundredths.
constexpr qint64 DrachmasPerEuro = 34075;

void computeLine(TVell_WorksheetLine &line, const QList<TVell_InterestRate> &rates, bool cents,
                 TVell_WorksheetResult &result)
{
    if (!line.bears) {
        result.totals.mhTokiz.add(line.euro, line.drx);
        return;
    }
    result.totals.tokiz.add(line.euro, line.drx);
    int number = 0;
    // Without rates, or when end is not after start, there are no periods: the interest stays 0,
    // though the amount is already in tokiz.
    for (const TVell_InterestPeriod &period : Vell_CutInterestPeriods(rates, line.start, line.end)) {
        TVell_WorksheetPeriod part{line.row, ++number, period, line.euro, line.drx, 0, 0};
        part.interestEuro = Vell_InterestOf(line.euro, period.rate, period.days(), cents, TVell_Rounding::HalfEven);
        part.interestDrx = Vell_InterestOf(line.drx, period.rate, period.days(), false, TVell_Rounding::HalfEven);
        // The line sums the rounded periods, so its interest agrees with the periods listed.
        line.interestEuro += part.interestEuro;
        line.interestDrx += part.interestDrx;
        result.periods.append(part);
    }
    result.totals.tokoi.add(line.interestEuro, line.interestDrx);
}

} // namespace

QDate Vell_EuroChangeOver()
{
    return QDate(2002, 1, 1);
}

void Vell_SetLineAmounts(TVell_WorksheetLine &line, qint64 amount, bool currencyByDate)
{
    line.amount = line.euro = line.drx = amount;
    if (!currencyByDate)
        return;
    // Before the change-over, 1000000 hundredths (10000 drachmas) become 2935 cents. After it,
    // 1050 cents make 3577.875 drachmas, rounded to 3578 and kept as 357800 hundredths.
    if (line.start < Vell_EuroChangeOver())
        line.euro = Vell_DivideRounded(__int128(amount) * 100, DrachmasPerEuro, TVell_Rounding::HalfEven);
    else
        line.drx = Vell_DivideRounded(__int128(amount) * DrachmasPerEuro, 10000, TVell_Rounding::HalfEven) * 100;
}

TVell_WorksheetResult Vell_ComputeWorksheet(const QList<TVell_WorksheetLine> &lines,
                                            const QList<TVell_InterestRate> &rates, bool cents)
{
    TVell_WorksheetResult result;
    for (TVell_WorksheetLine line : lines) {
        // computeLine adds to these fields, so interest left from an earlier computation would be
        // counted twice.
        line.interestEuro = line.interestDrx = 0;
        if (!line.counts)
            continue;
        computeLine(line, rates, cents, result);
        if (!line.debt)
            result.totals.katabolon.add(line.euro, line.drx);
        // Must follow computeLine, which fills in the interest. A payment's negative amounts lower
        // this sum.
        result.totals.ofeilhs.add(line.euro + line.interestEuro, line.drx + line.interestDrx);
        result.lines.append(line);
    }
    return result;
}
