/*
 * Each cell is described to one shared painter object, m_painter, and only then drawn. PaintCell
 * resets it, Def_PrepareCellPainter picks the branch for the row and column, and the helpers below
 * write text, colours, font and check box state into it. DefaultDraw then paints the result. The
 * helpers draw nothing themselves, so they only work between the reset and that final call. Row
 * data comes from RightsArr, found through ElementOfRow.
 */
#include "OxalRightsGrid.h"

#include "OxalRightsCell.h"
#include "OxalRiGridCellPainter.h"
#include "Oxal_Colors.h"

#include <QLocale>
#include <QPainter>

// How each cell of the rights grid is prepared for its painter: the header
// row, sections, the description columns (whose colours the owner may change
// for one cell) and the value columns by row type, marked where a value
// differs from its base.

void TOxalRightsGrid::PaintCell(QPainter *canvas, const QRect &R, int ACol, int ARow, int State)
{
    m_painter->Reset(canvas, R, State, font(), clWindow);
    Def_PrepareCellPainter(ACol, ARow, R, State);
    m_painter->DefaultDraw();
    // Drawn last so the dotted frame lies on top of the cell. A one pixel pen reaches one pixel
    // past the rectangle at the right and bottom, hence the -1.
    if (State & gdFocused) {
        canvas->save();
        canvas->setPen(QPen(Qt::black, 1, Qt::DotLine));
        canvas->drawRect(R.adjusted(0, 0, -1, -1));
        canvas->restore();
    }
}

TColor TOxalRightsGrid::RowBackColor(int ARow) const
{
    // The stripe follows the grid row, not the element index: rows 1 and 3 take ColorEven, rows 2
    // and 4 ColorOdd.
    return ARow % 2 == 1 ? ColorEven : ColorOdd;
}

void TOxalRightsGrid::Def_PrepareCellPainter(int ACol, int ARow, const QRect &, int)
{
    // The cell's own properties go in first, so whatever the branches below assign overrides them.
    if (const auto *cell = dynamic_cast<const TOxalRightsCell *>(item(ARow, ACol)))
        cell->ApplyDrawProperties(*m_painter);
    // A negative index means the row has no element; that branch must return before RightsArr.at
    // is reached.
    const int idx = ElementOfRow(ARow);
    if (idx < 0) {
        // The header row holds the column captions as plain items.
        if (const QTableWidgetItem *caption = item(ARow, ACol); caption && m_painter->Text.isEmpty())
            m_painter->Text = caption->text();
        m_painter->Font.setBold(true);
        m_painter->FontColor = HeaderTextColor;
        return;
    }
    const TRightsElemCtl &element = RightsArr.at(idx);
    if (element.RowType == rrtSection) {
        m_painter->BackColor = RowBackColor(ARow);
        m_painter->Font.setBold(true);
        m_painter->FontColor = SectionTextColor;
    } else if (ACol <= 2) {
        PrepareDescriptionCell(element, idx, ACol);
    } else {
        m_painter->BackColor = RowBackColor(ARow);
        PrepareValueCell(element, ACol);
    }
}

void TOxalRightsGrid::PrepareDescriptionCell(const TRightsElemCtl &element, int idx, int ACol)
{
    TColor descrColor = DescrTextColor;
    TColor idColor = IDColor;
    // The callback runs for each description cell, so up to three times per row. Column 0 uses
    // neither colour.
    if (OnChangeColors)
        OnChangeColors(this, element.SelIntID, descrColor, idColor, idx);
    m_painter->BackColor = DescrColor;
    m_painter->Font.setBold(false);
    if (ACol == 0) {
        Display_ChangedImage(idx);
    } else if (ACol == 1) {
        m_painter->Text = element.SelIntID != 0 ? QString::number(element.SelIntID) : QString();
        m_painter->FontColor = idColor;
    } else {
        m_painter->FontColor = descrColor;
    }
}

void TOxalRightsGrid::PrepareValueCell(const TRightsElemCtl &element, int ACol)
{
    // Three description columns come first: column 3 is value 0 and column 6 is value 3, the last
    // of the four slots.
    const int valueIdx = ACol - 3;
    if (!IsValueCell(element, ACol))
        return;
    if (ShowsCheckBox(element)) {
        Display_CheckBox(element, valueIdx);
    } else if (element.RowType == rrtMaxRecs) {
        Display_MaxRecValue(element, valueIdx);
    } else {
        m_painter->Text = element.DispValStr;
        // Compares slot 0 whatever the column, and marks a difference in the text colour; check
        // boxes and record counts mark it in the background.
        const bool differs = UseDifferColor && element.Values[0] != element.BaseValues[0];
        m_painter->FontColor = differs ? DifferTextColor : clWindowText;
        m_painter->Font.setBold(element.RowType == rrtSingleColSelection);
    }
}

void TOxalRightsGrid::Display_ChangedImage(int idx)
{
    if (RightsArr.at(idx).RiHasChanged)
        m_painter->Image = FChangedImage;
}

void TOxalRightsGrid::Display_CheckBox(const TRightsElemCtl &element, int valueIdx)
{
    m_painter->CheckBox = true;
    m_painter->CheckBoxHAlign = Qt::AlignHCenter;
    // Only the value 1 shows as checked; any other number looks like 0.
    m_painter->CheckBoxState = element.Values[valueIdx] == 1 ? Qt::Checked : Qt::Unchecked;
    if (UseDifferColor && element.Values[valueIdx] != element.BaseValues[valueIdx])
        m_painter->BackColor = DifferBackColor;
}

void TOxalRightsGrid::Display_MaxRecValue(const TRightsElemCtl &element, int valueIdx)
{
    const qint32 count = element.Values[valueIdx];
    m_painter->Font.setBold(true);
    // A count of 0 is shown as a word. Other counts are grouped by the default locale after a
    // leading space, so 1500 may read " 1.500".
    m_painter->Text = count == 0 ? QStringLiteral("Όλες") : u' ' + QLocale().toString(count);
    if (UseDifferColor && count != element.BaseValues[valueIdx])
        m_painter->BackColor = DifferBackColor;
}
