#include "Oxal_GridDateTimeText.h"

QString Oxal_GridDateTimeText(const QDateTime &when, const QString &dateFormat, const QString &timeFormat,
                              const QLocale &locale)
{
    static const QDate zeroDate(1899, 12, 30);
    if (when.date() == zeroDate)
        return locale.toString(when.time(), timeFormat);
    if (when.time() == QTime(0, 0))
        return locale.toString(when.date(), dateFormat);
    return locale.toString(when, dateFormat + u' ' + timeFormat);
}
