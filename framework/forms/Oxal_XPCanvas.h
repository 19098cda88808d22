#pragma once

#include "Oxal_Types.h"

#include <QList>
#include <QPoint>
#include <QRect>

class QPainter;

// Drawing steps of the flat-look painters in the platform's own terms:
// rectangles given by their edges with the right and bottom edges outside,
// and lines that stop one pixel short of their end point.

QRect Oxal_XPRect(int left, int top, int right, int bottom);
inline int Oxal_XPRight(const QRect &rect) { return rect.x() + rect.width(); }
inline int Oxal_XPBottom(const QRect &rect) { return rect.y() + rect.height(); }

void Oxal_XPFill(QPainter &canvas, const QRect &rect, TColor color);
// A one-pixel outline along the inside of the rectangle.
void Oxal_XPFrame(QPainter &canvas, const QRect &rect, TColor color);
void Oxal_XPLine(QPainter &canvas, int x1, int y1, int x2, int y2, TColor color);
// Lines from point to point, the last point left out.
void Oxal_XPPolyline(QPainter &canvas, const QList<QPoint> &points, TColor color);
// Width rings, top and left in one colour, bottom and right in the other.
void Oxal_XPFrame3D(QPainter &canvas, QRect rect, TColor topLeft, TColor bottomRight, int width);
