/*
 * Gives grid views one common look; the table and banded entry points both end in setViewLook, so
 * a change there reaches both kinds.
 */
#include "Oxal_GridLook.h"

#include "Oxal_ControlColors.h"
#include "Oxal_Grid.h"
#include "Oxal_GridTableView.h"

#include <QColor>

namespace {

// The bytes are blue FF, green F0 and red D2, so the value must pass through Oxal_ToQColor before
// QColor can use it.
constexpr TColor gridLineColor = 0x00FFF0D2; // blue in the high byte: light blue

void setViewLook(TOxalGridTableView *view, const TOxalGridStyleSheet *styleSheet)
{
    view->setGridLineColor(Oxal_ToQColor(gridLineColor));
    view->setRowSeparator(0, Qt::white);
    view->setCellSelection(false);
    view->setViewStyleSheet(styleSheet);
}

} // namespace

void Set_TableViewLook(TOxalGridTableView *View, const TOxalGridStyleSheet *StyleSheet)
{
    setViewLook(View, StyleSheet);
}

void Set_BandedViewLook(TOxalGridTableView *View, const TOxalGridStyleSheet *StyleSheet)
{
    setViewLook(View, StyleSheet);
}

void Set_GridOffice11Look(TOxalGrid *Grid)
{
    Grid->setLookAndFeel(TOxalGrid::Office11Look);
}
