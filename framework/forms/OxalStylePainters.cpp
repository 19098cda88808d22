// The control painters of the flat look: edit borders, combo boxes, push
// buttons and panels, each over what the control shows of its own.
#include "OxalStyle.h"
#include "OxalStyleSubClass.h"
#include "Oxal_ColorRoutines.h"
#include "Oxal_Colors.h"
#include "Oxal_ControlColors.h"
#include "Oxal_XPCanvas.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

// At rest, an edit that had no border when taken gets a frame in its parent's colour, so none is
// seen, while one with a border gets a darker shade. Hover or focus lightens the highlight border
// colour instead, by 60 or 80.
void TControlSubClass::PaintEditBorder(QPainter &canvas, const QRect &rect)
{
    m_style->RefreshColors(canvas.device());
    const TOxalXPColors &colors = m_style->Colors();
    TColor pen;
    if (FMouseInControl || FIsFocused)
        pen = Oxal_LightenColor(colors.FFSelectBorderColor, FBorderSingle ? 60 : 80);
    else
        pen = FBorderSingle ? Oxal_DarkenColor(parentColor(), 60) : parentColor();
    Oxal_XPFrame(canvas, rect, pen);
}

// Paints from the outside in: face, a ring in the parent's colour, the border, then the drop-down
// part with its arrow. Each step draws over the one before, so the order matters.
void TControlSubClass::PaintCombo(QPainter &canvas, const QStyleOptionComboBox &option)
{
    m_style->RefreshColors(canvas.device());
    const TOxalXPColors &colors = m_style->Colors();
    const bool hot = FMouseInControl;
    const bool focused = FIsFocused || (option.state & QStyle::State_HasFocus);
    const TColor face = Oxal_FromQColor(option.palette.color(QPalette::Base));
    const TColor parent = parentColor();
    TColor arrow = (option.state & QStyle::State_Enabled) ? clBlack : clWhite;
    TColor border = Oxal_DarkenColor(parent, 60);
    TColor fill = colors.FFSelectColor;
    // Hover takes precedence over focus, and a combo with neither keeps the darkened parent
    // colour.
    if (hot) {
        border = colors.FFSelectBorderColor;
    } else if (focused) {
        border = Oxal_LightenColor(colors.FFSelectBorderColor, 60);
        fill = colors.FCheckedAreaColor;
    }
    QRect rect = option.rect;
    Oxal_XPFill(canvas, rect, face);
    Oxal_XPFrame(canvas, rect, parent);
    rect.adjust(1, 1, -1, -1);
    Oxal_XPLine(canvas, rect.left(), rect.top(), Oxal_XPRight(rect), rect.top(), parent);
    Oxal_XPFrame(canvas, rect, border);
    // The On state means the list is open. The border is already drawn by now, so the new border
    // colour reaches only the line beside the drop-down part.
    if (option.state & QStyle::State_On) {
        border = colors.FFSelectBorderColor;
        arrow = clWhite;
        fill = colors.FCheckedAreaSelectColor;
    }
    rect.adjust(1, 1, -1, -1);
    const bool rightToLeft = option.direction == Qt::RightToLeft;
    const int thumb = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Left to right with a thumb of 16, the drop-down part starts 17 pixels before the inner right
    // edge at rest, and 18 when hot or focused.
    const int grow = hot || focused;
    if (rightToLeft)
        rect.setRight(rect.left() + thumb + grow * 2);
    else
        rect.setLeft(Oxal_XPRight(rect) - thumb - 1 - grow);
    Oxal_XPFill(canvas, rect, fill);
    const int stripLeft = rightToLeft ? Oxal_XPRight(rect) - 5 : rect.left();
    // Five pixels of the fill on the text side are painted back to the face colour, and the
    // dividing line is drawn next to them.
    Oxal_XPFill(canvas, QRect(stripLeft, rect.top(), 5, rect.height()), face);
    const int lineX = rightToLeft ? stripLeft - 1 : stripLeft + 5;
    Oxal_XPLine(canvas, lineX, rect.top(), lineX, Oxal_XPBottom(rect), border);
    // The arrow is placed from the full rectangle, so it does not move when the drop-down part
    // grows.
    const int x = rightToLeft ? option.rect.left() + 5 : Oxal_XPRight(option.rect) - 10;
    canvas.save();
    canvas.setPen(Oxal_ToQColor(arrow));
    Oxal_DrawDropArrow(canvas, x, option.rect.top() + 10);
    canvas.restore();
}

