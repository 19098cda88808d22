/*
 * Drawing primitives for self-painted controls: gradients, button frames, focus marks, check
 * boxes, resource pictures, text and clipping. Colours come from the shared mixing routines or the
 * system palette, positions from the rectangle arithmetic, and text ends in one flag-driven
 * routine once the flags are set. The shape routines that change pen or brush restore the painter
 * afterwards, whereas the clipping routines leave their change in place for the caller.
 */
#include "Oxal_GraphicsProvider.h"

#include "Oxal_ColorMix.h"
#include "Oxal_PixelShapes.h"
#include "Oxal_TextDrawing.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <stdexcept>

namespace {

QImage resourceImage(const QString &name)
{
    QImage image(QStringLiteral(":/") + name);
    // A missing resource throws before anything is drawn, so the code after this call can count on
    // at least one pixel.
    if (image.isNull())
        throw std::runtime_error("Resource " + name.toStdString() + " not found");
    return image;
}

// The colour of the bottom-left pixel made transparent.
QImage withTransparentCorner(const QImage &image)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    // Opacity is forced to full here and in the comparison below, so only the colour decides.
    // Every pixel of that colour is cleared, also inside the picture.
    const QRgb key = result.pixel(0, result.height() - 1) | 0xFF000000;
    for (int y = 0; y < result.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if ((line[x] | 0xFF000000) == key)
                line[x] = 0;
        }
    }
    return result;
}

} // namespace

TOxalColor TOxalGraphicsProvider::BlendColor(TOxalColor color1, TOxalColor color2, int amount)
{
    return Oxal_MixColorsInt(color1, color2, amount);
}

TOxalColor TOxalGraphicsProvider::BlendColor(TOxalColor color1, TOxalColor color2, double ratio)
{
    return Oxal_MixColorsRatio(color1, color2, ratio);
}

void TOxalGraphicsProvider::DrawGradient(QPainter &canvas, const QRect &rect, TOxalColor fromColor,
                                         TOxalColor toColor)
{
    const int height = rect.height();
    canvas.save();
    for (int y = 0; y < height; ++y) {
        // The cast matters: y / height in integers would be 0 and would select the integer
        // overload. The ratio stays below 1, so a height of 4 uses 0, 0.25, 0.5 and 0.75 and does
        // not reach toColor itself. An empty rectangle skips the loop, and the division with it.
        canvas.setPen(OxalToQColor(BlendColor(fromColor, toColor, double(y) / height)));
        canvas.drawLine(rect.left(), rect.top() + y, rect.right(), rect.top() + y);
    }
    canvas.restore();
}

// The lines are vertical, so the colour changes from left to right; DrawGradient changes it from
// top to bottom.
void TOxalGraphicsProvider::DrawVertGradient(QPainter &canvas, const QRect &rect, TOxalColor fromColor,
                                             TOxalColor toColor)
{
    const int width = rect.width();
    canvas.save();
    for (int x = 0; x < width; ++x) {
        canvas.setPen(OxalToQColor(BlendColor(fromColor, toColor, double(x) / width)));
        canvas.drawLine(rect.left() + x, rect.top(), rect.left() + x, rect.bottom());
    }
    canvas.restore();
}

void TOxalGraphicsProvider::DrawButton(QPainter &canvas, const QRect &rect, bool oldStyle)
{
    canvas.save();
    canvas.fillRect(rect.adjusted(1, 1, -1, -1), OxalSystemQColor(scBtnFace));
    canvas.setPen(OxalSystemQColor(scBtnHighlight));
    canvas.drawLine(rect.bottomLeft(), rect.topLeft());
    canvas.drawLine(rect.topLeft(), rect.topRight());
    // Drawn after the highlight, these two edges take over the top-right and bottom-left corner
    // pixels.
    canvas.setPen(oldStyle ? OxalSystemQColor(scWindowFrame) : OxalSystemQColor(scBtnShadow));
    canvas.drawLine(rect.topRight(), rect.bottomRight());
    canvas.drawLine(rect.bottomRight(), rect.bottomLeft());
    canvas.restore();
}

void TOxalGraphicsProvider::DrawFocused(QPainter &canvas, const QRect &rect, bool xpStyle)
{
    if (!xpStyle) {
        Oxal_DrawFocusRect(canvas, rect);
        return;
    }
    canvas.save();
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(OxalSystemQColor(scHighlight));
    // A one-pixel outline covers one pixel more than the rectangle's width and height, so both are
    // reduced to keep it inside rect.
    canvas.drawRect(rect.adjusted(0, 0, -1, -1));
    canvas.restore();
}

