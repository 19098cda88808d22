#include "OxalPageControlPlus.h"
#include "OxalTabSheetPlus.h"

#include "Oxal_GraphicsProvider.h"
#include "Oxal_NextLib.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using TabShapePoints = QList<QPoint>;

// Tab corners as the shape lists give them: L, T, Rt and B of the rectangle.
struct TabShapeFrame {
    int L;
    int T;
    int Rt;
    int B;

    explicit TabShapeFrame(const QRect &rect)
        : L(rect.left()), T(rect.top()), Rt(rect.left() + rect.width()), B(rect.top() + rect.height()) {}
};

} // namespace

QList<QPoint> TOxalPageControlPlus::placedPoints(QList<QPoint> points, const QRect &rect) const
{
    if (TabPosition() == tpBottom && !points.isEmpty())
        Mirror_PointsVert(points.data(), int(points.size()) - 1, rect);
    return points;
}

namespace {

// The shape lists name pixels the way the original drawing surface takes
// them: a line runs from its first point up to, not onto, its last; a fill or
// a clip takes, row by row, the pixels from where the polygon's edges enter
// the row up to where they leave it. Qt samples pixel centres and has its own
// rules for line ends and vertices; with them a fill covers its outline's
// sloping rows, and does so differently once the shape is mirrored. So the
// pixels are laid out here.
void appendShapeSegment(QPolygon &pixels, const QPoint &from, const QPoint &to)
{
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const int steps = std::max(std::abs(dx), std::abs(dy));
    for (int i = 0; i < steps; ++i)
        pixels << QPoint(from.x() + int(std::lround(double(i) * dx / steps)),
                         from.y() + int(std::lround(double(i) * dy / steps)));
}

QPolygon shapeLinePixels(const QPolygon &points, bool closed)
{
    QPolygon pixels;
    for (qsizetype i = 1; i < points.size(); ++i)
        appendShapeSegment(pixels, points.at(i - 1), points.at(i));
    if (closed && !points.isEmpty())
        appendShapeSegment(pixels, points.last(), points.first());
    return pixels;
}

// Where the edges cross the row y, each with +1 going down and -1 going up;
// an edge holds its upper end's row and not its lower end's.
QList<std::pair<double, int>> shapeRowCrossings(const QPolygon &points, int y)
{
    QList<std::pair<double, int>> crossings;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPoint &a = points.at(i);
        const QPoint &b = points.at((i + 1) % points.size());
        const bool down = a.y() < b.y();
        const QPoint &upper = down ? a : b;
        const QPoint &lower = down ? b : a;
        if (y < upper.y() || y >= lower.y())
            continue;
        const double x = upper.x() + double(y - upper.y()) * (lower.x() - upper.x()) / (lower.y() - upper.y());
        crossings.append({x, down ? 1 : -1});
    }
    std::sort(crossings.begin(), crossings.end());
    return crossings;
}

// The polygon's inside by the winding rule.
QRegion shapeFillRegion(const QPolygon &points)
{
    QRegion region;
    const QRect bounds = points.boundingRect();
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        int winding = 0;
        int from = 0;
        for (const auto &[x, direction] : shapeRowCrossings(points, y)) {
            const int column = int(std::ceil(x - 1e-9));
            const int before = winding;
            winding += direction;
            if (before == 0)
                from = column;
            else if (winding == 0 && column > from)
                region += QRect(from, y, column - from, 1);
        }
    }
    return region;
}

} // namespace

void TOxalPageControlPlus::DrawPolygon(QPainter &canvas, const QList<QPoint> &points, const QRect &rect)
{
    const QPolygon placed(placedPoints(points, rect));
    for (const QRect &run : shapeFillRegion(placed))
        canvas.fillRect(run, canvas.brush());
    canvas.drawPoints(shapeLinePixels(placed, true));
}

void TOxalPageControlPlus::DrawPolyline(QPainter &canvas, const QList<QPoint> &points, const QRect &rect)
{
    canvas.drawPoints(shapeLinePixels(QPolygon(placedPoints(points, rect)), false));
}

void TOxalPageControlPlus::ClipPolygon(QPainter &canvas, const QList<QPoint> &points, const QRect &rect)
{
    canvas.setClipRegion(shapeFillRegion(QPolygon(placedPoints(points, rect))));
}

