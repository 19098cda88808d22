#pragma once

#include <QRgb>

#include <functional>
#include <optional>

class QImage;
class QPainter;
class QPoint;
class QRect;

// A copy of what the canvas shows in the rectangle (in the painter's
// coordinates), as opaque pixels, when the canvas can be read back: an image
// or a pixmap under a painter that only translates. Widgets paint into a
// buffer that cannot be read.
std::optional<QImage> Oxal_CanvasPixels(QPainter &canvas, const QRect &rect);

// Draws at topLeft, pixel by pixel, what mix makes of each picture pixel and
// the canvas pixel under it. A canvas that cannot be read back gets the
// picture blended by its opacity through the painter instead.
using TOxalPixelMix = std::function<QRgb(QRgb picture, QRgb background)>;
void Oxal_BlendOverCanvas(QPainter &canvas, const QPoint &topLeft, const QImage &picture, const TOxalPixelMix &mix);

// Each pixel replaced by what mix makes of it, as an opaque picture.
QImage Oxal_MapPixels(const QImage &picture, const std::function<QRgb(QRgb)> &mix);

// A picture with an opacity byte per pixel; every other one counts as 24-bit.
bool Oxal_Is32Bit(const QImage &picture);
