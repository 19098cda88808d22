#pragma once

class QImage;
class QPainter;
class QPoint;
class QRect;
class QWidget;

// Shapes counted in whole pixels as the self-painting controls lay them out.

// A line from..to in the pen, the end pixel left out.
void Oxal_LineTo(QPainter &canvas, const QPoint &from, const QPoint &to);

// The rectangle filled with the brush and outlined in the pen, both within it.
void Oxal_FramedRect(QPainter &canvas, const QRect &rect);

// A 1 x 1 canvas with the widget's resolution, for measuring and hit-testing
// text outside painting.
QImage Oxal_MeasuringImage(const QWidget &widget);
