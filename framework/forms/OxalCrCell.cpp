/*
 * Copies criteria cells, check-box state included, and hands their text and state to the painter.
 */
#include "OxalCrCell.h"

#include "OxalCrGridCellPainter.h"

QTableWidgetItem *TOxalCrCell::clone() const
{
    auto *copy = new TOxalCrCell;
    copy->Assign(*this);
    return copy;
}

void TOxalCrCell::Assign(const QTableWidgetItem &source)
{
    QTableWidgetItem::operator=(source);
    // From a plain table item only the inherited part comes over.
    if (const auto *cell = dynamic_cast<const TOxalCrCell *>(&source))
        FCheckBoxState = cell->FCheckBoxState;
}

void TOxalCrCell::ApplyDrawProperties(TOxalCrGridCellPainter &painter) const
{
    painter.Text = text();
    painter.CheckBoxState = FCheckBoxState;
}
