#include "Oxal_BuildDate.h"

#include <QString>

QDate Oxal_BuildDate()
{
    static const QDate date = QDate::fromString(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    return date;
}
