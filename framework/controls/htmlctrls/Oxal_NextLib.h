#pragma once

#include "Oxal_CalcProvider.h"
#include "Oxal_HTMLColor.h"

class QImage;
class QPainter;
class QString;

// Drawing helpers for direct use by the framework's owner-drawn windows; the
// ones that repeat a provider's work call it.

QPoint Oxal_Point(int x, int y);
// weight is the weight of color1, 0..255 (see Oxal_MixColorsInt).
TOxalColor Oxal_BlendColors(TOxalColor color1, TOxalColor color2, int weight);
TOxalColor Oxal_BlendColorsRatio(TOxalColor color1, TOxalColor color2, double ratio);
// Delta added to each channel, each kept within 0..255.
TOxalColor Oxal_ShiftColor(TOxalColor color, int delta);
// Horizontal lines from the top, the colour running from fromColor to toColor.
void Draw_VertGradientLines(QPainter &canvas, const QRect &rect, TOxalColor fromColor, TOxalColor toColor);
// A 32-bit picture mixed with the canvas under it by its opacity.
void Draw_BitmapBlended(QPainter &canvas, int x, int y, const QImage &bitmap);
void Draw_SingleLineText(QPainter &canvas, const QRect &rect, TOxalAlignment alignment, const QString &text,
                         bool rightToLeft);
// As Draw_SingleLineText; "&" underlines the next letter unless noPrefix.
void Draw_SingleLineText2(QPainter &canvas, const QRect &rect, TOxalAlignment alignment, const QString &text,
                          bool noPrefix);
// layout: 0 one line, 1 one line with an end ellipsis, 2 path ellipsis,
// 3 word wrap. Disabled text is engraved: highlight shifted by (1, 1), then
// the shadow colour in place, which the pen keeps afterwards.
void Draw_TextRectEx(QPainter &canvas, const QRect &rect, const QString &text, TOxalAlignment alignment,
                     TVerticalAlignment verticalAlignment, int layout, bool rightToLeft, bool disabled);
// Points 0..high mirrored about the rectangle's middle line.
void Mirror_PointsVert(QPoint *points, int high, const QRect &rect);
void Set_ClipRect(QPainter &canvas, const QRect &rect);
