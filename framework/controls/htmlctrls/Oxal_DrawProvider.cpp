/*
 * Draws pictures with per-pixel opacity, either over the canvas content or over one given colour.
 * Each public routine first checks for an opacity channel, then hands a small per-pixel function
 * to the blend or map loop of the canvas pixel helpers.
 */
#include "Oxal_DrawProvider.h"

#include "Oxal_CanvasPixels.h"
#include "Oxal_ColorMix.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

int roundChannel(double value) { return std::clamp(int(std::nearbyint(value)), 0, 255); }

QRgb opacityBlend(QRgb picture, QRgb background)
{
    const double opacity = qAlpha(picture) / 255.0;
    // Both shares are rounded before they are added: opacity 128, source 200 over 100 gives 100 +
    // 50 = 150.
    const auto channel = [opacity](int source, int under) {
        return std::clamp(roundChannel(opacity * source) + roundChannel((1.0 - opacity) * under), 0, 255);
    };
    return qRgb(channel(qRed(picture), qRed(background)), channel(qGreen(picture), qGreen(background)),
                channel(qBlue(picture), qBlue(background)));
}

QRgb greyOf(QRgb pixel)
{
    // A plain average, truncated: pure red becomes 85. The opacity is kept because mixWithOpacity
    // still needs it as the weight.
    const int grey = (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3;
    return qRgba(grey, grey, grey, qAlpha(pixel));
}

QRgb mixWithOpacity(QRgb pixel, TOxalColor backgroundColor)
{
    // The integer mix divides by 256, so even a fully opaque channel of 200 comes out as 199.
    return Oxal_ToQRgb(Oxal_MixColorsInt(Oxal_FromQRgb(pixel), backgroundColor, qAlpha(pixel)));
}

} // namespace

void TOxalDrawProvider::ApplyBitmap(QPainter &canvas, int x, int y, const QImage &bitmap)
{
    if (!Oxal_Is32Bit(bitmap)) {
        canvas.drawImage(QPoint(x, y), bitmap);
        return;
    }
    Oxal_BlendOverCanvas(canvas, QPoint(x, y), bitmap, opacityBlend);
}

void TOxalDrawProvider::DrawBitmap(QPainter &canvas, int x, int y, const QImage &bitmap, TOxalColor backgroundColor)
{
    if (!Oxal_Is32Bit(bitmap)) {
        canvas.drawImage(QPoint(x, y), bitmap);
        return;
    }
    canvas.drawImage(QPoint(x, y),
                     Oxal_MapPixels(bitmap, [backgroundColor](QRgb pixel) { return mixWithOpacity(pixel, backgroundColor); }));
}

void TOxalDrawProvider::GrayscaleBitmap(QPainter &canvas, int x, int y, QImage &bitmap, TOxalColor backgroundColor)
{
    if (!Oxal_Is32Bit(bitmap)) {
        bitmap = Oxal_MapPixels(bitmap, greyOf);
        return;
    }
    // Grey is made before the mix, so the background colour keeps its hue where the picture is
    // translucent.
    canvas.drawImage(QPoint(x, y), Oxal_MapPixels(bitmap, [backgroundColor](QRgb pixel) {
                         return mixWithOpacity(greyOf(pixel), backgroundColor);
                     }));
}
