#pragma once

#include "Oxal_Types.h"

class QImage;
class QPainter;

// Colour and bitmap arithmetic of the framework's buttons, menus and tool bars.
// System colours are resolved to their current value first.

// Each channel c becomes c + (255 - c) x p / 100, rounded half to even, p at
// most 100; a negative p darkens, each channel stopping at 0.
TColor Oxal_LightenColor(TColor color, int percentage);
// Red and blue lose the amount, green 2 less; each kept within 0..255.
TColor Oxal_DarkenColor(TColor color, int amount);
// The grey (r + g + b) div 3 + value, at most 240.
TColor Oxal_GrayColor(TColor color, int value);

// Pixel by pixel; runs of one colour are converted once.
void Oxal_GrayBitmap(QImage &image, int value);
void Oxal_LightenBitmap(QImage &image, int percentage);
// Every pixel that differs from the bottom-left one is set at (x + column,
// y + row) in the one colour.
void Oxal_DrawBitmapShadow(const QImage &image, QPainter &painter, int x, int y, TColor color);
// A small downward arrow in the painter's pen, 5 pixels wide at (x, y).
void Oxal_DrawDropArrow(QPainter &painter, int x, int y);
