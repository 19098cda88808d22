/*
 * Draws a criteria cell with an optional image before its text; Image is set after Reset, which
 * clears it for the next cell.
 */
#include "OxalRiGridCellPainter.h"

#include <QPainter>

void TOxalRiGridCellPainter::Reset(QPainter *canvas, const QRect &cellRect, int state, const QFont &font,
                                   TColor backColor)
{
    TOxalCrGridCellPainter::Reset(canvas, cellRect, state, font, backColor);
    Image = QPixmap();
}

QRect TOxalRiGridCellPainter::ImageRect() const
{
    if (Image.isNull())
        return {};
    QSize size = Image.size();
    // A 32x32 image in a 100x18 cell must fit 98x16, so it shrinks to 16x16.
    if (size.height() > CellRect.height() - 2 || size.width() > CellRect.width() - 2)
        size.scale(CellRect.size() - QSize(2, 2), Qt::KeepAspectRatio);
    const int top = CellRect.top() + (CellRect.height() - size.height()) / 2;
    return {QPoint(CellRect.left() + 1, top), size};
}

void TOxalRiGridCellPainter::DrawCellText(const QRect &textRect)
{
    if (Image.isNull()) {
        TOxalCrGridCellPainter::DrawCellText(textRect);
        return;
    }
    const QRect imageRect = ImageRect();
    Canvas->drawPixmap(imageRect, Image);
    // The text moves right by the image width plus its one-pixel margin.
    TOxalCrGridCellPainter::DrawCellText(textRect.adjusted(imageRect.width() + 1, 0, 0, 0));
}
