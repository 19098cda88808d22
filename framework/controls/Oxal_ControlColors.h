#pragma once

#include "Oxal_Types.h"

#include <QColor>

// The framework keeps colours as 32-bit colour words (0x00BBGGRR, system
// colours as 0xFF000000 + index). The widgets show them through Qt colours;
// system colours resolve through the application palette at the moment of use.

QColor Oxal_ToQColor(TColor color);
TColor Oxal_FromQColor(const QColor &color);
// A system colour resolved to its current red-green-blue word; others unchanged.
TColor Oxal_ResolveColor(TColor color);

inline int Oxal_Red(TColor color) { return int(color & 0xFF); }
inline int Oxal_Green(TColor color) { return int((color >> 8) & 0xFF); }
inline int Oxal_Blue(TColor color) { return int((color >> 16) & 0xFF); }
inline TColor Oxal_RGB(int red, int green, int blue)
{
    return TColor(red & 0xFF) | (TColor(green & 0xFF) << 8) | (TColor(blue & 0xFF) << 16);
}
