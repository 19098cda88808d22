/*
 * Measures and paints a glyph beside an HTML caption, and turns mouse, keyboard and shortcut
 * events into calls of the subclass's hooks. Sizing, painting and link hit tests all lay the
 * caption out with OxalHTMLDraw and the same indent, m_captionGap plus glyphWidth. The event
 * handlers leave their results in m_down, m_hot and m_focused and request a repaint, and
 * paintEvent turns these into the look. m_mouseDown ties a release to the press before it.
 */
#include "Oxal_HTMLGlyphButton.h"

#include "Oxal_HTMLDraw.h"
#include "Oxal_ImageList.h"
#include "Oxal_LinkOpener.h"
#include "Oxal_PictureContainer.h"
#include "Oxal_PixelShapes.h"
#include "Oxal_TextDrawing.h"

#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>
#include <QSize>

#include <algorithm>

namespace {

// The glyph has to fit in this width, because a state change may repaint the strip alone.
constexpr int kGlyphStripWidth = 20;
constexpr int kGlyphHeight = 20;
constexpr int kCaptionTop = 4;
constexpr quint32 kVersionNumber = 0x01040001;

// The letter after a single "&" of the caption; "&&" and entities such as
// "&amp;" are text.
QChar mnemonicOf(const QString &caption)
{
    // Stops one character early, since a "&" at the very end has no letter after it. In "A && &B"
    // the pair is skipped and B is returned.
    for (int i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        const QChar next = caption.at(i + 1);
        if (next == QLatin1Char('&')) {
            // Steps over the second "&" too; otherwise "&&x" would yield x.
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < caption.size() && (caption.at(end).isLetterOrNumber() || caption.at(end) == QLatin1Char('#')))
            ++end;
        // An entity needs at least one character between "&" and ";". "&Save" runs to the end of
        // the text without a ";" and gives S, while "&amp;" is passed over.
        const bool entity = end > i + 1 && end < caption.size() && caption.at(end) == QLatin1Char(';');
        if (!entity && next.isLetterOrNumber())
            return next;
    }
    return {};
}

} // namespace

TOxalHTMLGlyphButton::TOxalHTMLGlyphButton(TButtonType buttonType, int captionGap, QWidget *parent)
    : QWidget(parent), m_buttonType(buttonType), m_captionGap(captionGap),
      m_imageCache(std::make_unique<THTMLPictureCache>())
{
    resize(98, 20);
    // Without tracking, moves arrive only while a button is held, and followAnchor could not react
    // to the pointer passing over a link.
    setMouseTracking(true);
    // The control takes the focus itself on a press, so that the press that
    // focuses it is told from one on a focused control.
    setFocusPolicy(Qt::NoFocus);
}

TOxalHTMLGlyphButton::~TOxalHTMLGlyphButton() = default;

void TOxalHTMLGlyphButton::SetCaption(const QString &caption)
{
    m_caption = caption;
    setWindowTitle(caption);
    updateMnemonic();
    updateGeometry();
    update();
}

QSize TOxalHTMLGlyphButton::captionExtent(int width, bool wrap) const
{
    // The painter needs a device even though nothing is drawn, so a single pixel is enough and the
    // widget itself is not touched.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter canvas(&scratch);
    canvas.setFont(font());
    TOxalHTMLDrawParams params;
    params.measureOnly = true;
    params.wordWrap = wrap;
    params.imageList = m_images;
    params.pictureContainer = m_container;
    TOxalHTMLDrawResult measured;
    OxalHTMLDraw(canvas, m_caption, QRect(0, 0, width, 4096), params, measured);
    return {measured.width, measured.height};
}

// Without a size of its own a layout gave the control none: criteria lists
// built in grids showed their inputs and no check box or caption at all.
QSize TOxalHTMLGlyphButton::sizeHint() const
{
    const int indent = m_captionGap + glyphWidth(m_buttonType);
    const QSize caption = captionExtent(4096, false);
    // With an indent of 27 and a caption of 60 x 13 this is 27 + 60 + 4 = 91 wide, and 4 + 13 + 2
    // = 19 high, raised to the minimum of 20.
    return {indent + caption.width() + 4, std::max(kGlyphHeight, kCaptionTop + caption.height() + 2)};
}

