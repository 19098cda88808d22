/*
 * Colour arithmetic and masked drawing that share one integer mix. DrawMaskedImage turns the
 * mask's brightness into the picture's alpha channel, then blends that picture over the canvas
 * pixel by pixel.
 */
#include "Oxal_MaskProvider.h"

#include "Oxal_CanvasPixels.h"
#include "Oxal_ColorMix.h"

#include <QImage>
#include <QPainter>

#include <stdexcept>

int TOxalMaskProvider::GetColorLevel(TOxalColor color)
{
    const TOxalRGB rgb = Oxal_SplitColor(color);
    // The weights add up to 256, so white gives exactly 255 after the shift, while pure red gives
    // 19635 >> 8 = 76.
    return (rgb.red * 77 + rgb.green * 151 + rgb.blue * 28) >> 8;
}

TOxalColor TOxalMaskProvider::MixColors(TOxalColor color1, TOxalColor color2, int weight1)
{
    return Oxal_MixColorsInt(color1, color2, weight1);
}

void TOxalMaskProvider::GetRGB(TOxalColor color, int &red, int &green, int &blue)
{
    const TOxalRGB rgb = Oxal_SplitColor(color);
    red = rgb.red;
    green = rgb.green;
    blue = rgb.blue;
}

void TOxalMaskProvider::DrawMaskedImage(QPainter &canvas, int left, int top, QImage &image, QImage &mask)
{
    if (image.size() != mask.size())
        throw std::invalid_argument("Image and Mask size differ");
    image = image.convertToFormat(QImage::Format_RGB32);
    mask = mask.convertToFormat(QImage::Format_RGB32);
    QImage withLevels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The alpha set here is read back as the mixing weight below. Even weight 255 loses a
            // little: 200 * 255 / 256 gives 199.
            const int level = GetColorLevel(Oxal_FromQRgb(mask.pixel(x, y)));
            withLevels.setPixel(x, y, qRgba(qRed(image.pixel(x, y)), qGreen(image.pixel(x, y)),
                                            qBlue(image.pixel(x, y)), level));
        }
    }
    Oxal_BlendOverCanvas(canvas, QPoint(left, top), withLevels, [](QRgb picture, QRgb background) {
        return Oxal_ToQRgb(MixColors(Oxal_FromQRgb(picture), Oxal_FromQRgb(background), qAlpha(picture)));
    });
}
