#pragma once

#include "Oxal_CalcProvider.h"
#include "Oxal_HTMLColor.h"

class QPainter;
class QPoint;
class QRect;
class QString;

enum TOxalBiDiMode { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

// Colours, gradients, frames, check boxes, clipping and text in rectangles
// for controls that paint themselves. Text takes the canvas's pen colour.
class TOxalGraphicsProvider
{
public:
    TOxalGraphicsProvider() = delete;

    // amount is the weight of color1, 0..255.
    static TOxalColor BlendColor(TOxalColor color1, TOxalColor color2, int amount);
    // ratio 0 gives color1, 1 gives color2.
    static TOxalColor BlendColor(TOxalColor color1, TOxalColor color2, double ratio);
    // Row by row from fromColor at the top towards toColor.
    static void DrawGradient(QPainter &canvas, const QRect &rect, TOxalColor fromColor, TOxalColor toColor);
    // Column by column from fromColor at the left towards toColor.
    static void DrawVertGradient(QPainter &canvas, const QRect &rect, TOxalColor fromColor, TOxalColor toColor);
    static void DrawButton(QPainter &canvas, const QRect &rect, bool oldStyle);
    static void DrawFocused(QPainter &canvas, const QRect &rect, bool xpStyle);
    // An 11 x 11 box placed in the rectangle with a margin of 2.
    static void DrawCheckBox(QPainter &canvas, const QRect &rect, TOxalAlignment alignment,
                             TVerticalAlignment verticalAlignment, bool checked, bool grayed);
    // A picture of the program's resources (":/name"); throws
    // std::runtime_error for a name that is not among them.
    static void DrawBitmapFromRes(QPainter &canvas, int x, int y, const QString &name, bool transparent);
    static void DrawImageFromRes(QPainter &canvas, int x, int y, const QString &name);
    static void DrawTextRect(QPainter &canvas, const QRect &rect, TOxalAlignment alignment, const QString &text,
                             TOxalBiDiMode biDiMode);
    static void DrawWrapedTextRect(QPainter &canvas, const QRect &rect, TOxalAlignment alignment,
                                   TVerticalAlignment verticalAlignment, bool wordWrap, const QString &text,
                                   TOxalBiDiMode biDiMode);
    static void SetClipingPolygon(QPainter &canvas, const QPoint *points, int count);
    static void SetClipingRect(QPainter &canvas, const QRect &rect);
};
