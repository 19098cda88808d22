/*
 * Draws the formatting pictures in code and puts them into a shared image list. Three glyph
 * makers, for letters, text lines and coloured bars, hand a drawing lambda to drawGlyph, which
 * supplies the canvas. The filling routine calls them in a fixed sequence, and the position of
 * each call becomes the picture's index.
 */
#include "Oxal_FormattedEditImages.h"

#include "Oxal_ImageList.h"

#include <QPainter>
#include <QPixmap>

#include <functional>

namespace {

constexpr int GlyphSize = 16;

// The callback runs before this returns, so the callers' lambdas may capture their arguments by
// reference. Pixels they leave untouched stay transparent.
QPixmap drawGlyph(const std::function<void(QPainter &)> &draw)
{
    QPixmap pixmap(GlyphSize, GlyphSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x20, 0x20, 0x20), 1));
    draw(painter);
    return pixmap;
}

QPixmap letterGlyph(const QString &letter, bool bold, bool italic, bool underline)
{
    return drawGlyph([&](QPainter &painter) {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPixelSize(13);
        font.setBold(bold);
        font.setItalic(italic);
        font.setUnderline(underline);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, GlyphSize, GlyphSize), Qt::AlignCenter, letter);
    });
}

// Four lines of text set as the alignment sets them; `indent` shifts all
// but the first, and an arrow shows the direction of an indent step.
QPixmap linesGlyph(Qt::Alignment alignment, int arrow = 0)
{
    return drawGlyph([=](QPainter &painter) {
        const int widths[] = {14, 10, 14, 8};
        for (int i = 0; i < 4; ++i) {
            // With an arrow all four lines are 14 - 5 = 9 long and run from x 6 to 14, which
            // leaves room for the arrow on their left. Without one, a centred line of 10 starts at
            // (16 - 10) / 2 = 3 and a right-aligned one at 15 - 10 = 5, ending at x 14.
            const int width = alignment == Qt::AlignJustify || arrow ? 14 - (arrow ? 5 : 0) : widths[i];
            int left = 1;
            if (arrow)
                left = 6;
            else if (alignment == Qt::AlignRight)
                left = 15 - width;
            else if (alignment == Qt::AlignHCenter)
                left = (16 - width) / 2;
            painter.drawLine(left, 3 + 3 * i, left + width - 1, 3 + 3 * i);
        }
        if (arrow) {
            // A positive arrow points right, from x 1 to 4, and a negative one left; the head's
            // strokes end one pixel from the tail.
            const int tip = arrow > 0 ? 4 : 1;
            const int tail = arrow > 0 ? 1 : 4;
            painter.drawLine(tail, 7, tip, 7);
            painter.drawLine(tip, 7, tail + (arrow > 0 ? 1 : -1), 5);
            painter.drawLine(tip, 7, tail + (arrow > 0 ? 1 : -1), 9);
        }
    });
}

QPixmap colourGlyph(const QString &letter, const QColor &bar, const QColor &back)
{
    return drawGlyph([&](QPainter &painter) {
        // An invalid back colour leaves the area behind the letter transparent.
        if (back.isValid())
            painter.fillRect(QRect(1, 1, 14, 11), back);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(10);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, GlyphSize, 12), Qt::AlignCenter, letter);
        painter.fillRect(QRect(1, 13, 14, 3), bar);
    });
}

} // namespace

void Oxal_FillFormattedEditImages(TOxalImageList &images)
{
    // The list must start empty for the first picture to get index 0; moving a line below shifts
    // the pictures that tool bars find by number.
    images.Clear();
    images.Add(letterGlyph(QStringLiteral("B"), true, false, false));
    images.Add(letterGlyph(QStringLiteral("I"), false, true, false));
    images.Add(letterGlyph(QStringLiteral("U"), false, false, true));
    images.Add(linesGlyph(Qt::AlignHCenter));
    images.Add(linesGlyph(Qt::AlignJustify));
    images.Add(linesGlyph(Qt::AlignLeft));
    images.Add(linesGlyph(Qt::AlignRight));
    images.Add(linesGlyph(Qt::AlignLeft, 1));
    images.Add(linesGlyph(Qt::AlignLeft, -1));
    images.Add(letterGlyph(QStringLiteral("F"), true, false, false));
    images.Add(colourGlyph(QStringLiteral("¶"), QColor(0xFF, 0xE0, 0x80), QColor(0xFF, 0xF0, 0xC0)));
    images.Add(colourGlyph(QStringLiteral("ab"), Qt::yellow, QColor()));
    images.Add(colourGlyph(QStringLiteral("A"), Qt::red, QColor()));
}
