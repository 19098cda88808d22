#pragma once

#include "Oxal_HTMLColor.h"

#include <QSize>
#include <QString>

class QPainter;
class QPoint;
class QRect;

// What one call of Draw_HTMLText found: the extent the text reached and, in
// hit-test mode, the target of the link under the point (left alone when no
// link is hit, so callers pass it cleared).
struct THtmlInfo {
    QString TagValue;
    QSize Size;
};

enum THtmlTextMode { htmDraw = 0, htmMeasure = 1, htmHitTest = 2 };
// The layout value that wraps words at the rectangle's right edge.
constexpr int kHtmlTextWrap = 3;

// A short text with the tags a, b, br, font, i, img, u and background drawn
// word by word from rect's top-left corner plus offset, starting from the
// canvas's font, pen (text colour) and brush colour. Nothing is clipped; only
// the right edge matters, for wrapping. Measuring breaks lines at br only;
// hitPoint is relative to rect's top-left corner. Images are drawn in every
// mode, text only when drawing.
void Draw_HTMLText(QPainter &canvas, const QRect &rect, const QString &text, const QPoint &hitPoint,
                   const QPoint &offset, THtmlTextMode mode, int layout, THtmlInfo &info);

// A CSS colour name (any case) or "#" with hexadecimal red, green and blue
// digits; clNone for anything else.
TOxalColor Html_StrToColor(const QString &text);
