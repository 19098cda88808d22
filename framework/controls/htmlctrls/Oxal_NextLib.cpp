/*
 * Colour, gradient, bitmap and text helpers made mostly of thin calls to the shared mixing,
 * provider and text routines. The text helpers gather their choices in a TOxalTextFlags and let
 * Oxal_DrawTextFlags do the drawing.
 */
#include "Oxal_NextLib.h"

#include "Oxal_CanvasPixels.h"
#include "Oxal_ColorMix.h"
#include "Oxal_GraphicsProvider.h"
#include "Oxal_TextDrawing.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

QPoint Oxal_Point(int x, int y) { return {x, y}; }

TOxalColor Oxal_BlendColors(TOxalColor color1, TOxalColor color2, int weight)
{
    return Oxal_MixColorsInt(color1, color2, weight);
}

TOxalColor Oxal_BlendColorsRatio(TOxalColor color1, TOxalColor color2, double ratio)
{
    return Oxal_MixColorsRatio(color1, color2, ratio);
}

TOxalColor Oxal_ShiftColor(TOxalColor color, int delta)
{
    const TOxalRGB rgb = Oxal_SplitColor(color);
    // The sum is formed as an int before it is clamped, so 0xF0 + 0x20 stops at 255 instead of
    // wrapping round.
    const auto shift = [delta](int channel) { return std::clamp(channel + delta, 0, 255); };
    return Oxal_JoinColor(shift(rgb.red), shift(rgb.green), shift(rgb.blue));
}

void Draw_VertGradientLines(QPainter &canvas, const QRect &rect, TOxalColor fromColor, TOxalColor toColor)
{
    TOxalGraphicsProvider::DrawGradient(canvas, rect, fromColor, toColor);
}

void Draw_BitmapBlended(QPainter &canvas, int x, int y, const QImage &bitmap)
{
    // Without 32-bit pixels the picture is drawn as it is, and the mix below is skipped.
    if (!Oxal_Is32Bit(bitmap)) {
        canvas.drawImage(QPoint(x, y), bitmap);
        return;
    }
    Oxal_BlendOverCanvas(canvas, QPoint(x, y), bitmap, [](QRgb picture, QRgb background) {
        return Oxal_ToQRgb(Oxal_MixColorsInt(Oxal_FromQRgb(picture), Oxal_FromQRgb(background), qAlpha(picture)));
    });
}

void Draw_SingleLineText(QPainter &canvas, const QRect &rect, TOxalAlignment alignment, const QString &text,
                         bool rightToLeft)
{
    TOxalGraphicsProvider::DrawTextRect(canvas, rect, alignment, text, rightToLeft ? bdRightToLeft : bdLeftToRight);
}

void Draw_SingleLineText2(QPainter &canvas, const QRect &rect, TOxalAlignment alignment, const QString &text,
                          bool noPrefix)
{
    TOxalTextFlags flags;
    flags.alignment = alignment;
    flags.layout = tlEndEllipsis;
    flags.showPrefix = !noPrefix;
    Oxal_DrawTextFlags(canvas, rect, text, flags);
}

void Draw_TextRectEx(QPainter &canvas, const QRect &rect, const QString &text, TOxalAlignment alignment,
                     TVerticalAlignment verticalAlignment, int layout, bool rightToLeft, bool disabled)
{
    TOxalTextFlags flags;
    flags.alignment = alignment;
    flags.verticalAlignment = verticalAlignment;
    // Clamping comes before the cast, so a layout of 7 becomes word wrap and -1 becomes one line.
    flags.layout = TOxalTextLayout(std::clamp(layout, 0, 3));
    flags.rightToLeft = rightToLeft;
    if (disabled) {
        // The highlight copy goes first so that the shadow text, drawn next, covers it where they
        // overlap.
        canvas.setPen(OxalToQColor(OxalSystemColor(scBtnHighlight)));
        Oxal_DrawTextFlags(canvas, rect.translated(1, 1), text, flags);
        canvas.setPen(OxalToQColor(OxalSystemColor(scBtnShadow)));
    }
    Oxal_DrawTextFlags(canvas, rect, text, flags);
}

void Mirror_PointsVert(QPoint *points, int high, const QRect &rect)
{
    // For a top of 10 and a height of 20 the middle is 20, so y = 12 moves to 28. high is the last
    // index, not a count, and -1 changes nothing.
    const int middle = rect.top() + rect.height() / 2;
    for (int i = 0; i <= high; ++i)
        points[i].setY(2 * middle - points[i].y());
}

void Set_ClipRect(QPainter &canvas, const QRect &rect) { TOxalGraphicsProvider::SetClipingRect(canvas, rect); }
