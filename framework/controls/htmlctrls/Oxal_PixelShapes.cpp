/*
 * Converts between edges and Qt's pixel rules for lines, frames and measuring canvases.
 */
#include "Oxal_PixelShapes.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

void Oxal_LineTo(QPainter &canvas, const QPoint &from, const QPoint &to)
{
    if (from == to)
        return;
    QPoint last = to;
    // Each axis steps back by the sign of its distance: (0,0) to (5,0) ends at (4,0).
    last.rx() -= (to.x() > from.x()) - (to.x() < from.x());
    last.ry() -= (to.y() > from.y()) - (to.y() < from.y());
    canvas.drawLine(from, last);
}

void Oxal_FramedRect(QPainter &canvas, const QRect &rect)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    canvas.fillRect(rect, canvas.brush());
    canvas.drawRect(rect.adjusted(0, 0, -1, -1));
}

QImage Oxal_MeasuringImage(const QWidget &widget)
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    // An inch is 0.0254 m, so 96 dpi becomes 3780 dots per metre.
    image.setDotsPerMeterX(qRound(widget.logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(widget.logicalDpiY() / 0.0254));
    return image;
}
