/*
 * Placement and overlap arithmetic for rectangles, kept free of state: each routine first turns
 * its QRect into exclusive right and bottom edges, works on those, and returns a point, a QRect or
 * a truth value.
 */
#include "Oxal_CalcProvider.h"

QPoint TOxalCalcProvider::PosInRect(int width, int height, int margin, const QRect &rect,
                                    TOxalAlignment alignment, TVerticalAlignment verticalAlignment)
{
    const TOxalEdgeRect r = TOxalEdgeRect::fromRect(rect);
    // The centre and the half size are truncated separately, so a spare pixel goes to the left: an
    // object 11 wide in a rectangle 20 wide gets x = 10 - 5 = 5, with 4 pixels free at the right.
    const int centreX = r.left + (r.right - r.left) / 2;
    const int centreY = r.top + (r.bottom - r.top) / 2;
    int x = centreX - width / 2;
    if (alignment == taLeftJustify)
        x = r.left + margin;
    else if (alignment == taRightJustify)
        x = r.right - width - margin;
    int y = centreY - height / 2;
    if (verticalAlignment == taAlignTop)
        y = r.top + margin;
    else if (verticalAlignment == taAlignBottom)
        y = r.bottom - height - margin;
    return {x, y};
}

QRect TOxalCalcProvider::ResizeRect(const QRect &rect, int deltaLeft, int deltaTop, int deltaRight, int deltaBottom)
{
    TOxalEdgeRect r = TOxalEdgeRect::fromRect(rect);
    r.left += deltaLeft;
    r.top += deltaTop;
    r.right += deltaRight;
    r.bottom += deltaBottom;
    return r.toRect();
}

bool TOxalCalcProvider::IsRectInRect(const QRect &guest, const QRect &host)
{
    const TOxalEdgeRect g = TOxalEdgeRect::fromRect(guest);
    const TOxalEdgeRect h = TOxalEdgeRect::fromRect(host);
    return !(g.right < h.left || h.right < g.left || g.bottom < h.top || h.bottom < g.top);
}
