#pragma once

#include <QList>
#include <QString>

// One sort choice of a print window: the text CBSort shows, the "order by"
// text of the window's SQL, and a message of the window's own.
struct TOxalExpSortRec
{
    QString Descr;
    QString SortFields;
    QString Mess;
};
using TOxalExpSortRecArray = QList<TOxalExpSortRec>;

// Sets entry `index` of the array, growing it to hold it.
void Oxal_SetExpSortRec(TOxalExpSortRecArray &array, int index, const QString &Descr, const QString &SortFields,
                        const QString &Mess);