bool TOxalHTMLGlyphButton::hasHeightForWidth() const
{
    // With Ellipsis the lines do not wrap, so the height does not depend on the width.
    return !m_ellipsis;
}

int TOxalHTMLGlyphButton::heightForWidth(int width) const
{
    const int indent = m_captionGap + glyphWidth(m_buttonType);
    // A control narrower than the indent would give a negative width: 20 - 27 = -7 becomes 1. At
    // the hinted width of 91 the caption gets 64 pixels, enough for its 60 on one line.
    const QSize caption = captionExtent(std::max(1, width - indent), true);
    return std::max(kGlyphHeight, kCaptionTop + caption.height() + 2);
}

void TOxalHTMLGlyphButton::SetButtonType(TButtonType type)
{
    m_buttonType = type;
    update();
}

void TOxalHTMLGlyphButton::SetButtonVertAlign(TTextLayout layout)
{
    if (layout == m_buttonVertAlign)
        return;
    m_buttonVertAlign = layout;
    update();
}

void TOxalHTMLGlyphButton::SetAlignment(TOxalAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void TOxalHTMLGlyphButton::SetCheckColor(TOxalColor color)
{
    m_checkColor = color;
    update();
}

void TOxalHTMLGlyphButton::SetEllipsis(bool ellipsis)
{
    if (ellipsis == m_ellipsis)
        return;
    m_ellipsis = ellipsis;
    // Ellipsis switches hasHeightForWidth, so the layout has to ask for the sizes again.
    updateGeometry();
    update();
}

TOxalImageList *TOxalHTMLGlyphButton::Images() const { return m_images; }

void TOxalHTMLGlyphButton::SetImages(TOxalImageList *images)
{
    // Kept in a QPointer: the control does not own the list, and the pointer reads as null once
    // the list is destroyed.
    m_images = images;
    update();
}

TOxalPictureContainer *TOxalHTMLGlyphButton::PictureContainer() const { return m_container; }

void TOxalHTMLGlyphButton::SetPictureContainer(TOxalPictureContainer *container)
{
    m_container = container;
    update();
}

void TOxalHTMLGlyphButton::SetShadowColor(TOxalColor color)
{
    if (color == m_shadowColor)
        return;
    m_shadowColor = color;
    update();
}

void TOxalHTMLGlyphButton::SetShadowOffset(int offset)
{
    if (offset == m_shadowOffset)
        return;
    m_shadowOffset = offset;
    update();
}

void TOxalHTMLGlyphButton::SetTransparent(bool transparent)
{
    m_transparent = transparent;
    update();
}

void TOxalHTMLGlyphButton::SetColor(TOxalColor color)
{
    m_color = color;
    update();
}

void TOxalHTMLGlyphButton::SetURLColor(TOxalColor color)
{
    if (color == m_urlColor)
        return;
    m_urlColor = color;
    update();
}

bool TOxalHTMLGlyphButton::TabStop() const { return focusPolicy() == Qt::TabFocus; }

// Neither policy includes focus by click; mousePressEvent calls setFocus itself, which works under
// any policy.
void TOxalHTMLGlyphButton::SetTabStop(bool tabStop) { setFocusPolicy(tabStop ? Qt::TabFocus : Qt::NoFocus); }

quint32 TOxalHTMLGlyphButton::VersionNumber() const { return kVersionNumber; }

QString TOxalHTMLGlyphButton::Version() const
{
    const quint32 number = VersionNumber();
    return QStringLiteral("%1.%2.%3.%4")
        .arg(number >> 24 & 0xFF)
        .arg(number >> 16 & 0xFF)
        .arg(number >> 8 & 0xFF)
        .arg(number & 0xFF);
}

QRect TOxalHTMLGlyphButton::CaptionRect() const
{
    // For a 98 x 20 control and an indent of 27, the caption gets x 27 to 97 with the glyph on the
    // left, or 0 to 70 with it on the right, and y 4 to 19 in both cases.
    const int indent = m_captionGap + glyphWidth(m_buttonType);
    QRect area = rect();
    area.setTop(area.top() + kCaptionTop);
    if (m_alignment == taRightJustify)
        area.setRight(area.right() - indent);
    else
        area.setLeft(area.left() + indent);
    return area;
}

QRect TOxalHTMLGlyphButton::GlyphStrip() const
{
    const QRect client = rect();
    // QRect::right() is the last pixel inside, hence the + 1: at a width of 98 the strip starts at
    // 97 - 20 + 1 = 78 and ends at 97.
    if (m_alignment == taRightJustify)
        return QRect(client.right() - kGlyphStripWidth + 1, 0, kGlyphStripWidth, client.height());
    return QRect(0, 0, kGlyphStripWidth, client.height());
}

TOxalGlyphState TOxalHTMLGlyphButton::commonGlyphState() const
{
    TOxalGlyphState look;
    look.enabled = isEnabled();
    look.down = Down();
    look.hot = Hot();
    look.checkColor = CheckColor();
    return look;
}

void TOxalHTMLGlyphButton::paintEvent(QPaintEvent *)
{
    QPainter canvas(this);
    canvas.setFont(font());
    // The fill has to come before the glyph and the caption, which are painted over it.
    if (!m_transparent)
        canvas.fillRect(rect(), OxalToQColor(m_color));
    const TOxalGlyphPlacement placement{Oxal_EffectiveButtonType(m_buttonType), rect(),
                                        m_alignment == taRightJustify ? sdRight : sdLeft, m_buttonVertAlign};
    drawGlyph(canvas, placement, glyphState());
    drawCaption(canvas, CaptionRect(), m_focused);
}

void TOxalHTMLGlyphButton::drawCaption(QPainter &canvas, const QRect &rect, bool focusFrame)
{
    TOxalHTMLDrawParams params;
    params.imageList = m_images;
    params.shadowOffset = m_shadowOffset;
    params.shadowColor = m_shadowColor;
    params.wordWrap = !m_ellipsis;
    params.pictureCache = m_imageCache.get();
    params.pictureContainer = m_container;
    TOxalHTMLDrawResult result;
    if (isEnabled()) {
        params.linkColor = m_urlColor;
        canvas.setPen(palette().color(QPalette::WindowText));
        OxalHTMLDraw(canvas, m_caption, rect, params, result);
    } else {
        // Engraved: a white copy one pixel down and right under a grey one.
        params.linkColor = clOxalWhite;
        canvas.setPen(Qt::white);
        OxalHTMLDraw(canvas, m_caption, rect.translated(1, 1), params, result);
        params.linkColor = clOxalGray;
        canvas.setPen(OxalToQColor(clOxalGray));
        OxalHTMLDraw(canvas, m_caption, rect, params, result);
    }
    // The frame follows the size that the last draw reported, not the whole caption rectangle, so
    // it can only be drawn after the text.
    if (focusFrame)
        Oxal_DrawFocusRect(canvas, QRect(rect.topLeft(), QSize(result.width + 3, result.height + 1)));
}

QString TOxalHTMLGlyphButton::AnchorAt(const QPoint &point)
{
    // Repeats the caption's layout in hit-test mode. Font, wrapping, shadow, pictures and
    // rectangle must stay the same as in drawCaption, or links would be found away from where they
    // are painted.
    QImage image = Oxal_MeasuringImage(*this);
    QPainter canvas(&image);
    canvas.setFont(font());
    TOxalHTMLDrawParams params;
    params.imageList = m_images;
    params.point = point;
    params.hitTest = true;
    params.shadowOffset = m_shadowOffset;
    params.shadowColor = m_shadowColor;
    params.wordWrap = !m_ellipsis;
    params.linkColor = m_urlColor;
    params.pictureCache = m_imageCache.get();
    params.pictureContainer = m_container;
    TOxalHTMLDrawResult result;
    return OxalHTMLDraw(canvas, m_caption, CaptionRect(), params, result) ? result.anchor : QString();
}

void TOxalHTMLGlyphButton::openAnchor(const QString &anchor)
{
    // The desktop gets the first try; the signal is emitted only for an anchor that was not opened
    // there.
    if (!Oxal_OpenDesktopLink(anchor))
        Q_EMIT OnAnchorClick(anchor);
}

bool TOxalHTMLGlyphButton::pointInside(const QPoint &point) const
{
    return point.x() >= 0 && point.x() <= width() && point.y() >= 0 && point.y() <= height();
}

void TOxalHTMLGlyphButton::mousePressEvent(QMouseEvent *event)
{
    m_mouseDown = true;
    QString anchor;
    // Links open only when the control already has the focus; the press that brings the focus does
    // not look for one.
    if (m_focused)
        anchor = AnchorAt(event->position().toPoint());
    else
        setFocus(Qt::MouseFocusReason);
    if (!anchor.isEmpty()) {
        openAnchor(anchor);
        return;
    }
    QWidget::mousePressEvent(event);
    m_down = true;
    update();
}

void TOxalHTMLGlyphButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint point = event->position().toPoint();
    // While the button is held, dragging off the control lifts the pressed look and coming back
    // restores it. Repainting happens only when the edge is crossed.
    if (event->buttons() != Qt::NoButton && m_mouseDown) {
        const bool down = pointInside(point);
        if (down != m_down) {
            m_down = down;
            update();
        }
    }
    followAnchor(point);
    QWidget::mouseMoveEvent(event);
}

