/*
 * Computes lighter, darker and grey variants of single colours and applies two of these
 * conversions to whole images. The colour functions first resolve system colours, then work on the
 * red, green and blue channels or on their mean. The bitmap functions hand them to convertPixels,
 * which changes the image in place and keeps each pixel's alpha. The two drawing routines stand
 * apart from this and only paint with the given painter.
 */
#include "Oxal_ColorRoutines.h"

#include "Oxal_ControlColors.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>

namespace {

// For example, channel 100 at 50 % is 177.5 and becomes 178; at -50 % it is 22.5 and becomes 22.
int lightenChannel(int channel, int percentage)
{
    const double value = std::nearbyint(channel + (255 - channel) * percentage / 100.0);
    return qBound(0, int(value), 255);
}

TColor toColor(QRgb rgb)
{
    return Oxal_RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

QRgb toRgb(TColor color, int alpha)
{
    return qRgba(Oxal_Red(color), Oxal_Green(color), Oxal_Blue(color), alpha);
}

void convertPixels(QImage &image, const std::function<TColor(TColor)> &convert)
{
    // The loop reads scan lines as QRgb words, which needs this format; an image in another format
    // stays converted afterwards.
    if (image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_ARGB32);
    QRgb lastSource = 0;
    QRgb lastResult = 0;
    // Without this flag a first pixel of value 0 would match the initial lastSource and skip the
    // conversion.
    bool haveLast = false;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!haveLast || line[x] != lastSource) {
                lastSource = line[x];
                lastResult = toRgb(convert(toColor(line[x])), qAlpha(line[x]));
                haveLast = true;
            }
            line[x] = lastResult;
        }
    }
}

} // namespace

TColor Oxal_LightenColor(TColor color, int percentage)
{
    color = Oxal_ResolveColor(color);
    percentage = qMin(percentage, 100);
    return Oxal_RGB(lightenChannel(Oxal_Red(color), percentage), lightenChannel(Oxal_Green(color), percentage),
                    lightenChannel(Oxal_Blue(color), percentage));
}

TColor Oxal_DarkenColor(TColor color, int amount)
{
    color = Oxal_ResolveColor(color);
    // For example, (100, 100, 100) less 20 becomes (80, 82, 80).
    return Oxal_RGB(qBound(0, Oxal_Red(color) - amount, 255), qBound(0, Oxal_Green(color) - amount + 2, 255),
                    qBound(0, Oxal_Blue(color) - amount, 255));
}

TColor Oxal_GrayColor(TColor color, int value)
{
    color = Oxal_ResolveColor(color);
    const int grey = qMin((Oxal_Red(color) + Oxal_Green(color) + Oxal_Blue(color)) / 3 + value, 240);
    return Oxal_RGB(grey, grey, grey);
}

void Oxal_GrayBitmap(QImage &image, int value)
{
    convertPixels(image, [value](TColor c) { return Oxal_GrayColor(c, value); });
}

void Oxal_LightenBitmap(QImage &image, int percentage)
{
    convertPixels(image, [percentage](TColor c) { return Oxal_LightenColor(c, percentage); });
}

void Oxal_DrawBitmapShadow(const QImage &image, QPainter &painter, int x, int y, TColor color)
{
    if (image.isNull())
        return;
    const QRgb background = image.pixel(0, image.height() - 1);
    painter.save();
    painter.setPen(Oxal_ToQColor(color));
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column)
            if (image.pixel(column, row) != background)
                painter.drawPoint(x + column, y + row);
    painter.restore();
}

void Oxal_DrawDropArrow(QPainter &painter, int x, int y)
{
    // Rows of 5, 3 and 1 pixels, each starting one pixel further right.
    painter.drawLine(x, y, x + 4, y);
    painter.drawLine(x + 1, y + 1, x + 3, y + 1);
    painter.drawPoint(x + 2, y + 2);
}
