#include "Oxal_GridEditRepository.h"

TOxalGridEditRepository::TOxalGridEditRepository(QObject *parent) : QObject(parent) {}

TOxalGridEditItem *TOxalGridEditRepository::addItem(TOxalGridEditItem::Kind kind, const QString &name)
{
    return new TOxalGridEditItem(kind, name, this);
}

TOxalGridEditItem *TOxalGridEditRepository::item(const QString &name) const
{
    return findChild<TOxalGridEditItem *>(name, Qt::FindDirectChildrenOnly);
}

QList<TOxalGridEditItem *> TOxalGridEditRepository::items() const
{
    return findChildren<TOxalGridEditItem *>(QString(), Qt::FindDirectChildrenOnly);
}
