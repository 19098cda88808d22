#include "OxalCloseBtnGlyph.h"

#include <QImage>

#include <array>

QImage Oxal_CloseBtnGlyph()
{
    // One row a byte, the left column in the highest bit.
    constexpr std::array<quint8, 8> rows = {0xC3, 0xE7, 0x7E, 0x3C, 0x3C, 0x7E, 0xE7, 0xC3};
    QImage glyph(8, 8, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            if (rows[y] & (0x80 >> x))
                glyph.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    return glyph;
}
