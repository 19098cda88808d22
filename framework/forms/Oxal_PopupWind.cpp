/*
 * Slides a small notice out of the task bar, holds it open and slides it back, painting it by
 * hand. Popup takes a place in a list shared by all notices and starts the slide timer; slideTick
 * then moves the window through placeAt until openFully shows it whole and starts the delay timer.
 * Close, or closeDelayTick once the delay is over, turns the slide round, and closeNow gives the
 * place back. Painting, link hit tests and text measuring rely on the same font, wrapping and text
 * area, so they must be changed together.
 */
#include "Oxal_PopupWind.h"

#include "Oxal_ColorMix.h"
#include "Oxal_ControlColors.h"
#include "Oxal_HTMLDraw.h"
#include "Oxal_Margins.h"
#include "Oxal_TaskBar.h"

#include <QApplication>
#include <QCursor>
#include <QLinearGradient>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace {

// Pixels per tick of the slide timer: a notice 116 high takes 23 steps up to 115, and the 24th
// tick, reaching for 120, opens it at its exact height.
constexpr int popupSlideStep = 5;

// Every notice sliding or open, by its place plus its height.
QList<int> &popupStackTops()
{
    static QList<int> tops;
    return tops;
}

QColor popupColor(TOxalColor color)
{
    return Oxal_ToQColor(color);
}

// Each channel darker by the amount, not below 0.
TOxalColor popupDarker(TOxalColor color, int amount)
{
    // With an amount of 53, a channel of 240 becomes 187 and one of 30 stops at 0.
    const TOxalRGB rgb = Oxal_SplitColor(color);
    return Oxal_JoinColor(qMax(0, rgb.red - amount), qMax(0, rgb.green - amount), qMax(0, rgb.blue - amount));
}

} // namespace

// The window flags and WA_ShowWithoutActivating keep the notice from taking the keyboard focus
// from the window in use. The header font is copied from the widget's font here, so a later
// setFont changes the text but not the caption.
TOxalPopupWind::TOxalPopupWind(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      TextMargins(new TOxalMargins(this)),
      m_headerFont(font())
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);
    resize(300, 116);
    m_realHeight = height();
    m_slideTimer.setInterval(1);
    m_closeDelayTimer.setInterval(m_closeDelay);
    connect(&m_slideTimer, &QTimer::timeout, this, &TOxalPopupWind::slideTick);
    connect(&m_closeDelayTimer, &QTimer::timeout, this, &TOxalPopupWind::closeDelayTick);
    connect(TextMargins, &TOxalMargins::OnChange, this, qOverload<>(&QWidget::update));
}

// A notice freed while it slides or stays open gives its place back.
TOxalPopupWind::~TOxalPopupWind()
{
    if (m_inProgress)
        popupStackTops().removeOne(m_indent + m_fixedHeight);
}

void TOxalPopupWind::SetCaption(const QString &value)
{
    m_caption = value;
    update();
}

// A new text is only repainted at the present height; the notice grows to fit it at the next Popup
// that does not interrupt a slide.
void TOxalPopupWind::SetText(const QString &value)
{
    m_text = value;
    update();
}

void TOxalPopupWind::SetButtonText(const QString &value)
{
    m_buttonText = value;
    update();
}

void TOxalPopupWind::SetHeaderFont(const QFont &value)
{
    m_headerFont = value;
    update();
}

void TOxalPopupWind::SetOptions(TOxalPopupOptions value)
{
    m_options = value;
    update();
}

void TOxalPopupWind::SetWordWrap(bool value)
{
    m_wordWrap = value;
    update();
}

void TOxalPopupWind::SetHeaderSize(int value)
{
    m_headerSize = value;
    update();
}

void TOxalPopupWind::SetCloseDelay(int value)
{
    m_closeDelay = value;
    if (value >= 0)
        m_closeDelayTimer.setInterval(value);
}

void TOxalPopupWind::SetForegroundColor(TOxalColor value)
{
    m_foregroundColor = value;
    update();
}

QList<int> TOxalPopupWind::StackTops()
{
    return popupStackTops();
}

