/*
 * Paints the criteria grid and follows the cell under the mouse. viewportEvent turns mouse moves
 * into a displayed cell, SetMouseOverCell repaints the rows left and entered, and PaintCell
 * compares that cell with the one it draws. The shared m_painter is reset for each cell, then
 * filled from the criterion and drawn, unless OnDrawCell takes over. Striping goes by the
 * displayed row, content by the initial row and column.
 */
#include "OxalCrGrid.h"

#include "OxalCrCell.h"
#include "OxalCrGridCellPainter.h"
#include "Oxal_ColorRoutines.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>

namespace {

constexpr TColor crPaintHeadingColor = 0x008000;
constexpr TColor crPaintHoverOnWhite = 0xE0F8F8;

} // namespace

void TOxalCrGrid::PaintCell(QPainter *canvas, const QRect &R, int ACol, int ARow, int State)
{
    if (m_mouseOverCell == QPoint(ACol, ARow))
        State |= gdMouseOver;
    m_painter->Reset(canvas, R, State, font(), clWindow);
    // A handler replaces the default drawing entirely: it gets the painter as Reset left it,
    // without the criterion's colours or text.
    if (OnDrawCell) {
        OnDrawCell(this, ACol, ARow, R, State);
        return;
    }
    Def_PrepareCellPainter(ACol, ARow, R, State);
    m_painter->DefaultDraw();
}

TColor TOxalCrGrid::CriterionRowColor(int ARow, bool isAct) const
{
    // Rows count from 0, so displayed row 0 is the first, odd one and takes ColorOdd.
    if (ARow % 2 == 0)
        return isAct ? ColorOddAct : ColorOdd;
    return isAct ? ColorEvenAct : ColorEven;
}

void TOxalCrGrid::Def_PrepareCellPainter(int ACol, int ARow, const QRect &, int State)
{
    const int col = InitialCol(ACol);
    const int row = InitialRow(ARow);
    auto *cell = dynamic_cast<TOxalCrCell *>(item(row, col));
    if (cell)
        cell->ApplyDrawProperties(*m_painter);
    const int idx = CriterionOfInitialRow(row);
    const TCritElemCtl *criterion = CriterionInUse(idx) ? &CritArr.at(idx) : nullptr;
    if (criterion)
        m_painter->BackColor = CriterionRowColor(ARow, criterion->IsAct);
    // Must follow the row colour, which it lightens. White cannot get lighter, so it has a tint of
    // its own.
    if (State & gdMouseOver) {
        if (State & gdFocused)
            m_painter->BackColor = Oxal_LightenColor(m_painter->BackColor, 20);
        else if (Oxal_ResolveColor(m_painter->BackColor) == clWhite)
            m_painter->BackColor = crPaintHoverOnWhite;
        else
            m_painter->BackColor = Oxal_LightenColor(m_painter->BackColor, 40);
    }
    // A row without a criterion in use is drawn as a heading.
    if (!criterion) {
        m_painter->Font.setBold(true);
        m_painter->FontColor = crPaintHeadingColor;
    } else if (col == 0) {
        const Qt::CheckState state = criterion->IsAct ? Qt::Checked : Qt::Unchecked;
        if (cell)
            cell->FCheckBoxState = state;
        m_painter->CheckBox = true;
        m_painter->CheckBoxHAlign = Qt::AlignLeft;
        m_painter->CheckBoxState = state;
    } else if (col == 1) {
        m_painter->Font.setBold(criterion->IsAct);
    } else if (col == 2) {
        m_painter->Text = criterion->ValDescr;
    }
    m_painter->Attributes = col == 2 && row > 0 ? taEndEllipsis | taLineBreak | taWordBreak
                                                : taEndEllipsis | taWordBreak;
}

void TOxalCrGrid::SetMouseOverCell(const QPoint &cell)
{
    // Moves within one cell cause no repaint.
    if (cell == m_mouseOverCell)
        return;
    const QPoint previous = m_mouseOverCell;
    m_mouseOverCell = cell;
    for (const QPoint &changed : {previous, cell}) {
        if (changed.x() >= 0 && changed.y() >= 0)
            InvalidateRow(changed.y());
    }
}

bool TOxalCrGrid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        // indexAt gives logical positions; PaintCell compares displayed ones, which differ once
        // columns or rows are moved.
        const QModelIndex index = indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        SetMouseOverCell(index.isValid() ? QPoint(horizontalHeader()->visualIndex(index.column()),
                                                  verticalHeader()->visualIndex(index.row()))
                                         : QPoint(-1, -1));
    } else if (event->type() == QEvent::Leave) {
        SetMouseOverCell({-1, -1});
    }
    return QTableWidget::viewportEvent(event);
}
