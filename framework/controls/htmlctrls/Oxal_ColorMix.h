#pragma once

#include "Oxal_HTMLColor.h"

class QColor;

// Colour arithmetic shared by the drawing providers. Every routine first
// replaces a system colour by its current value, so the channels it splits
// are real ones.

struct TOxalRGB {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The colour as red in the low byte, then green, then blue; a system colour
// resolved through the application palette, clNone as black.
TOxalColor Oxal_ResolveMixColor(TOxalColor color);
TOxalRGB Oxal_SplitColor(TOxalColor color);
TOxalColor Oxal_JoinColor(int red, int green, int blue);

// Each channel (weight x first + (255 - weight) x second) div 256: 255 gives
// almost the first colour, 0 almost the second. A weight outside 0..255
// throws std::invalid_argument("Assertion failure").
TOxalColor Oxal_MixColorsInt(TOxalColor first, TOxalColor second, int weight);
// Each channel first x (1 - ratio) + second x ratio, rounded half to even.
TOxalColor Oxal_MixColorsRatio(TOxalColor first, TOxalColor second, double ratio);

// Between the colour layout and Qt's 0xAARRGGBB pixels (opacity dropped / full).
TOxalColor Oxal_FromQRgb(quint32 pixel);
quint32 Oxal_ToQRgb(TOxalColor color);
