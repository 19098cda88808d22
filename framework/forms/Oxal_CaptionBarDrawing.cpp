/*
 * Lays the buttons out from right to left and paints them over the frame. placeButtons() turns the
 * frame's metrics into one rectangle per button, and those same rectangles serve the painting here
 * and the hit tests of the mouse code. For each button with a place, paintButtons() calls
 * drawButton(), which chooses a glyph and mostly draws a face first; drawFace() hands back the
 * area left for the content, already shifted when the button is pushed. Owner-drawn buttons skip
 * the face and leave everything to their handler.
 */
#include "Oxal_CaptionBarButtons.h"

#include "Oxal_CaptionMetrics.h"

#include <QFontMetrics>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

// Placing and drawing the caption bar's buttons: from the right, left of the
// frame's system buttons, each a face with its caption, picture or glyph.

namespace {

// The default answers for the glyphs without a case of their own; drawButton() has by then dealt
// with captions, owner drawing and the roll and stay glyphs.
QStyle::StandardPixmap captionDrawingSystemPixmap(TmxButtonGlyph glyph)
{
    switch (glyph) {
    case bgClose: return QStyle::SP_TitleBarCloseButton;
    case bgHelp: return QStyle::SP_TitleBarContextHelpButton;
    case bgMaximize: return QStyle::SP_TitleBarMaxButton;
    case bgMinimize: return QStyle::SP_TitleBarMinButton;
    default: return QStyle::SP_TitleBarNormalButton;
    }
}

// The roll-up and stay-on-top glyphs: an arrow under a bar (up or down) and a
// pin standing (kept on top) or lying (free), drawn in the button's text colour.
void captionDrawingBehaviourGlyph(QPainter &painter, TmxButtonGlyph glyph, QRect area, const QColor &colour)
{
    // Two pixels less than the shorter side, at least 5, and made odd by the last bit so that the
    // glyph has a middle pixel: a side of 11 gives 9, a side of 12 gives 10 and then 11.
    const int size = std::max(5, std::min(area.width(), area.height()) - 2) | 1;
    const QRectF box(area.center().x() - size / 2, area.center().y() - size / 2, size, size);
    // Pen, brush and render hint are put back at the end, since the same painter goes on to the
    // next button.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(colour);
    painter.setBrush(colour);
    QPainterPath arrow;
    switch (glyph) {
    case bgRollUp:
        painter.drawLine(box.topLeft(), box.topRight());
        arrow.moveTo(box.left(), box.bottom());
        arrow.lineTo(box.right(), box.bottom());
        arrow.lineTo(box.center().x(), box.top() + 2);
        painter.drawPath(arrow);
        break;
    case bgRollDown:
        painter.drawLine(box.topLeft(), box.topRight());
        arrow.moveTo(box.left(), box.top() + 2);
        arrow.lineTo(box.right(), box.top() + 2);
        arrow.lineTo(box.center().x(), box.bottom());
        painter.drawPath(arrow);
        break;
    case bgStayOn:
        painter.drawEllipse(QRectF(box.center().x() - size / 4.0, box.top(), size / 2.0, size / 2.0));
        painter.drawLine(QPointF(box.center().x(), box.center().y()), QPointF(box.center().x(), box.bottom()));
        painter.drawLine(QPointF(box.left() + 1, box.center().y()), QPointF(box.right() - 1, box.center().y()));
        break;
    // Reached for bgStayOff: the pin's head lies at the left, its stem runs to the right and the
    // bar stands upright.
    default:
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(box.left(), box.center().y() - size / 4.0, size / 2.0, size / 2.0));
        painter.drawLine(QPointF(box.center().x(), box.center().y()), QPointF(box.right(), box.center().y()));
        painter.drawLine(QPointF(box.center().x(), box.top() + 1), QPointF(box.center().x(), box.bottom() - 1));
        break;
    }
    painter.restore();
}

} // namespace

// Buttons stand from the right; a button that would reach into the caption
// text is not drawn and ends the pass, so that the text stays readable.
void TOxalCaptionBarButtons::placeButtons()
{
    const TOxalCaptionMetrics metrics = Oxal_CaptionMetricsOf(m_frame, OnMdiChild());
    m_defaultWidth = metrics.DefaultWidth;
    m_defaultHeight = metrics.DefaultHeight;
    // The distance from RightEdge already used up. With RightEdge 300 and two buttons 18 wide with
    // separator 2, the first gets left = 300 - 18 - 2 = 280 and offset becomes 20; the second gets
    // 300 - 18 - 22 = 260.
    int offset = 0;
    bool stopped = false;
    for (int i = 0; i < m_buttons.Count(); ++i) {
        TmxCaptionButton &button = *m_buttons.GetButton(i);
        // Cleared before any test, so a hidden or dropped button keeps no old rectangle: it is
        // neither painted nor hit by the mouse. For the same reason the loop runs on after the
        // pass has stopped.
        button.m_buttonRect = QRect();
        if (!button.m_visible || stopped)
            continue;
        // A width of 0 stands for the default width.
        const int width = button.m_width != 0 ? button.m_width : m_defaultWidth;
        offset += button.m_separator;
        const int left = metrics.RightEdge - width - offset;
        if (left < metrics.CaptionLimit) {
            stopped = true;
            continue;
        }
        button.m_buttonRect = QRect(left, metrics.Top, width, m_defaultHeight);
        offset += width;
        m_lastLeft = left;
    }
}

