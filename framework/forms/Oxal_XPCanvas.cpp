/*
 * Draws fills, outlines, lines and bevels for callers that count right, bottom and end points as
 * outside, and converts these to the pixels QPainter covers. Pen, brush and render hints are
 * restored after each outline or line.
 */
#include "Oxal_XPCanvas.h"

#include "Oxal_ControlColors.h"

#include <QPainter>

namespace {

int xpCanvasSign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

QRect Oxal_XPRect(int left, int top, int right, int bottom)
{
    // Edges 2 and 10 give a width of 8, pixels 2 to 9.
    return QRect(left, top, right - left, bottom - top);
}

void Oxal_XPFill(QPainter &canvas, const QRect &rect, TColor color)
{
    if (rect.width() > 0 && rect.height() > 0)
        canvas.fillRect(rect, Oxal_ToQColor(color));
}

void Oxal_XPFrame(QPainter &canvas, const QRect &rect, TColor color)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(Oxal_ToQColor(color));
    canvas.setBrush(Qt::NoBrush);
    // A one-pixel pen covers one pixel more than the rectangle's width and height, so one is taken
    // off each.
    canvas.drawRect(rect.adjusted(0, 0, -1, -1));
    canvas.restore();
}

void Oxal_XPLine(QPainter &canvas, int x1, int y1, int x2, int y2, TColor color)
{
    const int dx = x2 - x1;
    const int dy = y2 - y1;
    if (dx == 0 && dy == 0)
        return;
    // The end steps back along the longer axis: (0,0) to (5,0) paints pixels 0 to 4.
    if (std::abs(dx) >= std::abs(dy))
        x2 -= xpCanvasSign(dx);
    else
        y2 -= xpCanvasSign(dy);
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(Oxal_ToQColor(color));
    canvas.drawLine(x1, y1, x2, y2);
    canvas.restore();
}

void Oxal_XPPolyline(QPainter &canvas, const QList<QPoint> &points, TColor color)
{
    // Each segment leaves its end point to the next one, which starts there.
    for (qsizetype i = 1; i < points.size(); ++i)
        Oxal_XPLine(canvas, points.at(i - 1).x(), points.at(i - 1).y(), points.at(i).x(), points.at(i).y(), color);
}

void Oxal_XPFrame3D(QPainter &canvas, QRect rect, TColor topLeft, TColor bottomRight, int width)
{
    for (int ring = 0; ring < width && rect.width() > 1 && rect.height() > 1; ++ring) {
        const int left = rect.left();
        const int top = rect.top();
        const int right = rect.right();
        const int bottom = rect.bottom();
        Oxal_XPFill(canvas, QRect(left, top, 1, rect.height()), topLeft);
        Oxal_XPFill(canvas, QRect(left, top, rect.width() - 1, 1), topLeft);
        // Drawn after the top and left, so the top right and bottom left corners take the
        // bottomRight colour.
        Oxal_XPFill(canvas, QRect(right, top, 1, rect.height()), bottomRight);
        Oxal_XPFill(canvas, QRect(left, bottom, rect.width(), 1), bottomRight);
        rect.adjust(1, 1, -1, -1);
    }
}