void TOxalGraphicsProvider::DrawCheckBox(QPainter &canvas, const QRect &rect, TOxalAlignment alignment,
                                         TVerticalAlignment verticalAlignment, bool checked, bool grayed)
{
    constexpr int kBox = 11;
    // The margin of 2 counts only for a box aligned to an edge; a centred one ignores it.
    const QPoint corner = TOxalCalcProvider::PosInRect(kBox, kBox, 2, rect, alignment, verticalAlignment);
    canvas.save();
    canvas.setPen(OxalSystemQColor(scBtnShadow));
    canvas.setBrush(grayed ? OxalSystemQColor(scBtnFace) : OxalSystemQColor(scWindow));
    canvas.drawRect(QRect(corner, QSize(kBox - 1, kBox - 1)));
    if (checked) {
        canvas.setPen(OxalSystemQColor(scWindowText));
        // Three copies of the tick, each a pixel lower, make it three pixels thick. Its points
        // stay within columns 2 to 9 and rows 1 to 8, inside the frame at 0 and 10.
        for (int shift = 0; shift < 3; ++shift) {
            const QPoint down = corner + QPoint(0, shift);
            Oxal_LineTo(canvas, down + QPoint(2, 4), down + QPoint(4, 6));
            Oxal_LineTo(canvas, down + QPoint(4, 6), down + QPoint(9, 1));
        }
    }
    canvas.restore();
}

void TOxalGraphicsProvider::DrawBitmapFromRes(QPainter &canvas, int x, int y, const QString &name, bool transparent)
{
    const QImage image = resourceImage(name);
    canvas.drawImage(QPoint(x, y), transparent ? withTransparentCorner(image) : image);
}

void TOxalGraphicsProvider::DrawImageFromRes(QPainter &canvas, int x, int y, const QString &name)
{
    DrawBitmapFromRes(canvas, x, y, name, true);
}

void TOxalGraphicsProvider::DrawTextRect(QPainter &canvas, const QRect &rect, TOxalAlignment alignment,
                                         const QString &text, TOxalBiDiMode biDiMode)
{
    TOxalTextFlags flags;
    flags.alignment = alignment;
    flags.layout = tlEndEllipsis;
    // Every mode other than bdLeftToRight reads right to left here, while DrawWrapedTextRect does
    // so for bdRightToLeft alone.
    flags.rightToLeft = biDiMode != bdLeftToRight;
    Oxal_DrawTextFlags(canvas, rect, text, flags);
}

void TOxalGraphicsProvider::DrawWrapedTextRect(QPainter &canvas, const QRect &rect, TOxalAlignment alignment,
                                               TVerticalAlignment verticalAlignment, bool wordWrap,
                                               const QString &text, TOxalBiDiMode biDiMode)
{
    TOxalTextFlags flags;
    flags.alignment = alignment;
    flags.verticalAlignment = verticalAlignment;
    flags.rightToLeft = biDiMode == bdRightToLeft;
    if (!wordWrap) {
        Oxal_DrawTextFlags(canvas, rect, text, flags);
        return;
    }
    flags.layout = tlWordWrap;
    // Wrapped text is placed vertically by moving the top of the area, so the flags have to ask
    // for top alignment or the shift would be applied on top of another.
    flags.verticalAlignment = taAlignTop;
    // Measured with the painter's current font, which therefore has to be set before the call.
    const int textHeight =
        canvas.fontMetrics().boundingRect(rect, Qt::TextWordWrap | Qt::AlignLeft, text).height();
    // Only the top moves; the bottom edge stays. In a height of 50, a text 20 high starts 30 down
    // when bottom-aligned and 15 down when centred. A text higher than rect gives a negative shift
    // and starts above it.
    QRect area = rect;
    if (verticalAlignment == taAlignBottom)
        area.setTop(rect.top() + rect.height() - textHeight);
    else if (verticalAlignment == taVerticalCenter)
        area.setTop(rect.top() + qRound((rect.height() - textHeight) / 2.0));
    Oxal_DrawTextFlags(canvas, area, text, flags);
}

void TOxalGraphicsProvider::SetClipingPolygon(QPainter &canvas, const QPoint *points, int count)
{
    QPolygon polygon;
    for (int i = 0; i < count; ++i)
        polygon << points[i];
    QPainterPath path;
    // With the winding rule, parts where the outline overlaps itself in the same direction stay
    // inside the clip; the default odd-even rule would cut holes there.
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(polygon);
    canvas.setClipPath(path);
}

// Replaces any clip already set, as the polygon version does; a caller that needs the old one has
// to save the painter first.
void TOxalGraphicsProvider::SetClipingRect(QPainter &canvas, const QRect &rect) { canvas.setClipRect(rect); }