void TOxalPopupWind::Popup()
{
    hide();
    // While a slide runs, height() is only the part shown so far, so the full height comes back
    // from m_realHeight. Otherwise height() is the full height already and may grow for the text.
    if (m_slideTimer.isActive()) {
        resize(width(), m_realHeight);
        m_direction = adNone;
    } else {
        growToFitText();
        m_realHeight = height();
    }
    m_fullyOpen = false;
    m_slideTimer.stop();
    m_fixedHeight = height();
    // A notice already in progress keeps its place. A new one goes above the highest top: two
    // notices 116 high get indents 0 and 116, tops 116 and 232. When the first closes, 232
    // remains, so a third starts at 232 and the gap is not filled.
    if (!m_inProgress) {
        const QList<int> &tops = popupStackTops();
        m_indent = tops.isEmpty() ? 0 : *std::max_element(tops.cbegin(), tops.cend());
        popupStackTops().append(m_indent + m_fixedHeight);
    }
    m_inProgress = true;
    m_height = 0;
    m_direction = adUp;
    m_slideTimer.start();
}

// The slide back starts from the height reached, so Close also turns round a slide still going up.
// A notice that never popped up has height 0 and goes to closeNow at the first tick.
void TOxalPopupWind::Close()
{
    m_closeDelayTimer.stop();
    m_direction = adDown;
    m_slideTimer.start();
}

// Grows upward out of a bar at the bottom, downward under a bar at the top.
void TOxalPopupWind::placeAt(int newHeight)
{
    // Stored even at 0 or below, because slideTick ends the slide by it: from 116 the steps run
    // down to 1, then -4 hides the window, and the next tick calls closeNow.
    m_height = newHeight;
    if (newHeight <= 0) {
        hide();
        return;
    }
    const QRect area = screen()->geometry();
    const TOxalTaskBar bar = Oxal_TaskBar(screen());
    const int x = PopupLocation == plLeft ? 16 : area.width() - width() - 16;
    const int y = bar.edge == tbeTop ? bar.rect.bottom() + 1 + m_indent : bar.rect.top() - newHeight - m_indent;
    setGeometry(x, y, width(), newHeight);
    show();
}

void TOxalPopupWind::openFully()
{
    const QRect area = screen()->geometry();
    const TOxalTaskBar bar = Oxal_TaskBar(screen());
    const bool sideways = bar.edge == tbeLeft || bar.edge == tbeRight;
    const int thickness = sideways ? bar.rect.width() : bar.rect.height();
    const int x = PopupLocation == plLeft ? 16 : area.width() - width() - 16;
    // On a screen 1080 high with a bottom bar 40 thick, a notice 116 high at indent 0 stands at
    // 924.
    const int y = bar.edge == tbeTop ? bar.rect.bottom() + 1 + m_indent
                                     : area.height() - thickness - m_realHeight - m_indent;
    m_height = m_realHeight;
    setGeometry(x, y, width(), m_realHeight);
    show();
    raise();
    m_slideTimer.stop();
    if (m_closeDelay != -1)
        m_closeDelayTimer.start(m_closeDelay);
    // Set before OnPopup, so that a handler already sees the notice as fully open.
    m_fullyOpen = true;
    Q_EMIT OnPopup();
    playSound();
}

void TOxalPopupWind::slideTick()
{
    if (m_direction == adUp) {
        const int newHeight = m_height + popupSlideStep;
        if (newHeight >= m_realHeight)
            openFully();
        else
            placeAt(newHeight);
    } else if (m_direction == adDown) {
        if (m_height <= 0)
            closeNow();
        else
            placeAt(m_height - popupSlideStep);
    }
}

// The pointer resting on the notice keeps it open for another delay.
void TOxalPopupWind::closeDelayTick()
{
    // The timer repeats, so returning here leaves it running and the pointer is looked at again
    // one delay later.
    if (frameGeometry().contains(QCursor::pos()))
        return;
    m_closeDelayTimer.stop();
    m_fullyOpen = false;
    m_direction = adDown;
    m_slideTimer.start();
}

void TOxalPopupWind::closeNow()
{
    m_direction = adNone;
    m_slideTimer.stop();
    m_closeDelayTimer.stop();
    hide();
    // The next Popup reads the full height from height(), so the last few pixels of the slide must
    // not remain as the size.
    resize(width(), m_realHeight);
    // Only a notice that took a place gives one back: another may hold an equal top.
    if (m_inProgress)
        popupStackTops().removeOne(m_indent + m_fixedHeight);
    m_inProgress = false;
    m_fullyOpen = false;
    // The place is given back and the state cleared by now, so a handler sees a closed notice. The
    // freeing below goes through deleteLater because this call may come from the notice's own
    // timer or mouse event.
    Q_EMIT OnClosing();
    if (!isSignalConnected(QMetaMethod::fromSignal(&TOxalPopupWind::OnClose)))
        deleteLater();
}

// The toolkit plays one sound for every kind of icon.
void TOxalPopupWind::playSound() const
{
    if (PopupSound != msNone)
        QApplication::beep();
}