void TOxalHTMLGlyphButton::followAnchor(const QPoint &point)
{
    const QString anchor = AnchorAt(point);
    const bool handCursor = cursor().shape() == Qt::PointingHandCursor;
    // The hand cursor doubles as the record of being over a link. Moving straight from one link to
    // another emits OnAnchorEnter for the second without an OnAnchorExit; after an exit the hand
    // is gone, so the same link can be entered again.
    if (!anchor.isEmpty() && (!handCursor || anchor != m_anchor)) {
        m_anchor = anchor;
        setCursor(Qt::PointingHandCursor);
        Q_EMIT OnAnchorEnter(anchor);
    } else if (anchor.isEmpty() && handCursor) {
        unsetCursor();
        Q_EMIT OnAnchorExit(QString());
    }
}

void TOxalHTMLGlyphButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Cleared before the hook, so that releasedInside sees Down() false; m_mouseDown is cleared
    // after it, so mouseIsDown() is still true there.
    m_down = false;
    if (pointInside(event->position().toPoint()) && m_mouseDown)
        releasedInside();
    m_mouseDown = false;
    QWidget::mouseReleaseEvent(event);
    update();
}

void TOxalHTMLGlyphButton::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Returning here keeps Enter from going on to the parent, where it could press a dialog's
    // default button.
    if (enter && m_returnIsTab) {
        focusNextChild();
        return;
    }
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_down = true;
        update();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TOxalHTMLGlyphButton::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // A held key sends repeated releases as well; dropping them gives one spaceReleased for each
    // real release.
    if (event->isAutoRepeat())
        return;
    m_down = false;
    spaceReleased();
    update();
}

