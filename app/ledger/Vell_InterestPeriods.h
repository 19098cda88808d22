#pragma once

#include <QDate>
#include <QList>

// A statutory rate in force from its date on, in ten-thousandths of a
// percent (6.75 % is 67500), as the rates table keeps it.
struct TVell_InterestRate
{
    QDate from;
    qint64 rate = 0;
};

// A stretch of days at one rate. Both ends count; a period whose end is the
// day before its start has 0 days.
struct TVell_InterestPeriod
{
    QDate start;
    QDate end;
    qint64 rate = 0;
    int days() const { return int(start.daysTo(end)) + 1; }
};

// Cuts [start, end] at every rate that comes into force after start: the
// first period runs at the rate in force on start (the earliest rate when
// start comes before them all). Of two rates of one date the later in
// `rates` applies and the earlier leaves a period of 0 days, which is kept.
// Nothing when end is not after start or there is no rate. `rates` ascend
// by date.
QList<TVell_InterestPeriod> Vell_CutInterestPeriods(const QList<TVell_InterestRate> &rates, const QDate &start,
                                                    const QDate &end);

// How an exact quotient becomes a whole number: the interest on one amount
// truncates, the worksheet rounds to the nearest with halves to the even
// neighbour.
enum class TVell_Rounding { TowardZero, HalfEven };

qint64 Vell_DivideRounded(__int128 dividend, __int128 divisor, TVell_Rounding rounding);

// rate × amount × days / 36500 on an amount in cents, exactly, to the cent,
// or with `cents` off to the whole unit (and still given in cents).
qint64 Vell_InterestOf(qint64 amountCents, qint64 rate, int days, bool cents,
                       TVell_Rounding rounding = TVell_Rounding::TowardZero);
