/*
 * Reads back what a painter has already drawn and mixes pictures with it pixel by pixel. Blending
 * first asks for a copy of the background; if there is none, the painter draws the picture itself,
 * otherwise a caller's mix function makes each result pixel. The mapping routine runs the same
 * loop without a background.
 */
#include "Oxal_CanvasPixels.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

std::optional<QImage> Oxal_CanvasPixels(QPainter &canvas, const QRect &rect)
{
    const QTransform transform = canvas.combinedTransform();
    // The transform types are ordered by complexity, so this one test turns away scaling,
    // rotation, shear and projection.
    if (transform.type() > QTransform::TxTranslate)
        return std::nullopt;
    const QRect deviceRect = rect.translated(int(transform.dx()), int(transform.dy()));
    QPaintDevice *device = canvas.device();
    if (device && device->devType() == QInternal::Image)
        return static_cast<QImage *>(device)->copy(deviceRect).convertToFormat(QImage::Format_RGB32);
    if (device && device->devType() == QInternal::Pixmap)
        return static_cast<QPixmap *>(device)->copy(deviceRect).toImage().convertToFormat(QImage::Format_RGB32);
    return std::nullopt;
}

void Oxal_BlendOverCanvas(QPainter &canvas, const QPoint &topLeft, const QImage &picture, const TOxalPixelMix &mix)
{
    const std::optional<QImage> background = Oxal_CanvasPixels(canvas, QRect(topLeft, picture.size()));
    if (!background) {
        canvas.drawImage(topLeft, picture);
        return;
    }
    // ARGB32 is not premultiplied, so mix gets the plain colour channels next to the opacity, in
    // the 32-bit layout that the QRgb casts below need.
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto *pictureLine = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        const auto *backgroundLine = reinterpret_cast<const QRgb *>(background->constScanLine(y));
        auto *resultLine = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            resultLine[x] = mix(pictureLine[x], backgroundLine[x]) | 0xFF000000;
    }
    canvas.drawImage(topLeft, result);
}

QImage Oxal_MapPixels(const QImage &picture, const std::function<QRgb(QRgb)> &mix)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const auto *sourceLine = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        auto *resultLine = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < source.width(); ++x)
            resultLine[x] = mix(sourceLine[x]) | 0xFF000000;
    }
    return result;
}

// The pixel format decides, not the content: a fully opaque ARGB32 picture still counts as 32-bit.
bool Oxal_Is32Bit(const QImage &picture) { return picture.hasAlphaChannel(); }
