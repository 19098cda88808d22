/*
 * Paints a gradient as a row of solid bands, each a fillRect with its own interpolated colour,
 * then the optional outline on top. Band edges are rounded to whole pixels, and bands may overlap
 * so that rounding leaves no gap.
 */
#include "Oxal_HTMLGradient.h"

#include <QColor>
#include <QPainter>
#include <QRect>

#include <cmath>

namespace {

// From 0 to 5, step 1 of 2 gives 2.5 and so 2.
int stepChannel(int from, int to, int step, int steps)
{
    // Ties round to even, as the band colours are defined.
    return int(std::lrint(from + double(step) * (to - from) / steps));
}

} // namespace

void OxalDrawGradient(QPainter &painter, TOxalColor from, TOxalColor to, bool horizontal,
                      const QRect &rect, int steps, TOxalColor border)
{
    // Avoids dividing by zero below; a negative count passes and draws no band.
    if (steps == 0)
        steps = 1;
    const QColor first = OxalToQColor(from).isValid() ? OxalToQColor(from) : QColor(Qt::black);
    const QColor second = OxalToQColor(to).isValid() ? OxalToQColor(to) : QColor(Qt::black);
    const int start = horizontal ? rect.left() : rect.top();
    const int end = horizontal ? rect.left() + rect.width() : rect.top() + rect.height();
    const double band = double(end - start) / steps;
    for (int i = 0; i < steps; ++i) {
        const QColor color(stepChannel(first.red(), second.red(), i, steps),
                           stepChannel(first.green(), second.green(), i, steps),
                           stepChannel(first.blue(), second.blue(), i, steps));
        const int bandStart = start + int(std::lrint(i * band));
        // A width of 10 in 4 steps gives bands 0-3, 2-5, 5-8 and 8-10, the last cut at the end.
        const int bandEnd = qMin(end, bandStart + int(band) + 1);
        if (bandEnd <= bandStart)
            continue;
        const QRect bandRect = horizontal
            ? QRect(bandStart, rect.top(), bandEnd - bandStart, rect.height())
            : QRect(rect.left(), bandStart, rect.width(), bandEnd - bandStart);
        painter.fillRect(bandRect, color);
    }
    if (border != clNone) {
        painter.save();
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(OxalToQColor(border), 0));
        // A one-pixel outline reaches one pixel beyond the rectangle's size, so it is shrunk to
        // stay inside.
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        painter.restore();
    }
}