QRect TOxalPopupWind::CloseButtonRect() const
{
    // A picture of 16 by 16 on a notice 300 wide with a header of 22 lies at (277, 5). Without a
    // picture the rectangle is empty and contains no point.
    const QSize picture = ClosePicture.size();
    return QRect(QPoint(width() - picture.width() - 7, m_headerSize / 2 - picture.height() / 2 + 2), picture);
}

// Measured from m_fixedHeight, the full height: at 300 by 116, a text 60 wide and 14 high lies
// from (236, 98) to (300, 112).
QRect TOxalPopupWind::OptionsLinkRect() const
{
    const QFontMetrics metrics(font());
    const int bottom = m_fixedHeight - 4;
    const int right = width();
    return QRect(QPoint(right - metrics.horizontalAdvance(m_buttonText) - 4, bottom - metrics.height()),
                 QPoint(right, bottom));
}

// Uses m_fixedHeight and not height(), so the text keeps its place while the window is only partly
// out. At 300 by 116, with a header of 22 and no margins, it runs from (2, 24) to (298, 114).
QRect TOxalPopupWind::textRect() const
{
    return QRect(QPoint(TextMargins->Left() + 2, m_headerSize + TextMargins->Top() + 2),
                 QPoint(width() - TextMargins->Right() - 2, m_fixedHeight - TextMargins->Bottom() - 2));
}

// The height the text takes when laid out across the text area's width.
int TOxalPopupWind::textHeightAtWidth() const
{
    // Only the left edge and the width count here: growToFitText runs before Popup has set
    // m_fixedHeight, so the height of this area does not yet hold.
    const QRect area = textRect();
    const QRect unbounded(area.left(), 0, area.width(), 100000);
    if (!(m_options & aoHtmlText)) {
        const int flags = m_wordWrap ? int(Qt::TextWordWrap) : 0;
        return QFontMetrics(font()).boundingRect(unbounded, flags, m_text).height();
    }
    QPixmap scratch(1, 1);
    QPainter painter(&scratch);
    painter.setFont(font());
    TOxalHTMLDrawParams params;
    params.measureOnly = true;
    params.wordWrap = m_wordWrap;
    TOxalHTMLDrawResult result;
    OxalHTMLDraw(painter, m_text, unbounded, params, result);
    return result.height;
}

// A text longer than the height the caller chose grows the notice, so that
// its last lines and links are not cut off at the bottom edge.
void TOxalPopupWind::growToFitText()
{
    // The 4 is the two insets of 2 in textRect. With a header of 22 and no margins, a text 130
    // high needs 156, so a notice of 116 grows; a text 60 high needs 86 and changes nothing.
    int needed = m_headerSize + TextMargins->Top() + TextMargins->Bottom() + 4 + textHeightAtWidth();
    if (m_options & aoOptionsLink)
        needed += QFontMetrics(font()).height();
    if (needed > height())
        resize(width(), needed);
}

QString TOxalPopupWind::anchorAt(QPoint point) const
{
    // The HTML is drawn again on a throwaway pixmap, with the font, wrapping and area of
    // paintText, to find the link under the point. The pixmap is at least 1 by 1 because a painter
    // cannot work on a null one.
    QPixmap scratch(size().expandedTo(QSize(1, 1)));
    QPainter painter(&scratch);
    painter.setFont(font());
    TOxalHTMLDrawParams params;
    params.point = point;
    params.hitTest = true;
    params.wordWrap = m_wordWrap;
    TOxalHTMLDrawResult result;
    return OxalHTMLDraw(painter, m_text, textRect(), params, result) ? result.anchor : QString();
}

void TOxalPopupWind::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (m_options & aoHtmlText)
        setCursor(anchorAt(at).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    if (m_options & aoCloseButton) {
        const bool hot = CloseButtonRect().contains(at);
        if (hot != m_closeHot) {
            m_closeHot = hot;
            update(CloseButtonRect());
        }
    }
    QWidget::mouseMoveEvent(event);
}

void TOxalPopupWind::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (m_options & aoHtmlText) {
        const QString href = anchorAt(at);
        if (!href.isEmpty())
            Q_EMIT OnLinkClick(this, href);
    }
    if ((m_options & aoOptionsLink) && OptionsLinkRect().contains(at))
        Q_EMIT OnOptionsClick();
    // Comes last and returns at once, as closeNow has hidden the notice and may have set it to be
    // freed.
    if ((m_options & aoCloseButton) && CloseButtonRect().contains(at)) {
        Q_EMIT OnCloseClick();
        closeNow();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void TOxalPopupWind::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The body fills the whole window, so it must come first. The options link comes after
    // paintText, which replaces the header font with the one OptionsLinkRect measures by.
    paintBody(painter);
    paintHeader(painter);
    paintFrames(painter);
    paintText(painter);
    if (m_options & aoOptionsLink) {
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawText(OptionsLinkRect(), Qt::AlignRight | Qt::AlignVCenter, m_buttonText);
    }
    if ((m_options & aoCloseButton) && !ClosePicture.isNull())
        painter.drawPixmap(CloseButtonRect().topLeft(), ClosePicture);
}

