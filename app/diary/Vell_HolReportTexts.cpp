#include "Vell_HolReportTexts.h"

#include <Oxal_DateTime.h>

using namespace Qt::StringLiterals;

namespace {

QString holMobileDescr(int daysOffset)
{
    const int days = qAbs(daysOffset);
    if (daysOffset == 0 || days > 360)
        return {};
    const QString word = days == 1 ? u"μέρα"_s : u"μέρες"_s;
    const QString side = daysOffset > 0 ? u"μετά"_s : u"πριν"_s;
    return u"<b>%1</b> %2 %3 το Πάσχα"_s.arg(days).arg(word, side);
}

} // namespace

QString Vell_HolDefCalcDescr(bool isMobile, int daysOffset, int day, int month, int year)
{
    if (isMobile)
        return holMobileDescr(daysOffset);
    // A holiday of every year is written in 2004, a leap year, so that 29
    // February can be shown too.
    TDateTime date = 0;
    if (!Oxal_TryEncodeDate(year > 0 ? year : 2004, month, day, date))
        return u"Error"_s;
    const QString pattern = year > 0 ? u"dd mmm yyyy"_s : u"dd mmm"_s;
    return u"Κάθε <b>%1</b> "_s.arg(Oxal_FormatDateTime(pattern, date));
}
