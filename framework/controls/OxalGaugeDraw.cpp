#include "OxalGauge.h"

#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

int gaugeNearest(double value)
{
    return int(std::nearbyint(value));
}

// Edges are given as a left, top and an exclusive right and bottom, as the
// gauge's geometry is written; a pen of one pixel outlines them inside.
void gaugeOutline(QPainter &painter, int left, int top, int right, int bottom, const QColor &colour)
{
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

// The bevel on the rectangle, which shrinks by what the bevel took.
void gaugeDrawBevel(QPainter &painter, QRect &area, TBevelShape shape)
{
    const int l = area.left();
    const int t = area.top();
    const int r = area.left() + area.width();
    const int b = area.top() + area.height();
    const QColor shadow = Oxal_ToQColor(clBtnShadow);
    const QColor highlight = Oxal_ToQColor(clBtnHighlight);
    switch (shape) {
    case bshNone:
        return;
    case bshRaised:
    case bshLowered: {
        const bool raised = shape == bshRaised;
        gaugeOutline(painter, l, t, r, b, raised ? shadow : highlight);
        painter.setPen(raised ? highlight : shadow);
        const QPoint corner[] = {{l, b - 2}, {l, t}, {r - 2, t}};
        painter.drawPolyline(corner, 3);
        break;
    }
    case bshBorder:
        gaugeOutline(painter, l, t, r, b, Qt::black);
        break;
    case bshFrame:
        gaugeOutline(painter, l + 1, t + 1, r, b, highlight);
        gaugeOutline(painter, l, t, r - 1, b - 1, shadow);
        area.adjust(1, 1, -1, -1);
        break;
    }
    area.adjust(1, 1, -1, -1);
}

// The angle, in sixteenths of a degree counter-clockwise from three o'clock,
// at which a point lies seen from the middle of the rectangle.
int gaugeAngleOf(const QRectF &ellipse, QPointF point)
{
    const QPointF middle = ellipse.center();
    return gaugeNearest(std::atan2(middle.y() - point.y(), point.x() - middle.x()) * 180.0 / std::numbers::pi * 16.0);
}

// A pie from the first point counter-clockwise to the second; the same
// direction twice gives the whole ellipse.
void gaugeDrawPie(QPainter &painter, const QRect &ellipse, QPoint from, QPoint to)
{
    const QRectF box(ellipse.left(), ellipse.top(), ellipse.width() - 1, ellipse.height() - 1);
    const int start = gaugeAngleOf(box, from);
    int span = gaugeAngleOf(box, to) - start;
    while (span <= 0)
        span += 360 * 16;
    painter.drawPie(box, start, span);
}

// Even sizes give the pie a middle pixel.
void gaugeEvenSizes(int &width, int &height)
{
    if (width % 2 == 0)
        width -= 2;
    if ((height & ~1) == width)
        height -= 2;
}

// The middle of a pie over the area, from the sizes made odd.
QPoint gaugePieMiddle(const QRect &area, int w, int h)
{
    return {area.left() + w / 2, area.top() + area.height() - h / 2};
}

} // namespace

QRect TOxalGauge::drawBackground(QPainter &painter) const
{
    QRect area = rect();
    painter.fillRect(area, Oxal_ToQColor(m_color));
    gaugeDrawBevel(painter, area, m_bevel);
    area.adjust(m_bevelMargin, m_bevelMargin, -m_bevelMargin, -m_bevelMargin);
    gaugeDrawBevel(painter, area, m_progressBevel);
    painter.fillRect(area, Qt::black);
    return area;
}

void TOxalGauge::drawKind(QPainter &painter, const QRect &area) const
{
    const QColor back = Oxal_ToQColor(m_backColor);
    const QColor fore = Oxal_ToQColor(m_foreColor);
    switch (m_kind) {
    case gkText:
        painter.fillRect(area, back);
        break;
    case gkHorizontalBar:
        painter.fillRect(area, back);
        painter.fillRect(QRect(area.left(), area.top(), int(area.width() * m_percentDone * 0.01), area.height()), fore);
        break;
    case gkVerticalBar: {
        painter.fillRect(area, back);
        const int filled = int(area.height() * m_percentDone * 0.01);
        painter.fillRect(QRect(area.left(), area.top() + area.height() - filled, area.width(), filled), fore);
        break;
    }
    case gkPie:
    case gkModernPie:
        drawPie(painter, area, m_kind == gkModernPie);
        break;
    case gkNeedle:
        drawNeedle(painter, area);
        break;
    }
}

