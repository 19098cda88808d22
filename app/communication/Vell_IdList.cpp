/*
 * Strips one parenthesis at either end, splits at the commas and keeps the pieces toInt accepts,
 * in order and with duplicates, so "(5, x,7" becomes "(5,7)" and "()" an empty string.
 */
#include "Vell_IdList.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString Vell_IntegerIdList(const QString &list)
{
    QString inner = list.trimmed();
    if (inner.startsWith(u'('))
        inner.remove(0, 1);
    if (inner.endsWith(u')'))
        inner.chop(1);
    QStringList ids;
    for (const QString &part : inner.split(u',')) {
        bool isNumber = false;
        const int id = part.trimmed().toInt(&isNumber);
        if (isNumber)
            ids.append(QString::number(id));
    }
    return ids.isEmpty() ? QString() : u"("_s + ids.join(u',') + u")"_s;
}