void TOxalCaptionBarButtons::paintButtons(QPainter &painter)
{
    // Placed afresh on each paint, so what is drawn and what the mouse hits agree with the frame's
    // present size.
    placeButtons();
    for (int i = 0; i < m_buttons.Count(); ++i) {
        TmxCaptionButton &button = *m_buttons.GetButton(i);
        if (!button.m_buttonRect.isEmpty())
            drawButton(painter, button);
    }
}

static TmxButtonGlyph captionDrawingGlyphOf(const TmxCaptionButton &button)
{
    // The glyph shows what the next click does, not the present state: a rolled-up window gets
    // bgRollDown, and a window kept on top gets bgStayOff.
    if (button.ButtonType() == TmxCaptionButton::btRoller)
        return button.RolledUp() ? bgRollDown : bgRollUp;
    if (button.ButtonType() == TmxCaptionButton::btStayOnTop)
        return button.StayOnTop() ? bgStayOff : bgStayOn;
    return button.ButtonGlyph();
}

void TOxalCaptionBarButtons::drawButton(QPainter &painter, TmxCaptionButton &button)
{
    const TmxButtonGlyph glyph = captionDrawingGlyphOf(button);
    const QRect rect = button.m_buttonRect;
    QRect textRect;
    switch (glyph) {
    case bgCaption:
        drawFace(painter, button, textRect);
        drawCaptionGlyph(painter, button, textRect);
        break;
    case bgOwnerDraw:
        // Without a handler the button's area stays as the frame painted it. The state bits add
        // up, so a button held with the pointer over it gets odSelected and odFocused together;
        // being down in a group is not passed on.
        if (button.m_onDrawButton) {
            TOwnerDrawState state = 0;
            if (button.m_pressed)
                state |= odSelected;
            if (!button.m_enabled)
                state |= odDisabled;
            if (button.m_focused)
                state |= odFocused;
            button.m_onDrawButton(this, painter, rect, state);
        }
        break;
    case bgRollUp:
    case bgRollDown:
    case bgStayOn:
    case bgStayOff:
        drawFace(painter, button, textRect);
        // Starting from textRect rather than the button's rectangle makes the glyph move with a
        // pushed face.
        captionDrawingBehaviourGlyph(painter, glyph, textRect.adjusted(2, 2, -2, -2),
                                     m_frame->palette().color(button.m_enabled ? QPalette::Active : QPalette::Disabled,
                                                              QPalette::ButtonText));
        break;
    default: {
        drawFace(painter, button, textRect);
        const QIcon icon = m_frame->style()->standardIcon(captionDrawingSystemPixmap(glyph), nullptr, m_frame);
        icon.paint(&painter, textRect, Qt::AlignCenter, button.m_enabled ? QIcon::Normal : QIcon::Disabled);
        break;
    }
    }
}

// The face pushed while pressed over it or down, hot under the pointer.
void TOxalCaptionBarButtons::drawFace(QPainter &painter, const TmxCaptionButton &button, QRect &textRect) const
{
    const QRect rect = button.m_buttonRect;
    // Dragging a held press off the button clears m_focused, so the face rises again; a button
    // that is down stays pushed wherever the pointer is.
    const bool pushed = (button.m_pressed && button.m_focused) || button.m_down;
    painter.fillRect(rect, m_frame->palette().color(QPalette::Button));
    QStyleOptionButton face;
    face.initFrom(m_frame);
    face.rect = rect;
    // initFrom() took over the frame's own state; replacing it whole keeps the frame's focus or
    // hover from showing on the button.
    face.state = QStyle::State_Raised;
    face.state.setFlag(QStyle::State_Enabled, button.m_enabled);
    if (pushed)
        face.state = (face.state & ~QStyle::State_Raised) | QStyle::State_Sunken | QStyle::State_On;
    if (button.m_focused && !pushed)
        face.state |= QStyle::State_MouseOver;
    m_frame->style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &face, &painter, m_frame);
    // A pushed face moves the content's left and top edges in by one more pixel: an 18 by 16
    // button leaves 16 by 16 when raised and 15 by 15 when pushed.
    textRect = pushed ? rect.adjusted(2, 1, -1, 0) : rect.adjusted(1, 0, -1, 0);
}

// A picture stretched beside one line of caption; engraved when disabled.
void TOxalCaptionBarButtons::drawCaptionGlyph(QPainter &painter, const TmxCaptionButton &button, QRect textRect) const
{
    const int width = button.m_width != 0 ? button.m_width : m_defaultWidth;
    const QString caption = QFontMetrics(button.m_font).elidedText(button.m_caption, Qt::ElideRight, textRect.width());
    painter.setFont(button.m_font);
    // The caption is centred in the whole of textRect and drawn after the picture, so it lies on
    // top where they meet. The picture takes 5 pixels less than the button each way: 13 by 11 in
    // an 18 by 16 button.
    const auto drawAt = [&](QPoint shift, const QColor &colour) {
        if (!button.m_bitmap.isNull())
            painter.drawPixmap(QRect(textRect.left() + 1 + shift.x(), textRect.top() + 2 + shift.y(), width - 5, m_defaultHeight - 5),
                               button.m_bitmap);
        painter.setPen(colour);
        painter.drawText(textRect.translated(shift), Qt::AlignCenter | Qt::TextSingleLine, caption);
    };
    if (button.m_enabled) {
        drawAt(QPoint(), m_frame->palette().color(QPalette::ButtonText));
        return;
    }
    // The light copy, one pixel right and down, must come first so that the dark caption covers it
    // and leaves just an edge showing. The picture is drawn once, with the light copy.
    drawAt(QPoint(1, 1), m_frame->palette().color(QPalette::Light));
    painter.setPen(m_frame->palette().color(QPalette::Dark));
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, caption);
}
