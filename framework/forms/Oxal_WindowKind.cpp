/*
 * Finds kinds that reuse a number by keeping the first name seen for each number.
 */
#include "Oxal_WindowKind.h"

#include <QHash>

QStringList Oxal_SharedKindNumbers(const QList<TOxalWindowKind> &kinds)
{
    QHash<int, const char *> first;
    QStringList shared;
    for (const TOxalWindowKind &kind : kinds) {
        const auto found = first.constFind(kind.number);
        if (found == first.constEnd())
            first.insert(kind.number, kind.name);
        else
            shared.append(QStringLiteral("%1 = %2 (%3)")
                              .arg(QLatin1String(kind.name), QLatin1String(*found))
                              .arg(kind.number));
    }
    return shared;
}