// Follows rect(), the present size, so the frames close round the visible part during a slide. The
// second pen draws last and takes the two corners both pens share.
void TOxalPopupWind::paintFrames(QPainter &painter) const
{
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    auto frame = [&painter](const QRect &r, QColor topLeft, QColor bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    frame(outer, QColor(166, 180, 207), QColor(69, 86, 144));
    frame(inner, Qt::white, QColor(207, 222, 244));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(popupColor(popupDarker(m_foregroundColor, 53)));
    painter.drawRect(inner.adjusted(1, 1, -1, -1));
}

void TOxalPopupWind::paintHeader(QPainter &painter) const
{
    const QRect header(QPoint(2, 2), QPoint(width() - 2, m_headerSize + 2));
    // btCustom matches neither branch and leaves the window colour that paintBody laid down.
    if (BackgroundStyle == btAuto) {
        QLinearGradient gradient(header.topLeft(), header.bottomLeft());
        gradient.setColorAt(0, popupColor(m_foregroundColor));
        gradient.setColorAt(1, Qt::white);
        painter.fillRect(header, gradient);
    } else if (BackgroundStyle == btSolid) {
        painter.fillRect(header, palette().color(QPalette::Window));
    }
    painter.setPen(popupColor(m_foregroundColor));
    painter.drawLine(header.left(), header.bottom(), header.right(), header.bottom());
    painter.setPen(Qt::white);
    painter.drawLine(header.left(), header.bottom() + 1, header.right(), header.bottom() + 1);
    if (!SmallPicture.isNull())
        painter.drawPixmap(5, header.top() + m_headerSize / 2 - 9, SmallPicture);
    painter.setFont(m_headerFont);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(QPoint(30, header.top()), header.bottomRight()), Qt::AlignVCenter | Qt::TextSingleLine,
                     m_caption);
}

// The body shades from the control's colour at its middle toward the
// foreground colour at its edges.
void TOxalPopupWind::paintBody(QPainter &painter) const
{
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const int span = m_fixedHeight - m_headerSize;
    if (BackgroundStyle == btAuto && span > 0) {
        const TOxalColor base = Oxal_ResolveMixColor(Oxal_FromQColor(palette().color(QPalette::Window)));
        for (int y = m_headerSize + 2; y < m_fixedHeight - 2; ++y) {
            // For a height of 116 and a header of 22 the span is 94: the weight is about 0.24 at y
            // = 24, 0 at y = 69, and never above 0.25. The check on span keeps the division from
            // meeting 0.
            const double weight = std::abs(span / 2.0 - (y - m_headerSize)) / span * 0.5;
            painter.setPen(popupColor(Oxal_MixColorsRatio(base, m_foregroundColor, weight)));
            painter.drawLine(2, y, width() - 3, y);
        }
    }
    if (LargePicture.isNull())
        return;
    // The text does not give way to the picture; the caller makes room for it through TextMargins.
    const QRect text = textRect();
    QPoint at(10, m_headerSize + (span - LargePicture.height()) / 2);
    if (GlyphPosition == gpLeftTop)
        at.setY(text.top());
    else if (GlyphPosition == gpTop)
        at = QPoint((width() - LargePicture.width()) / 2, m_headerSize + 5);
    painter.drawPixmap(at, LargePicture);
}

void TOxalPopupWind::paintText(QPainter &painter) const
{
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // VerticalAlignment and TextAlignment are read only for plain text, further down; HTML text
    // takes neither.
    if (m_options & aoHtmlText) {
        TOxalHTMLDrawParams params;
        params.wordWrap = m_wordWrap;
        TOxalHTMLDrawResult result;
        OxalHTMLDraw(painter, m_text, textRect(), params, result);
        return;
    }
    const Qt::Alignment vertical = VerticalAlignment == taAlignTop      ? Qt::AlignTop
                                   : VerticalAlignment == taAlignBottom ? Qt::AlignBottom
                                                                        : Qt::AlignVCenter;
    int flags = int(TextAlignment | vertical);
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    painter.drawText(textRect(), flags, m_text);
}
