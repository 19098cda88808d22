#include "Oxal_GridDateTimeText.h"

QString Oxal_GridDateTimeText(const QDateTime &when, const QString &dateFormat, const QString &timeFormat)
{
    static const QDate zeroDate(1899, 12, 30);
    if (when.date() == zeroDate)
        return when.time().toString(timeFormat);
    if (when.time() == QTime(0, 0))
        return when.date().toString(dateFormat);
    return when.toString(dateFormat + u' ' + timeFormat);
}