// Paints the body, then a shaded edge, then the caption. Hover and a held Space change the face;
// the left button changes only which edges are shaded.
void TControlSubClass::PaintButton(QPainter &canvas, const QStyleOptionButton &option)
{
    m_style->RefreshColors(canvas.device());
    const TOxalXPColors &colors = m_style->Colors();
    const bool hot = FMouseInControl;
    TColor face = colors.FFIconBackColor;
    TColor border = FIsFocused ? Oxal_LightenColor(colors.FFSelectBorderColor, 60) : clBtnShadow;
    if (hot || FBressed) {
        face = Oxal_LightenColor(clBtnFace, 60);
        border = Oxal_LightenColor(colors.FFSelectBorderColor, 60);
    }
    const QRect rect = option.rect;
    // The parent's colour goes on first because the rounded corners leave parts of the rectangle
    // uncovered.
    Oxal_XPFill(canvas, rect, parentColor());
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setPen(Oxal_ToQColor(Oxal_LightenColor(border, 30)));
    canvas.setBrush(Oxal_ToQColor(face));
    canvas.drawRoundedRect(rect.adjusted(0, 0, -1, -1), 2, 2);
    canvas.restore();
    const bool enabled = option.state & QStyle::State_Enabled;
    if (enabled) {
        const int left = rect.left();
        const int top = rect.top();
        const int right = Oxal_XPRight(rect);
        const int bottom = Oxal_XPBottom(rect);
        const TColor shade = Oxal_DarkenColor(border, 50);
        // The left button shows as pressed only while the control is hot, but a held Space needs
        // no hover. Pressed shading lies along the left and top, otherwise along the right and
        // bottom; a disabled button gets none.
        if ((FLButtonBressed && hot) || FBressed)
            Oxal_XPPolyline(canvas, {{left, bottom - 2}, {left, top + 1}, {left + 1, top}, {right - 1, top}}, shade);
        else
            Oxal_XPPolyline(canvas, {{right - 1, top + 1}, {right - 1, bottom - 2}, {right - 2, bottom - 1},
                                     {left, bottom - 1}},
                            shade);
    }
    const QFont font = m_control->font();
    // Ampersands are removed before measuring so that mnemonic markers do not shift the caption. A
    // text 30 wide in a button of 80 starts 25 pixels in, and DrawItemText then draws from there.
    const int textWidth = QFontMetrics(font).horizontalAdvance(QString(option.text).remove(u'&'));
    QRect text = rect;
    text.setLeft(rect.left() + (rect.width() - textWidth) / 2);
    m_style->DrawItemText(m_control, option.text, 0, font,
                          Oxal_FromQColor(option.palette.color(QPalette::ButtonText)),
                          option.direction == Qt::RightToLeft, false, enabled, false, text, canvas, QString());
}

// Light and dark edges are both derived from the panel's own background, and a sunken frame swaps
// them. A line width of 0 is still drawn as 1, but a panel without a frame shape is left alone.
void TControlSubClass::PaintPanel(QPainter &canvas, const QStyleOptionFrame &option)
{
    if (option.frameShape == QFrame::NoFrame)
        return;
    m_style->RefreshColors(canvas.device());
    const TColor color = Oxal_FromQColor(m_control->palette().color(m_control->backgroundRole()));
    const TColor dark = Oxal_DarkenColor(color, 60);
    const TColor light = Oxal_LightenColor(color, 60);
    const bool lowered = option.state & QStyle::State_Sunken;
    Oxal_XPFrame3D(canvas, option.rect, lowered ? dark : light, lowered ? light : dark, qMax(1, option.lineWidth));
}
