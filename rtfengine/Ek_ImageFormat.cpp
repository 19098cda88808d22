#include "Ek_ImageFormat.h"

#include <algorithm>
#include <cmath>

namespace {

quint16 scaled(quint16 value, double ratio)
{
    return quint16(std::clamp<double>(std::round(value * ratio), 0, 65535));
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
    const double ratio = double(value == 0 ? 1 : value) / (m_scaleX == 0 ? 1 : m_scaleX);
    m_scaleX = value == 0 ? 1 : value;
    m_sizeX = scaled(m_sizeX, ratio);
    m_sizeXmm *= ratio;
    if (m_proportional) {
        m_scaleY = scaled(m_scaleY, ratio);
        m_sizeY = scaled(m_sizeY, ratio);
        m_sizeYmm *= ratio;
    }
}

void TEkImageFormat::SetScaleY(quint16 value)
{
    const double ratio = double(value == 0 ? 1 : value) / (m_scaleY == 0 ? 1 : m_scaleY);
    m_scaleY = value == 0 ? 1 : value;
    m_sizeY = scaled(m_sizeY, ratio);
    m_sizeYmm *= ratio;
    if (m_proportional) {
        m_scaleX = scaled(m_scaleX, ratio);
        m_sizeX = scaled(m_sizeX, ratio);
        m_sizeXmm *= ratio;
    }
}

void TEkImageFormat::SetSizeXmm(double value)
{
    if (!(value > 0) || value == m_sizeXmm)
        return;
    const double ratio = m_sizeXmm > 0 ? value / m_sizeXmm : 1;
    m_sizeXmm = value;
    m_sizeX = scaled(m_sizeX, ratio);
    m_scaleX = scaled(m_scaleX, ratio);
    if (m_proportional) {
        m_sizeYmm = std::round(m_sizeYmm * ratio);
        m_sizeY = scaled(m_sizeY, ratio);
        m_scaleY = scaled(m_scaleY, ratio);
    }
}

void TEkImageFormat::SetSizeYmm(double value)
{
    if (!(value > 0) || value == m_sizeYmm)
        return;
    const double ratio = m_sizeYmm > 0 ? value / m_sizeYmm : 1;
    m_sizeYmm = value;
    m_sizeY = scaled(m_sizeY, ratio);
    m_scaleY = scaled(m_scaleY, ratio);
    if (m_proportional) {
        m_sizeXmm = std::round(m_sizeXmm * ratio);
        m_sizeX = scaled(m_sizeX, ratio);
        m_scaleX = scaled(m_scaleX, ratio);
    }
}

void TEkImageFormat::FitScaleToX(quint16 x)
{
    SetScaleX(scaled(100, double(x == 0 ? 1 : x) / (m_sizeX == 0 ? 1 : m_sizeX)));
}

void TEkImageFormat::FitScaleToY(quint16 y)
{
    SetScaleY(scaled(100, double(y == 0 ? 1 : y) / (m_sizeY == 0 ? 1 : m_sizeY)));
}

void TEkImageFormat::SetBorderType(TEkImageBorderType type, float width, quint16 colorIndex)
{
    m_border.Width = std::min(width, 3.5f);
    m_borderTwips = quint8(std::lround(m_border.Width * 20));
    m_border.BrType = m_borderTwips == 0 ? ekbrNone : type;
    m_border.ColorIndex = colorIndex;
}
