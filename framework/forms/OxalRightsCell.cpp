/*
 * Clones a rights cell as its own type, state included.
 */
#include "OxalRightsCell.h"

QTableWidgetItem *TOxalRightsCell::clone() const
{
    auto *copy = new TOxalRightsCell;
    copy->Assign(*this);
    return copy;
}
