#pragma once

#include "Oxal_HTMLColor.h"

class QImage;
class QPainter;

// Pictures with an opacity byte per pixel (32-bit); any other picture is
// drawn as it is.
class TOxalDrawProvider
{
public:
    TOxalDrawProvider() = delete;

    // Blended over what the canvas shows, each channel rounded.
    static void ApplyBitmap(QPainter &canvas, int x, int y, const QImage &bitmap);
    // Blended over a plain background colour.
    static void DrawBitmap(QPainter &canvas, int x, int y, const QImage &bitmap, TOxalColor backgroundColor);
    // A 32-bit picture is drawn in grey over the background colour; any other
    // is turned grey in place (as 24-bit) and not drawn.
    static void GrayscaleBitmap(QPainter &canvas, int x, int y, QImage &bitmap, TOxalColor backgroundColor);
};
