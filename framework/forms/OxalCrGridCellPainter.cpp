/*
 * Paints one grid cell from a set of public fields. Reset loads the cell's basics and puts the
 * rest back to defaults, the caller then changes what the cell needs, and DefaultDraw paints from
 * whatever the fields hold at that moment. CheckBoxRect and TextRect split the cell by the same
 * two constants, so a change to one has to be matched in the other.
 */
#include "OxalCrGridCellPainter.h"

#include "Oxal_ControlColors.h"
#include "Oxal_HTMLDraw.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

constexpr int crPainterCheckSize = 13;
constexpr int crPainterMargin = 2;

} // namespace

// Sets every public field, because the object is reused and a field left out would keep the value
// of the cell drawn before.
void TOxalCrGridCellPainter::Reset(QPainter *canvas, const QRect &cellRect, int state, const QFont &font,
                                   TColor backColor)
{
    Canvas = canvas;
    CellRect = cellRect;
    State = state;
    Text.clear();
    CheckBox = false;
    CheckBoxHAlign = Qt::AlignLeft;
    CheckBoxState = Qt::Unchecked;
    Attributes = 0;
    Font = font;
    BackColor = backColor;
    FontColor = clWindowText;
}

QRect TOxalCrGridCellPainter::CheckBoxRect() const
{
    const int top = CellRect.top() + (CellRect.height() - crPainterCheckSize) / 2;
    const int left = CheckBoxHAlign & Qt::AlignHCenter ? CellRect.left() + (CellRect.width() - crPainterCheckSize) / 2
                                                         : CellRect.left() + crPainterMargin;
    return {left, top, crPainterCheckSize, crPainterCheckSize};
}

QRect TOxalCrGridCellPainter::TextRect() const
{
    if (!CheckBox || (CheckBoxHAlign & Qt::AlignHCenter))
        return CellRect;
    // Skips margin, box and margin, 2 + 13 + 2 = 17 pixels; DrawCellText adds 2 more.
    return CellRect.adjusted(crPainterCheckSize + 2 * crPainterMargin, 0, 0, 0);
}

void TOxalCrGridCellPainter::DefaultDraw()
{
    Canvas->fillRect(CellRect, Oxal_ToQColor(BackColor));
    if (CheckBox)
        DrawCheckBox();
    // The clip keeps unwrapped text out of the next cell, and save and restore keep the clip, font
    // and pen from reaching later drawing.
    Canvas->save();
    Canvas->setClipRect(CellRect);
    Canvas->setFont(Font);
    Canvas->setPen(Oxal_ToQColor(FontColor));
    DrawCellText(TextRect());
    Canvas->restore();
}

int TOxalCrGridCellPainter::DefaultMeasure() const
{
    return QFontMetrics(Font).height() + 2 * crPainterMargin;
}

void TOxalCrGridCellPainter::DrawCheckBox()
{
    QStyleOptionButton option;
    option.rect = CheckBoxRect();
    option.state = QStyle::State_Enabled;
    option.state |= CheckBoxState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, Canvas);
}

// Every text of the grid, captions and headings too, is mini-HTML, drawn 2
// pixels right and down of the cell's corner; what the renderer reports is
// of no use here.
void TOxalCrGridCellPainter::DrawCellText(const QRect &textRect)
{
    TOxalHTMLDrawParams params;
    params.wordWrap = false;
    params.blinkPhase = false;
    params.linkColor = clNone;
    params.shadowColor = clOxalGray;
    TOxalHTMLDrawResult result;
    OxalHTMLDraw(*Canvas, Text, textRect.translated(2, 2), params, result);
}
