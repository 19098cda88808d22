/*
 * Paints a progress gauge: background and frame first, then the bar, then the text on top. The bar
 * is either one piece in the colour of the level reached or a row of segments, one per level; both
 * ways go through fillBar, which paints flat or as two mirrored gradients, and may then be cut
 * into blocks by separators in the background colour. The helpers pass colours on through the
 * painter's pen and brush, so the order of calls matters; DrawGauge saves and restores the painter
 * around them.
 */
#include "Oxal_Gauge.h"

#include "Oxal_CalcProvider.h"
#include "Oxal_ColorMix.h"
#include "Oxal_PixelShapes.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace {

// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int roundHalfEven(double value) { return int(std::nearbyint(value)); }

QRect edgeRect(int left, int top, int right, int bottom) { return TOxalEdgeRect{left, top, right, bottom}.toRect(); }

struct ColorPair {
    TOxalColor color;
    TOxalColor colorTo;
};

// The first threshold above the percentage wins. With 70 and 90, 69 takes level 0, 70 level 1, 90
// level 2, and 100 or more level 3. Level1Perc has to be below Level2Perc, or level 1 is never
// chosen.
ColorPair levelColors(int percentage, const TGaugeSettings &settings)
{
    if (percentage < settings.Level1Perc)
        return {settings.Level0Color, settings.Level0ColorTo};
    if (percentage < settings.Level2Perc)
        return {settings.Level1Color, settings.Level1ColorTo};
    if (percentage < 100)
        return {settings.Level2Color, settings.Level2ColorTo};
    return {settings.Level3Color, settings.Level3ColorTo};
}

// The bar is lightest at its top and bottom edges and full-coloured in the middle.
void fillBar(QPainter &canvas, const QRect &bar, ColorPair colors, const TGaugeSettings &settings)
{
    if (!settings.ShowGradient) {
        FillGaugeRect(canvas, bar, colors.color);
        return;
    }
    const TOxalEdgeRect s = TOxalEdgeRect::fromRect(bar);
    // The two halves share this edge without a gap; an odd row goes to the lower one, so a bar 15
    // high splits into 7 and 8.
    const int middle = s.top + (s.bottom - s.top) / 2;
    DrawGaugeGradient(canvas, colors.colorTo, colors.color, false, edgeRect(s.left, s.top, s.right, middle),
                      settings.Steps);
    DrawGaugeGradient(canvas, colors.color, colors.colorTo, false, edgeRect(s.left, middle, s.right, s.bottom),
                      settings.Steps);
}

void blocksOver(QPainter &canvas, const QRect &bar, const TGaugeSettings &settings)
{
    // The brush has to be set here, after the bar is filled, because DrawGaugeBlocks paints with
    // the current brush and filling the bar changes it.
    canvas.setBrush(OxalToQColor(settings.BackgroundColor));
    DrawGaugeBlocks(canvas, bar);
}

void drawStacked(QPainter &canvas, const TOxalEdgeRect &r, int p, int w, const TGaugeSettings &settings)
{
    const int top = r.top + 1;
    const int bottom = r.bottom - 2;
    int left = r.left + 1;
    // Paints one segment and moves left, captured by reference, to its end, so the next call
    // continues there. The block pattern starts afresh in each segment.
    const auto segment = [&](int width, ColorPair colors) {
        const QRect bar = edgeRect(left, top, left + width, bottom);
        fillBar(canvas, bar, colors, settings);
        // The separators leave the top and bottom row of the bar uncut.
        if (!settings.CompletionSmooth)
            blocksOver(canvas, edgeRect(left, top + 1, left + width, bottom - 1), settings);
        left += width;
    };
    const bool endsInFirst = p < settings.Level1Perc;
    // Each segment covers its own share of w. With w = 200 and thresholds 70 and 90, 80 percent
    // gives widths 140 and 20, and 95 percent gives 140, 40 and 10.
    const int width1 = endsInFirst ? roundHalfEven(p / 100.0 * w) : roundHalfEven(settings.Level1Perc / 100.0 * w);
    segment(width1, {settings.Level0Color, settings.Level0ColorTo});
    if (endsInFirst)
        return;
    const bool endsInSecond = p < settings.Level2Perc;
    const int width2 = endsInSecond ? roundHalfEven(w * double(p - settings.Level1Perc) / 100.0)
                                    : roundHalfEven(w * double(settings.Level2Perc - settings.Level1Perc) / 100.0);
    segment(width2, {settings.Level1Color, settings.Level1ColorTo});
    if (endsInSecond)
        return;
    // At exactly 100 the last segment takes what is left, so rounding cannot leave the bar short:
    // with w = 32 the first two are 22 and 6, and the rest is 4 where rounding would give 3.
    const int width3 = p == 100 ? w - (width1 + width2) : roundHalfEven(w * double(p - settings.Level2Perc) / 100.0);
    // Flat, the last segment takes the full-level colour.
    const ColorPair last = settings.ShowGradient ? ColorPair{settings.Level2Color, settings.Level2ColorTo}
                                                 : ColorPair{settings.Level3Color, settings.Level3Color};
    segment(width3, last);
}

