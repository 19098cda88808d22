#include "Oxal_GridDrag.h"

#include <QMimeData>

QMimeData *Oxal_GridDragData(const QString &kind, const void *view, int index)
{
    auto *data = new QMimeData;
    data->setData(kind, QStringLiteral("%1:%2").arg(quintptr(view)).arg(index).toLatin1());
    return data;
}

int Oxal_GridDraggedIndex(const QMimeData *data, const QString &kind, const void *view)
{
    if (!data || !data->hasFormat(kind))
        return -1;
    const QList<QByteArray> parts = data->data(kind).split(':');
    bool ok = false;
    const int index = parts.size() == 2 ? parts[1].toInt(&ok) : -1;
    return ok && index >= 0 && parts[0] == QByteArray::number(quintptr(view)) ? index : -1;
}
