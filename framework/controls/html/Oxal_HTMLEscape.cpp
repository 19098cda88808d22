/*
 * Replaces the markup characters in a single pass over the value, so the "&" of an entity just
 * written is not escaped again.
 */
#include "Oxal_HTMLEscape.h"

#include <QString>

QString OxalHTMLEscape(const QString &value)
{
    QString escaped;
    escaped.reserve(value.size() + value.size() / 8);
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '<': escaped += QLatin1String("&lt;"); break;
        case '>': escaped += QLatin1String("&gt;"); break;
        case '&': escaped += QLatin1String("&amp;"); break;
        default: escaped += c;
        }
    }
    return escaped;
}
