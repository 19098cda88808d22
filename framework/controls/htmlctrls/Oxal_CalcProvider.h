#pragma once

#include <QPoint>
#include <QRect>

enum TOxalAlignment { taLeftJustify, taRightJustify, taCenter };
enum TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };

// Rectangle arithmetic of the self-painting controls. Rectangles are edge
// rectangles: right and bottom lie just outside, as the painting routines
// count them.
struct TOxalEdgeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static TOxalEdgeRect fromRect(const QRect &rect)
    {
        return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
    }
    QRect toRect() const { return QRect(left, top, right - left, bottom - top); }
};

class TOxalCalcProvider
{
public:
    TOxalCalcProvider() = delete;

    static double GetRatio(double value, double max) { return value / max * 100.0; }
    // Where an object of the size stands in the rectangle.
    static QPoint PosInRect(int width, int height, int margin, const QRect &rect, TOxalAlignment alignment,
                            TVerticalAlignment verticalAlignment);
    static QRect ResizeRect(const QRect &rect, int deltaLeft, int deltaTop, int deltaRight, int deltaBottom);
    // False only when one lies wholly beside, above or below the other:
    // rectangles that share an edge count as overlapping.
    static bool IsRectInRect(const QRect &guest, const QRect &host);
};