void drawSingle(QPainter &canvas, const TOxalEdgeRect &r, int p, int w, const TGaugeSettings &settings)
{
    const ColorPair colors = levelColors(p, settings);
    if (settings.CompletionSmooth) {
        fillBar(canvas, edgeRect(r.left + 1, r.top + 1, r.left + 1 + roundHalfEven(p / 100.0 * w), r.bottom - 1),
                colors, settings);
        return;
    }
    // In blocks the bar stands one pixel further in on every side, and its right edge is counted
    // from r.left: at 50 percent of w = 200 it runs from r.left + 2 to r.left + 100, while the
    // smooth bar runs from r.left + 1 to r.left + 101.
    const QRect bar = edgeRect(r.left + 2, r.top + 2, r.left + roundHalfEven(p * w / 100.0), r.bottom - 2);
    fillBar(canvas, bar, colors, settings);
    blocksOver(canvas, bar, settings);
}

void drawText(QPainter &canvas, const TOxalEdgeRect &r, int p, const TGaugeSettings &settings)
{
    // The percent text shows the percentage passed in, the other one settings.Position; nothing
    // here ties the two together.
    const QString text = settings.IsPercent ? QString::number(p) + QLatin1Char('%')
                                            : settings.Prefix + QString::number(settings.Position) + settings.Suffix;
    canvas.setBrush(Qt::NoBrush);
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.setFont(settings.Font);
    canvas.setPen(OxalToQColor(settings.FontColor));
    const QFontMetrics metrics = canvas.fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    const int x = r.left + (r.right - r.left) / 2 - width / 2;
    const int y = r.top + (r.bottom - r.top) / 2 - height / 2;
    // Without clipping, a text larger than the gauge runs over its edges instead of being cut.
    canvas.drawText(QRect(x, y, width, height), Qt::TextSingleLine | Qt::TextDontClip, text);
}

} // namespace

void DrawGauge(QPainter &canvas, const QRect &rect, int percentage, const TGaugeSettings &settings)
{
    canvas.save();
    TOxalEdgeRect r = TOxalEdgeRect::fromRect(rect);
    int w = r.right - r.left;
    canvas.setBrush(OxalToQColor(settings.BackgroundColor));
    if (settings.ShowBorder) {
        canvas.setPen(QPen(OxalToQColor(settings.BorderColor), 1, Qt::SolidLine));
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    } else {
        canvas.setPen(OxalToQColor(settings.BackgroundColor));
    }
    Oxal_FramedRect(canvas, r.toRect());
    // Leaves one pixel free at each end inside r: a bordered gauge 200 wide has r 198 wide and a
    // full bar of 196.
    w -= settings.ShowBorder ? 4 : 2;
    if (percentage > 0) {
        if (settings.Stacked)
            drawStacked(canvas, r, percentage, w, settings);
        else
            drawSingle(canvas, r, percentage, w, settings);
    }
    if (settings.ShowPercentage)
        drawText(canvas, r, percentage, settings);
    canvas.restore();
}

void FillGaugeRect(QPainter &canvas, const QRect &rect, TOxalColor color)
{
    canvas.setBrush(OxalToQColor(color));
    // A bar in blocks can come out with a negative width at low values: 1 percent of w = 100 puts
    // its right edge at left + 1 and its left edge at left + 2.
    if (rect.width() > 0 && rect.height() > 0)
        canvas.fillRect(rect, canvas.brush());
}

// Leaves the painter's pen and brush in the colour of the last band, so callers outside DrawGauge
// have to save the painter themselves.
void DrawGaugeGradient(QPainter &canvas, TOxalColor fromColor, TOxalColor toColor, bool horizontal,
                       const QRect &rect, int steps)
{
    // Avoids dividing by zero; a negative count passes, but the loop then draws nothing.
    if (steps == 0)
        steps = 1;
    const TOxalRGB from = Oxal_SplitColor(fromColor);
    const TOxalRGB to = Oxal_SplitColor(toColor);
    const double redStep = double(to.red - from.red) / steps;
    const double greenStep = double(to.green - from.green) / steps;
    const double blueStep = double(to.blue - from.blue) / steps;
    const TOxalEdgeRect s = TOxalEdgeRect::fromRect(rect);
    const double band = double(horizontal ? s.right - s.left : s.bottom - s.top) / steps;
    for (int i = 0; i < steps; ++i) {
        // The last band stops one step short of the target: a channel going from 0 to 110 in 11
        // steps ends at 100.
        const QColor color(from.red + roundHalfEven(i * redStep), from.green + roundHalfEven(i * greenStep),
                           from.blue + roundHalfEven(i * blueStep));
        canvas.setPen(color);
        canvas.setBrush(color);
        // Each start is computed from i, so rounding errors do not add up. With height 20 and 11
        // steps a band is 1.82 high: the first covers rows 0 to 2, the second 2 to 4, and the
        // last, 18 to 20, loses its final row to the intersection.
        const int start = roundHalfEven(i * band);
        const int end = start + roundHalfEven(band) + 1;
        // Neighbouring bands overlap by a pixel so that no gap shows; the last
        // one is kept inside the area so that it never paints over a frame.
        const QRect bandRect = horizontal ? edgeRect(s.left + start, s.top, s.left + end, s.bottom)
                                          : edgeRect(s.left, s.top + start, s.right, s.top + end);
        Oxal_FramedRect(canvas, bandRect.intersected(rect));
    }
}

void DrawGaugeBlocks(QPainter &canvas, const QRect &rect)
{
    const TOxalEdgeRect s = TOxalEdgeRect::fromRect(rect);
    // A separator has to end before the right edge: a width of 20 gets them at 8 and 17, a width
    // of 19 only at 8.
    for (int x = s.left + 8; x + 2 < s.right; x += 9)
        canvas.fillRect(edgeRect(x, s.top, x + 2, s.bottom), canvas.brush());
}