void TOxalHTMLGlyphButton::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_focused = true;
    update();
    // Called last, so the hook already finds Focused() true.
    focusGained();
}

void TOxalHTMLGlyphButton::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_focused = false;
    update();
}

void TOxalHTMLGlyphButton::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hot = true;
    update();
}

void TOxalHTMLGlyphButton::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hot = false;
    update();
}

void TOxalHTMLGlyphButton::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The disabled caption is engraved and the glyph's look carries the enabled flag, so both have
    // to be painted again.
    if (event->type() == QEvent::EnabledChange)
        update();
}

bool TOxalHTMLGlyphButton::event(QEvent *event)
{
    // Only the id grabbed for the caption's letter is handled here. The event is consumed even
    // when the control is disabled or hidden and nothing happens.
    if (event->type() == QEvent::Shortcut && static_cast<QShortcutEvent *>(event)->shortcutId() == m_shortcutId) {
        if (isEnabled() && isVisible()) {
            accelerated();
            // An accelerator moves the focus only to a control that is in the tab order; the
            // others act without taking it.
            if (TabStop())
                setFocus(Qt::ShortcutFocusReason);
        }
        return true;
    }
    return QWidget::event(event);
}

void TOxalHTMLGlyphButton::updateMnemonic()
{
    // The old grab has to go first, or the previous caption's letter would keep working. An id of
    // 0 means that nothing is grabbed.
    if (m_shortcutId != 0)
        releaseShortcut(m_shortcutId);
    m_shortcutId = 0;
    const QChar letter = mnemonicOf(m_caption);
    // "&Save" grabs Alt+S; a caption without a mnemonic leaves the id at 0.
    if (!letter.isNull())
        m_shortcutId = grabShortcut(QKeySequence(QStringLiteral("Alt+") + letter));
}
