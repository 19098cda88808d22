#pragma once

#include "Oxal_GridEditItem.h"

#include <QObject>
#include <QString>

// The shared editors of all grids, by name. It owns its items.
class TOxalGridEditRepository : public QObject
{
    Q_OBJECT

public:
    explicit TOxalGridEditRepository(QObject *parent = nullptr);

    TOxalGridEditItem *addItem(TOxalGridEditItem::Kind kind, const QString &name);
    TOxalGridEditItem *item(const QString &name) const; // nullptr when absent
    QList<TOxalGridEditItem *> items() const;
};
