#pragma once

#include <QtCore/QtGlobal>

// A colour in the Windows word order: red in the low byte.
struct TEkColor {
    quint8 r = 0;
    quint8 g = 0;
    quint8 b = 0;

    quint32 color() const { return quint32(b) << 16 | quint32(g) << 8 | r; }
    void setColor(quint32 value)
    {
        r = quint8(value);
        g = quint8(value >> 8);
        b = quint8(value >> 16);
    }
};
