/*
 * Styles person rows by kind: the colour function answers an invalid QColor for a kind it does not
 * list, and the painter takes that as the sign to leave the cell as it is.
 */
#include "Vell_PersonKindLook.h"

#include <Oxal_GridColumn.h>
#include <Vell_Lookups.h>

namespace {

// Selected cells of an inactive window.
const QColor InactiveSelection(0xE2, 0xE2, 0xE2);

} // namespace

QColor Vell_PersonKindColor(int personKind)
{
    switch (personKind) {
    case 1: return QColor(0, 0, 128);
    case 2: return QColor(128, 0, 0);
    case 8: return QColor(128, 0, 128);
    case 16: return QColor(0, 0, 255);
    case 32: return QColor(128, 128, 128);
    case 64: return QColor(0, 128, 0);
    case 1024: return QColor(0, 0, 0);
    default: return QColor();
    }
}

void Vell_PaintPersonKindCell(TOxalGridCellDraw &cell, const QColor &colour, bool activeWindow)
{
    if (!colour.isValid())
        return;
    if (!cell.selected) {
        cell.textColor = colour;
    } else if (activeWindow) {
        cell.background = colour;
        cell.textColor = Qt::white;
    } else {
        cell.background = InactiveSelection;
        cell.textColor = colour;
    }
}

void Vell_PersonKindText(const QVariant &value, QString &text)
{
    // toInt() also accepts text that reads as a whole number, so "8" is replaced by its word while
    // "abc" leaves the passed text alone.
    bool isNumber = false;
    const int kind = value.toInt(&isNumber);
    if (isNumber)
        text = Vell_Get_SynallKindDescr(kind, 1);
}