void TOxalPageControlPlus::drawTabShape(QPainter &canvas, const QRect &rect, TColor color, bool first, bool active)
{
    switch (TabStyle()) {
    case tsClassic:
        DrawClassicTab(canvas, rect, color, active);
        break;
    case tsFlat:
        DrawFlatTab(canvas, rect, color, active);
        break;
    case tsOneNote:
        DrawOneNoteTab(canvas, rect, color, first, active);
        break;
    case tsWhidbey:
        DrawWhidbeyTab(canvas, rect, color, first, active);
        break;
    case tsDexter:
        DrawDexterTab(canvas, rect, color, active);
        break;
    }
}

// Only the active tab has a shape; the others show their caption alone.
void TOxalPageControlPlus::DrawClassicTab(QPainter &canvas, const QRect &rect, TColor color, bool active)
{
    if (!active)
        return;
    const TabShapeFrame f(rect);
    canvas.fillRect(rect, PaintColor(AdaptiveColors() ? clBtnFace : color));
    canvas.setPen(Qt::white);
    DrawPolyline(canvas, {{f.L, f.T}, {f.L, f.B}}, rect);
    canvas.setPen(Qt::black);
    DrawPolyline(canvas, {{f.Rt - 1, f.T}, {f.Rt - 1, f.B + 1}}, rect);
}

void TOxalPageControlPlus::DrawFlatTab(QPainter &canvas, const QRect &rect, TColor color, bool active)
{
    const TabShapeFrame f(rect);
    const int h2 = TabHeight() / 2;
    TColor fill = color;
    if (AdaptiveColors())
        fill = active ? clWindow : Oxal_BlendColors(clInactiveCaption, clWindow, 80);
    canvas.setBrush(PaintColor(fill));
    canvas.setPen(PaintColor(clGrayText));
    DrawPolygon(canvas, {{f.L, f.B}, {f.L + h2, f.T}, {f.Rt - h2, f.T}, {f.Rt, f.B}}, rect);
    canvas.setPen(PaintColor(fill));
    DrawPolygon(canvas, {{f.L + 1, f.B}, {f.L + h2, f.T + 1}, {f.Rt - h2 - 1, f.T + 1}, {f.Rt - 1, f.B}}, rect);
}

void TOxalPageControlPlus::DrawOneNoteTab(QPainter &canvas, const QRect &rect, TColor color, bool first,
                                          bool active)
{
    const TabShapeFrame f(rect);
    const int h = TabHeight();
    const bool leading = first || active;
    canvas.setPen(PaintColor(clHotLight));
    if (leading)
        DrawPolyline(canvas,
                     {{f.L, f.B - 1}, {f.L + 1, f.B - 1}, {f.L + h - 2, f.T + 2}, {f.L + h + 1, f.T + 1},
                      {f.L + h + 3, f.T}, {f.Rt - 3, f.T}, {f.Rt - 1, f.T + 2}, {f.Rt - 1, f.T + 4}, {f.Rt - 1, f.B}},
                     rect);
    else
        DrawPolyline(canvas,
                     {{f.L + h - 3, f.T + 3}, {f.L + h, f.T + 1}, {f.L + h + 4, f.T}, {f.Rt - 3, f.T},
                      {f.Rt - 1, f.T + 2}, {f.Rt - 1, f.T + 4}, {f.Rt - 1, f.B}},
                     rect);
    if (leading)
        ClipPolygon(canvas,
                    {{f.L + 1, f.B}, {f.L + h - 2, f.T + 3}, {f.L + h, f.T + 2}, {f.L + h + 3, f.T},
                     {f.Rt - 2, f.T + 1}, {f.Rt - 1, f.T + 2}, {f.Rt - 1, f.T + 5}, {f.Rt - 1, f.B}},
                    rect);
    else
        ClipPolygon(canvas,
                    {{f.L + h - 3, f.B - 1}, {f.L + h - 3, f.T + 4}, {f.L + h - 2, f.T + 3}, {f.L + h, f.T + 2},
                     {f.L + h + 3, f.T}, {f.Rt - 2, f.T + 1}, {f.Rt - 1, f.T + 2}, {f.Rt - 1, f.T + 5},
                     {f.Rt - 1, f.B}},
                    rect);
    if (!(PartialTabs() && rect.width() < h + 2)) {
        if (color == clWindow)
            canvas.fillRect(rect, PaintColor(clWindow));
        else
            TOxalGraphicsProvider::DrawGradient(canvas, rect, clWindow, color);
    }
    canvas.setPen(PaintColor(clWindow));
    DrawPolyline(canvas,
                 {{f.L + 1, f.B}, {f.L + h - 2, f.T + 3}, {f.L + h + 1, f.T + 2}, {f.L + h + 2, f.T + 1},
                  {f.Rt - 2, f.T + 1}},
                 rect);
    // The right edge of an inactive tab is a light violet.
    canvas.setPen(active ? PaintColor(clWindow) : QColor(177, 166, 241));
    DrawPolyline(canvas, {{f.Rt - 3, f.T + 1}, {f.Rt - 2, f.T + 2}, {f.Rt - 2, f.B}}, rect);
}

