/*
 * Translates the framework's text flags into Qt's, shortens text that must end in an ellipsis, and
 * draws with the painter's settings put back afterwards. Font and pen come from the caller.
 */
#include "Oxal_TextDrawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QString>

namespace {

int qtAlignment(const TOxalTextFlags &flags)
{
    int result = Qt::AlignLeft;
    if (flags.alignment == taRightJustify)
        result = Qt::AlignRight;
    else if (flags.alignment == taCenter)
        result = Qt::AlignHCenter;
    if (flags.verticalAlignment == taAlignBottom)
        result |= Qt::AlignBottom;
    else if (flags.verticalAlignment == taVerticalCenter)
        result |= Qt::AlignVCenter;
    else
        result |= Qt::AlignTop;
    return result;
}

QString fittedText(const QPainter &canvas, const QRect &rect, const QString &text, TOxalTextLayout layout)
{
    // One-line and wrapped text pass through whole; only the ellipsis layouts are cut to the
    // rectangle's width.
    if (layout != tlEndEllipsis && layout != tlPathEllipsis)
        return text;
    const Qt::TextElideMode mode = layout == tlEndEllipsis ? Qt::ElideRight : Qt::ElideMiddle;
    return canvas.fontMetrics().elidedText(text, mode, rect.width());
}

} // namespace

void Oxal_DrawTextFlags(QPainter &canvas, const QRect &rect, const QString &text, const TOxalTextFlags &flags)
{
    int qtFlags = qtAlignment(flags);
    qtFlags |= flags.layout == tlWordWrap ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine);
    // Without this flag Qt draws "&" as an ordinary character.
    if (flags.showPrefix)
        qtFlags |= Qt::TextShowMnemonic;
    // Just the two settings changed below are kept and put back, so the caller's pen and font are
    // never touched.
    const Qt::BGMode oldMode = canvas.backgroundMode();
    const Qt::LayoutDirection oldDirection = canvas.layoutDirection();
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.setLayoutDirection(flags.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    canvas.drawText(rect, qtFlags, fittedText(canvas, rect, text, flags.layout));
    canvas.setLayoutDirection(oldDirection);
    canvas.setBackgroundMode(oldMode);
}

void Oxal_DrawFocusRect(QPainter &canvas, const QRect &rect)
{
    canvas.save();
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // A one-pixel outline covers one column and row more than the rectangle's size, hence the
    // reduction.
    canvas.drawRect(rect.adjusted(0, 0, -1, -1));
    canvas.restore();
}
