#pragma once

#include "Vell_InterestPeriods.h"

#include <QDate>
#include <QList>
#include <QString>

// The worksheet's lines, rows 1 to this.
inline constexpr int Vell_WorksheetLines = 300;

// Lines that start before this day are drachmas when the currency is chosen
// by date.
QDate Vell_EuroChangeOver();

// One debt or payment of the worksheet. Amounts are in hundredths of their
// unit; a payment's are negative.
struct TVell_WorksheetLine
{
    int row = 0;
    qint64 amount = 0; // as typed, whatever its currency
    qint64 euro = 0;
    qint64 drx = 0;
    qint64 interestEuro = 0;
    qint64 interestDrx = 0;
    QDate start;
    QDate end;
    bool debt = true;
    bool counts = true;
    bool bears = true;
    QString remarks;
};

// The line's amount in euros and drachmas. With the currency chosen by date,
// an amount of a line that starts before the change-over is drachmas and
// becomes euros at 340.75, rounded to the cent; a later one is euros and
// becomes whole drachmas. Otherwise both are the amount.
void Vell_SetLineAmounts(TVell_WorksheetLine &line, qint64 amount, bool currencyByDate);

// One stretch of a line at one rate; 0 days when two rates share a date.
struct TVell_WorksheetPeriod
{
    int row = 0;
    int number = 0; // from 1 within its line
    TVell_InterestPeriod period;
    qint64 euro = 0;
    qint64 drx = 0;
    qint64 interestEuro = 0;
    qint64 interestDrx = 0;
};

// Each in euros and drachmas, in hundredths.
struct TVell_WorksheetSum
{
    qint64 euro = 0;
    qint64 drx = 0;
    void add(qint64 addEuro, qint64 addDrx)
    {
        euro += addEuro;
        drx += addDrx;
    }
};

struct TVell_WorksheetTotals
{
    TVell_WorksheetSum tokiz;    // amounts of counted lines that bear interest
    TVell_WorksheetSum mhTokiz;  // amounts of counted lines that bear none
    TVell_WorksheetSum tokoi;    // the interest
    TVell_WorksheetSum ofeilhs;  // amount and interest of every counted line
    TVell_WorksheetSum katabolon; // the payments, negative
};

struct TVell_WorksheetResult
{
    QList<TVell_WorksheetLine> lines; // the counted ones, with their interest
    QList<TVell_WorksheetPeriod> periods;
    TVell_WorksheetTotals totals;
};

// The interest of every counted line over the rates (ascending by date),
// each period's rounded to the nearest with halves to the even neighbour:
// euros to the cent with `cents`, else to the whole euro; drachmas to the
// whole drachma.
TVell_WorksheetResult Vell_ComputeWorksheet(const QList<TVell_WorksheetLine> &lines,
                                            const QList<TVell_InterestRate> &rates, bool cents);