// Inactive tabs are clipped to their shape, so that each begins just right of
// its left neighbour's edge; the clip stays for the caption.
void TOxalPageControlPlus::DrawWhidbeyTab(QPainter &canvas, const QRect &rect, TColor color, bool first,
                                          bool active)
{
    const TabShapeFrame f(rect);
    const int h = TabHeight();
    canvas.setPen(PaintColor(clGrayText));
    canvas.setBrush(PaintColor(AdaptiveColors() && !active ? cl3DLight : color));
    const QPoint start = first || active ? QPoint(f.L, f.B - 1) : QPoint(f.L + h - 7, f.T + 6);
    DrawPolyline(canvas,
                 {start, {f.L + h - 3, f.T + 2}, {f.L + h, f.T + 1}, {f.L + h + 2, f.T}, {f.Rt - 3, f.T},
                  {f.Rt - 1, f.T + 2}, {f.Rt - 1, f.T + 4}, {f.Rt - 1, f.B}},
                 rect);
    if (active) {
        canvas.setPen(canvas.brush().color());
        DrawPolygon(canvas,
                    {{f.L + 1, f.B - 1}, {f.L + h - 3, f.T + 3}, {f.L + h + 1, f.T + 2}, {f.L + h + 1, f.T + 1},
                     {f.Rt - 3, f.T + 1}, {f.Rt - 2, f.T + 2}, {f.Rt - 2, f.T + 5}, {f.Rt - 2, f.B - 1}},
                    rect);
        return;
    }
    if (first)
        ClipPolygon(canvas,
                    {{f.L, f.B}, {f.L + h - 3, f.T + 3}, {f.L + h - 1, f.T + 2}, {f.L + h + 2, f.T},
                     {f.Rt - 2, f.T + 1}, {f.Rt - 1, f.T + 2}, {f.Rt - 1, f.T + 5}, {f.Rt - 1, f.B}},
                    rect);
    else
        ClipPolygon(canvas,
                    {{f.L + h - 7, f.B - 1}, {f.L + h - 7, f.T + 7}, {f.L + h - 3, f.T + 3}, {f.L + h - 1, f.T + 2},
                     {f.L + h + 2, f.T}, {f.Rt - 2, f.T + 1}, {f.Rt - 1, f.T + 2}, {f.Rt - 1, f.T + 5},
                     {f.Rt - 1, f.B}},
                    rect);
    canvas.fillRect(rect, PaintColor(AdaptiveColors() ? BackgroundColor() : color));
}

void TOxalPageControlPlus::DrawDexterTab(QPainter &canvas, const QRect &rect, TColor color, bool active)
{
    const TabShapeFrame f(rect);
    canvas.setPen(PaintColor(clBtnShadow));
    canvas.setBrush(PaintColor(AdaptiveColors() ? (active ? clWindow : clBtnFace) : color));
    if (active) {
        DrawPolygon(canvas,
                    {{f.L, f.B}, {f.L, f.T + 6}, {f.L + 2, f.T + 3}, {f.L + 3, f.T + 2}, {f.L + 6, f.T},
                     {f.Rt - 18, f.T}, {f.Rt - 14, f.T + 2}, {f.Rt - 13, f.T + 3}, {f.Rt - 11, f.T + 6},
                     {f.Rt - 11, f.T + 7}, {f.Rt - 11, f.B - 10}, {f.Rt - 10, f.B - 9}, {f.Rt - 9, f.B - 5},
                     {f.Rt - 5, f.B - 1}, {f.Rt - 1, f.B}, {f.Rt, f.B}},
                    rect);
        return;
    }
    const TabShapePoints outline = {{f.L, f.B - 1},       {f.L, f.T + 6},       {f.L + 2, f.T + 3}, {f.L + 3, f.T + 2},
                               {f.L + 6, f.T},       {f.Rt - 18, f.T},     {f.Rt - 14, f.T + 2},
                               {f.Rt - 13, f.T + 3}, {f.Rt - 11, f.T + 6}, {f.Rt - 11, f.T + 7},
                               {f.Rt - 11, f.B - 1}};
    ClipPolygon(canvas, outline, rect);
    canvas.fillRect(rect, PaintColor(AdaptiveColors() ? BackgroundColor() : color));
    canvas.setClipping(false);
    DrawPolyline(canvas, outline, rect);
}
