/*
 * Counts pixels of one colour, or of all others, within the part of an area that lies on the
 * image.
 */
#pragma once

#include <QImage>
#include <QRect>

// Pixel counts over an area of what a control showed.

inline int countColour(const QImage &image, const QRect &area, QRgb colour)
{
    int count = 0;
    // Clipping keeps pixel() within the image; an area wholly outside leaves no rows and counts 0.
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            count += image.pixel(x, y) == colour;
    }
    return count;
}

inline int countNot(const QImage &image, const QRect &area, QRgb colour)
{
    const QRect clipped = area.intersected(image.rect());
    return clipped.width() * clipped.height() - countColour(image, clipped, colour);
}
