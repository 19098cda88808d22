#include "Oxal_GridColumn.h"

#include "Oxal_GridEditItem.h"

TOxalGridEditItem *TOxalGridColumn::itemForRow(int row) const
{
    if (onGetProperties)
        if (TOxalGridEditItem *item = onGetProperties(*this, row))
            return item;
    return repositoryItem.data();
}
