/*
 * Packs a property ID as decimal text into MIME data and reads it back, both under the format name
 * from one function.
 */
#include "Vell_PropertyDrag.h"

#include <QMimeData>

QString Vell_PropertyDragFormat()
{
    return QStringLiteral("application/x-tavrion-property");
}

QMimeData *Vell_PropertyDragData(int propertyId)
{
    auto *data = new QMimeData;
    data->setData(Vell_PropertyDragFormat(), QByteArray::number(propertyId));
    return data;
}

int Vell_DraggedPropertyID(const QMimeData *data)
{
    if (!data || !data->hasFormat(Vell_PropertyDragFormat()))
        return 0;
    bool ok = false;
    const int id = data->data(Vell_PropertyDragFormat()).toInt(&ok);
    // Text that is no integer counts as no property, as does an ID below 1.
    return ok && id > 0 ? id : 0;
}
