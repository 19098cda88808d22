/*
 * Keeps a picture's pixel size, millimetre size and scale in step when one of them is set.
 * SetSizeXY starts over at scale 100; the later setters work out the ratio of new to old value and
 * apply it to the other figures of the axis and, while the picture is proportional, to the other
 * axis.
 */
#include "Ek_ImageFormat.h"

#include <algorithm>
#include <cmath>

namespace {

quint16 scaled(quint16 value, double ratio)
{
    // Clamping keeps a large product from wrapping round in 16 bits.
    return quint16(std::clamp<double>(std::round(value * ratio), 0, 65535));
}

// One direction of the picture. The setters of X and Y are mirror images, so
// each works on the axis it sets and, when proportional, on the other.
struct Axis {
    // References, so that an Axis passed by value still changes the picture's own fields.
    quint16 &size;
    quint16 &scale;
    double &mm;
};

void setScale(Axis own, Axis other, quint16 value, bool proportional)
{
    // Zero counts as 1 on both sides, which avoids a division by zero. Going from 100 to 50 gives
    // 0.5 and turns 200 pixels into 100.
    const double ratio = double(value == 0 ? 1 : value) / (own.scale == 0 ? 1 : own.scale);
    own.scale = value == 0 ? 1 : value;
    own.size = scaled(own.size, ratio);
    own.mm *= ratio;
    if (proportional) {
        other.scale = scaled(other.scale, ratio);
        other.size = scaled(other.size, ratio);
        other.mm *= ratio;
    }
}

void setSizeMm(Axis own, Axis other, double value, bool proportional)
{
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(value > 0) || value == own.mm)
        return;
    const double ratio = own.mm > 0 ? value / own.mm : 1;
    own.mm = value;
    own.size = scaled(own.size, ratio);
    own.scale = scaled(own.scale, ratio);
    if (proportional) {
        // The other side is rounded to whole millimetres, while its pixels and scale use the exact
        // ratio.
        other.mm = std::round(other.mm * ratio);
        other.size = scaled(other.size, ratio);
        other.scale = scaled(other.scale, ratio);
    }
}

} // namespace

TEkImageFormat::TEkImageFormat(quint16 x, quint16 y)
{
    SetSizeXY(x, y);
}

void TEkImageFormat::SetSizeXY(quint16 x, quint16 y)
{
    m_sizeX = x;
    m_sizeY = y;
    m_scaleX = 100;
    m_scaleY = 100;
    m_sizeXmm = x * mmPerPixel;
    m_sizeYmm = y * mmPerPixel;
}

void TEkImageFormat::SetScaleX(quint16 value)
{
    setScale({m_sizeX, m_scaleX, m_sizeXmm}, {m_sizeY, m_scaleY, m_sizeYmm}, value, m_proportional);
}

void TEkImageFormat::SetScaleY(quint16 value)
{
    setScale({m_sizeY, m_scaleY, m_sizeYmm}, {m_sizeX, m_scaleX, m_sizeXmm}, value, m_proportional);
}

void TEkImageFormat::SetSizeXmm(double value)
{
    setSizeMm({m_sizeX, m_scaleX, m_sizeXmm}, {m_sizeY, m_scaleY, m_sizeYmm}, value, m_proportional);
}

void TEkImageFormat::SetSizeYmm(double value)
{
    setSizeMm({m_sizeY, m_scaleY, m_sizeYmm}, {m_sizeX, m_scaleX, m_sizeXmm}, value, m_proportional);
}

void TEkImageFormat::FitScaleToX(quint16 x)
{
    // With 600 pixels at scale 100, x = 300 gives scale 50 and a width of 300.
    SetScaleX(scaled(100, double(x == 0 ? 1 : x) / (m_sizeX == 0 ? 1 : m_sizeX)));
}

void TEkImageFormat::FitScaleToY(quint16 y)
{
    SetScaleY(scaled(100, double(y == 0 ? 1 : y) / (m_sizeY == 0 ? 1 : m_sizeY)));
}

void TEkImageFormat::SetBorderType(TEkImageBorderType type, float width, quint16 colorIndex)
{
    m_border.Width = std::min(width, 3.5f);
    // A point is 20 twips, so the cap of 3.5 points gives 70, which fits the byte. A width that
    // rounds to 0 twips turns the border off.
    m_borderTwips = quint8(std::lround(m_border.Width * 20));
    m_border.BrType = m_borderTwips == 0 ? ekbrNone : type;
    m_border.ColorIndex = colorIndex;
}