// The filled part grows clockwise from twelve o'clock.
void TOxalGauge::drawPie(QPainter &painter, const QRect &area, bool modern) const
{
    int w = area.width();
    int h = area.height();
    gaugeEvenSizes(w, h);
    painter.fillRect(area, Oxal_ToQColor(m_color));
    QRect ellipse(area.left(), area.top(), w, h);
    if (modern)
        ellipse.adjust(w / 4, h / 4, -(w / 4), -(h / 4));
    const QColor fore = Oxal_ToQColor(m_foreColor);
    painter.setPen(fore);
    painter.setBrush(Oxal_ToQColor(m_backColor));
    painter.drawEllipse(QRectF(ellipse.left(), ellipse.top(), ellipse.width() - 1, ellipse.height() - 1));
    if (m_percentDone < 1)
        return;
    const double angle = (m_percentDone / 50.0 + 0.5) * std::numbers::pi;
    const QPoint middle = gaugePieMiddle(area, w, h);
    const QPoint radial(gaugeNearest((1 - std::cos(angle)) * middle.x()),
                        gaugeNearest((1 - std::sin(angle)) * middle.y()));
    painter.setBrush(fore);
    gaugeDrawPie(painter, ellipse, radial, QPoint(middle.x(), area.top()));
    if (modern)
        painter.drawLine(middle, radial);
}

void TOxalGauge::drawNeedle(QPainter &painter, const QRect &area) const
{
    int w = area.width();
    int h = area.height();
    gaugeEvenSizes(w, h);
    painter.fillRect(area, Oxal_ToQColor(m_color));
    const int right = area.left() + area.width();
    const int bottom = area.top() + area.height();
    const QColor fore = Oxal_ToQColor(m_foreColor);
    painter.setPen(fore);
    painter.setBrush(Oxal_ToQColor(m_backColor));
    gaugeDrawPie(painter, QRect(area.left(), area.top(), area.width(), 2 * h), QPoint(right, bottom - 1),
                 QPoint(area.left(), bottom - 1));
    if (m_percentDone < 1)
        return;
    const double angle = m_percentDone / 100.0 * std::numbers::pi;
    painter.drawLine(QPoint(area.left() + w / 2, bottom - 1),
                     QPoint(area.left() + gaugeNearest((1 - std::cos(angle)) * (w / 2)),
                            gaugeNearest((1 - std::sin(angle)) * h + area.top() - 1)));
}

// White text on black, combined by exclusive-or: it inverts whatever lies
// under it. Drawn without smoothing, so that every text pixel inverts fully.
void TOxalGauge::drawText(const QRect &area)
{
    const QString text = ShownText();
    if (text.isEmpty())
        return;
    m_overlay.fill(Qt::black);
    QPainter overlay(&m_overlay);
    QFont textFont = font();
    textFont.setStyleStrategy(QFont::NoAntialias);
    overlay.setFont(textFont);
    overlay.setPen(Qt::white);
    overlay.setClipRect(rect());
    const QFontMetrics metrics(textFont);
    const int x = (width() + 1 - metrics.horizontalAdvance(text)) / 2;
    const int y = (height() + 1 - metrics.height()) / 2;
    overlay.drawText(x, y + metrics.ascent(), text);
    if (m_kind == gkModernPie) {
        int w = area.width();
        int h = area.height();
        gaugeEvenSizes(w, h);
        overlay.setClipRect(area);
        overlay.translate(gaugePieMiddle(area, w, h));
        overlay.rotate(-(gaugeNearest((100 - m_percentDone) * 3.6) + 90));
        overlay.drawText(0, metrics.ascent(), QStringLiteral("     ") + m_caption);
    }
    overlay.end();
    combineOverlay();
}
