/*
 * Searches onward from the end of each inserted value, so a "%s" inside a value is never filled.
 */
#include "Vell_WithTexts.h"

QString Vell_WithTexts(QString format, const QStringList &values)
{
    qsizetype from = 0;
    for (const QString &value : values) {
        const qsizetype at = format.indexOf(QLatin1String("%s"), from);
        // Values left over when the places run out are dropped.
        if (at < 0)
            break;
        format.replace(at, 2, value);
        from = at + value.size();
    }
    return format;
}
