#pragma once

#include <QImage>
#include <QRect>

// Pixel counts and searches over what the renderer or a label drew.

inline int countPixels(const QImage &image, const QRect &area, QRgb color)
{
    int count = 0;
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += image.pixel(x, y) == color;
    }
    return count;
}

inline int countPixels(const QImage &image, QRgb color)
{
    return countPixels(image, image.rect(), color);
}

// The first row from the top with a pixel other than the background, -1 for none.
inline int firstInkedRow(const QImage &image, QRgb background)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != background)
                return y;
        }
    }
    return -1;
}
