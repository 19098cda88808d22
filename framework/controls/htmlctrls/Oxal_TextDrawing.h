#pragma once

#include "Oxal_CalcProvider.h"

class QPainter;
class QRect;
class QString;

enum TOxalTextLayout { tlOneLine, tlEndEllipsis, tlPathEllipsis, tlWordWrap };

struct TOxalTextFlags {
    TOxalAlignment alignment = taLeftJustify;
    TVerticalAlignment verticalAlignment = taVerticalCenter;
    TOxalTextLayout layout = tlOneLine;
    bool showPrefix = false;  // "&" underlines the next letter
    bool rightToLeft = false;
};

// Text in a rectangle of the canvas in the canvas's font and pen, on a
// transparent background; the painter's background mode is put back after.
void Oxal_DrawTextFlags(QPainter &canvas, const QRect &rect, const QString &text, const TOxalTextFlags &flags);

// A dotted focus frame just inside the rectangle.
void Oxal_DrawFocusRect(QPainter &canvas, const QRect &rect);
