#pragma once

#include "Oxal_GridColumn.h"
#include "Oxal_GridTableView.h"

#include <QStringList>

// The bound fields of a view's columns, in column order.
inline QStringList gridColumnFields(const TOxalGridTableView &view)
{
    QStringList fields;
    for (int i = 0; i < view.columnCount(); ++i)
        fields << view.column(i)->fieldName;
    return fields;
}
