#pragma once

#include "OxalCrCell.h"

// A cell of the rights grid: the criteria cell's check-box state and link
// index, made again as a rights cell when the view copies it.
class TOxalRightsCell : public TOxalCrCell
{
public:
    using TOxalCrCell::TOxalCrCell;

    QTableWidgetItem *clone() const override;
};
