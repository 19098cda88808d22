/*
 * Paints the four small button images in code on a transparent 12 by 12 ground. Each accessor
 * keeps its pixmap in a function-local static, so the drawing runs on the first call and later
 * calls return a reference to the same object. QPixmap needs the application object, so no
 * accessor may be called before that exists, for instance from a global's initialiser.
 */
#include "Oxal_DateGlyphs.h"

#include "Oxal_ColorRoutines.h"

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace {

constexpr int GlyphSize = 12;

QPixmap drawnGlyph(const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap(GlyphSize, GlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    draw(painter);
    return pixmap;
}

} // namespace

const QPixmap &Oxal_ClearDateGlyph()
{
    static const QPixmap glyph = drawnGlyph([](QPainter &painter) {
        painter.setPen(QPen(QColor(0x80, 0, 0), 2));
        painter.drawLine(3, 3, 9, 9);
        painter.drawLine(9, 3, 3, 9);
    });
    return glyph;
}

const QPixmap &Oxal_CalendarGlyph()
{
    static const QPixmap glyph = drawnGlyph([](QPainter &painter) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        painter.drawRect(1, 2, 10, 9);
        painter.fillRect(2, 3, 9, 2, QColor(0x80, 0, 0));
        // x takes 3, 6 and 9, y takes 6 and 9: six day dots below the red header band.
        for (int x = 3; x <= 9; x += 3)
            for (int y = 6; y <= 9; y += 3)
                painter.drawPoint(x, y);
    });
    return glyph;
}

const QPixmap &Oxal_DropDownGlyph()
{
    static const QPixmap glyph = drawnGlyph([](QPainter &painter) {
        painter.setPen(Qt::black);
        Oxal_DrawDropArrow(painter, 4, 5);
    });
    return glyph;
}

const QPixmap &Oxal_ValidateDateGlyph()
{
    static const QPixmap glyph = drawnGlyph([](QPainter &painter) {
        painter.setPen(QPen(QColor(0, 0x80, 0), 2));
        painter.drawLine(2, 6, 5, 9);
        painter.drawLine(5, 9, 10, 3);
    });
    return glyph;
}
