/*
 * Shows a mini-HTML text in a widget with background, bevels and border, and reports the links
 * under the pointer. Painting, measuring, printing and hit testing all run through DrawHTML() with
 * parameters that start from baseParams(), so they share one layout. Painting and hit testing also
 * take their area from framedRect() and textRect(), which keeps links where they are drawn. A hit
 * test stores the link under the pointer in m_hoverHyperLink, and the next paint passes it on as
 * the hovered link. Auto-sizing happens at the end of a paint, since the text size is known only
 * then.
 */
#include "Oxal_HTMLabel.h"

#include "Oxal_HTMLDraw.h"
#include "Oxal_HTMLGradient.h"
#include "Oxal_HTMLText.h"
#include "Oxal_ImageList.h"
#include "Oxal_LinkOpener.h"
#include "Oxal_PictureContainer.h"

#include <QCursor>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {

// Added to the text area in each direction that may grow, so that the present size of the label
// does not limit the layout.
constexpr int kAutoSizeRoom = 65535;
// Added to the text size by applyAutoSize(); textRect() shifts the text by half or all of it to
// centre or bottom-align.
constexpr int kAutoSizeMargin = 6;
constexpr int kMeasureExtent = 4096;
constexpr QPoint kHintOffset(5, -5);

// A 1 x 1 canvas with the resolution of the widget, for measuring and hit
// testing outside painting.
QImage measuringImage(const QWidget &widget)
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    // QImage stores dots per metre: 96 dpi / 0.0254 rounds to 3780, which reads back as 96 dpi.
    // Text is thus measured at the size it has in the widget.
    image.setDotsPerMeterX(qRound(widget.logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(widget.logicalDpiY() / 0.0254));
    return image;
}

// Draws width nested one-pixel rings and shrinks rect past them, so the next frame starts inside:
// width 2 turns 100 x 40 into 96 x 36. The bottom and right lines come last and own the corners
// they share with the others. The loop stops once nothing is left of the rectangle.
void drawFrame3D(QPainter &painter, QRect &rect, const QColor &topLeft, const QColor &bottomRight, int width)
{
    for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
        painter.setPen(QPen(topLeft, 0));
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.setPen(QPen(bottomRight, 0));
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        painter.drawLine(rect.topRight(), rect.bottomRight());
        rect.adjust(1, 1, -1, -1);
    }
}

void drawBevel(QPainter &painter, QRect &rect, TBevelCut cut, TOxalColor face, int width)
{
    const QColor light = OxalToQColor(OxalSystemColor(scBtnHighlight));
    const QColor shadow = OxalToQColor(OxalSystemColor(scBtnShadow));
    switch (cut) {
    case bvRaised: drawFrame3D(painter, rect, light, shadow, width); break;
    case bvLowered: drawFrame3D(painter, rect, shadow, light, width); break;
    // Takes up the same room as a visible bevel but in the face colour, whereas bvNone leaves rect
    // as it is.
    case bvSpace: drawFrame3D(painter, rect, OxalToQColor(face), OxalToQColor(face), width); break;
    case bvNone: break;
    }
}

} // namespace

TOxalHTMLabel::TOxalHTMLabel(QWidget *parent)
    : QWidget(parent)
    , m_imageCache(std::make_unique<THTMLPictureCache>())
    , m_color(OxalSystemColor(scBtnFace))
{
    // Without tracking, move events arrive only while a button is held, and links would not react
    // to a passing pointer.
    setMouseTracking(true);
}

TOxalHTMLabel::~TOxalHTMLabel() { m_imageCache->ClearPictures(); }

// ---------------------------------------------------------------- text

void TOxalHTMLabel::SetHTMLText(const QStringList &lines)
{
    m_htmlText = lines;
    // Carriage returns and line feeds are removed and the lines joined without a separator, so
    // {"a", "b"} shows "ab"; only tags break lines.
    for (QString &line : m_htmlText)
        line = OxalCRToBR(line, false);
    m_fullText = m_htmlText.join(QString());
    // The pictures cached so far were used by the previous text.
    m_imageCache->ClearPictures();
    HTMLTextChanged();
}

void TOxalHTMLabel::setText(const QString &text) { SetHTMLText(QStringList{text}); }

QString TOxalHTMLabel::GetFullHTMLText() const { return m_fullText; }

QString TOxalHTMLabel::Text() const { return OxalHTMLStrip(GetFullHTMLText()); }

void TOxalHTMLabel::HTMLTextChanged() { update(); }

quint32 TOxalHTMLabel::GetVersionNumber() const
{
    const QStringList parts = Version().split(QLatin1Char('.'));
    quint32 number = 0;
    for (const QString &part : parts)
        number = number << 8 | (part.toUInt() & 0xFF);
    return number;
}

void TOxalHTMLabel::HilightText(const QString &hiText, bool doCase)
{
    // Works on the joined text and stores the result as a single line, so the original division
    // into lines is lost. Calling it again wraps the matches once more.
    setText(OxalHTMLWrapPlainText(GetFullHTMLText(), hiText, QStringLiteral("hi"),
                                  doCase ? Qt::CaseSensitive : Qt::CaseInsensitive));
}

void TOxalHTMLabel::MarkText(const QString &hiText, bool doCase)
{
    setText(OxalHTMLWrapPlainText(GetFullHTMLText(), hiText, QStringLiteral("e"),
                                  doCase ? Qt::CaseSensitive : Qt::CaseInsensitive));
}

// Takes out every such tag, including those that were already in the text before HilightText().
void TOxalHTMLabel::UnHilightText() { setText(OxalHTMLRemoveTag(GetFullHTMLText(), QStringLiteral("hi"))); }

void TOxalHTMLabel::UnMarkText() { setText(OxalHTMLRemoveTag(GetFullHTMLText(), QStringLiteral("e"))); }

// ---------------------------------------------------------------- properties

void TOxalHTMLabel::appearanceChanged() { update(); }

// These setters just store the value and schedule a repaint; insets and text position are worked
// out from the fields at each paint, so no layout has to be refreshed here.
void TOxalHTMLabel::SetColor(TOxalColor color) { m_color = color; appearanceChanged(); }
void TOxalHTMLabel::SetColorTo(TOxalColor color) { m_colorTo = color; appearanceChanged(); }
void TOxalHTMLabel::SetGradientType(TGradientType type) { m_gradientType = type; appearanceChanged(); }
void TOxalHTMLabel::SetTransparent(bool transparent) { m_transparent = transparent; appearanceChanged(); }
void TOxalHTMLabel::SetShadowColor(TOxalColor color) { m_shadowColor = color; appearanceChanged(); }
void TOxalHTMLabel::SetShadowOffset(int offset) { m_shadowOffset = offset; appearanceChanged(); }
void TOxalHTMLabel::SetBevelInner(TBevelCut cut) { m_bevelInner = cut; appearanceChanged(); }
void TOxalHTMLabel::SetBevelOuter(TBevelCut cut) { m_bevelOuter = cut; appearanceChanged(); }
void TOxalHTMLabel::SetBevelWidth(int width) { m_bevelWidth = width; appearanceChanged(); }
void TOxalHTMLabel::SetBorderWidth(int width) { m_borderWidth = width; appearanceChanged(); }
void TOxalHTMLabel::SetBorderStyle(TOxalBorderStyle style) { m_borderStyle = style; appearanceChanged(); }
void TOxalHTMLabel::SetBorderColor(TOxalColor color) { m_borderColor = color; appearanceChanged(); }
void TOxalHTMLabel::SetHover(bool hover) { m_hover = hover; appearanceChanged(); }
void TOxalHTMLabel::SetHoverColor(TOxalColor color) { m_hoverColor = color; appearanceChanged(); }
void TOxalHTMLabel::SetHoverFontColor(TOxalColor color) { m_hoverFontColor = color; appearanceChanged(); }

void TOxalHTMLabel::SetURLColor(TOxalColor color)
{
    if (m_urlColor != color) {
        m_urlColor = color;
        appearanceChanged();
    }
}

void TOxalHTMLabel::SetEllipsis(bool ellipsis)
{
    if (m_ellipsis != ellipsis) {
        m_ellipsis = ellipsis;
        appearanceChanged();
    }
}

void TOxalHTMLabel::SetVAlignment(TVAlignment alignment)
{
    if (m_vAlignment != alignment) {
        m_vAlignment = alignment;
        appearanceChanged();
    }
}

void TOxalHTMLabel::SetAutoSizing(bool autoSizing)
{
    m_autoSizing = autoSizing;
    if (autoSizing) {
        // An aligned label starts again from 6 pixels in its free direction, and the next paint
        // sets the side that may grow to fit the text. Without alignment the size stays until that
        // paint.
        if (m_align == alLeft || m_align == alRight)
            resize(kAutoSizeMargin, height());
        if (m_align == alTop || m_align == alBottom)
            resize(width(), kAutoSizeMargin);
    }
    appearanceChanged();
}

void TOxalHTMLabel::SetAutoSizeType(TAutoSizeType type)
{
    m_autoSizeType = type;
    // Runs the sizing again with the unchanged flag, so that the new type takes effect at once.
    SetAutoSizing(m_autoSizing);
}

void TOxalHTMLabel::SetImages(TOxalImageList *images)
{
    // QWidget::update() is overloaded; qOverload<>() selects the form without arguments.
    Oxal_AttachImageList(m_images, images, this, qOverload<>(&QWidget::update));
    update();
}

void TOxalHTMLabel::SetPictureContainer(TOxalPictureContainer *container)
{
    m_container = container;
    update();
}

// Calls nest. While the count is above 0, paintEvent() fills the background and leaves out frames
// and text.
void TOxalHTMLabel::BeginUpdate() { ++m_updateCount; }

void TOxalHTMLabel::EndUpdate()
{
    // A call without a matching BeginUpdate() is ignored, which keeps the count from going
    // negative.
    if (m_updateCount == 0)
        return;
    if (--m_updateCount == 0)
        update();
}

// Paints at once, where update() would wait for the event loop.
void TOxalHTMLabel::Doit() { repaint(); }

// ---------------------------------------------------------------- layout

bool TOxalHTMLabel::growsWidth() const
{
    // The width may change only if the alignment does not fix it: with alTop and asBoth the label
    // grows in height alone.
    return (m_align == alNone || m_align == alLeft || m_align == alRight)
        && (m_autoSizeType == asHorizontal || m_autoSizeType == asBoth);
}

bool TOxalHTMLabel::growsHeight() const
{
    return (m_align == alNone || m_align == alTop || m_align == alBottom)
        && (m_autoSizeType == asVertical || m_autoSizeType == asBoth);
}

// The client rectangle inside the bevels and borders, as painting narrows it.
QRect TOxalHTMLabel::framedRect() const
{
    const bool anyBevel = m_bevelOuter != bvNone || m_bevelInner != bvNone;
    // Border width 2, bevel width 1, an outer bevel alone and bsSingle give 2 + 1 + 1 + 2 = 6
    // pixels on each side. A change here moves both the drawn text and the areas where links
    // respond.
    int inset = m_borderWidth;
    if (m_bevelOuter != bvNone)
        inset += m_bevelWidth;
    if (m_bevelInner != bvNone)
        inset += m_bevelWidth;
    if (anyBevel)
        inset += m_bevelWidth;
    if (m_borderStyle == bsSingle)
        inset += m_borderWidth;
    return rect().adjusted(inset, inset, -inset, -inset);
}

TOxalHTMLDrawParams TOxalHTMLabel::baseParams() const
{
    TOxalHTMLDrawParams params;
    params.hoverStyle = m_hover;
    // The link found by the latest hit test, or -1. Callers that must not show it, such as
    // HTMLPrint(), override it afterwards.
    params.hoverLink = m_hoverHyperLink;
    params.shadowOffset = m_shadowOffset;
    params.shadowColor = m_shadowColor;
    params.linkColor = m_urlColor;
    params.hoverColor = m_hoverColor;
    params.hoverFontColor = m_hoverFontColor;
    return params;
}

bool TOxalHTMLabel::DrawHTML(QPainter &canvas, const QRect &rect, TOxalHTMLDrawParams &params,
                             TOxalHTMLDrawResult &result)
{
    // These fields are set here for every use of the layout, so whatever a caller puts in them is
    // overwritten. An ellipsis excludes word wrap.
    params.imageList = m_images;
    params.pictureContainer = m_container;
    params.pictureCache = m_imageCache.get();
    params.wordWrap = !m_ellipsis;
    params.lineSpacing = 0;
    return OxalHTMLDraw(canvas, GetFullHTMLText(), rect, params, result);
}

int TOxalHTMLabel::measureTextHeight(QPainter &painter, const QRect &rect)
{
    // Measures with the font already set on the painter, so callers set the font before they ask
    // for textRect().
    TOxalHTMLDrawParams params = baseParams();
    params.measureOnly = true;
    TOxalHTMLDrawResult result;
    DrawHTML(painter, rect, params, result);
    return result.height;
}

// Where the text goes: auto-sizing leaves room to grow and keeps the text at
// the top; otherwise it is centred or bottom-aligned in the label.
QRect TOxalHTMLabel::textRect(QPainter &painter, const QRect &framed)
{
    QRect area = framed;
    if (m_autoSizing) {
        if (growsWidth())
            area.setWidth(area.width() + kAutoSizeRoom);
        if (growsHeight())
            area.setHeight(area.height() + kAutoSizeRoom);
        // The label will end up 6 pixels higher than the text, so a shift of 3 centres it and 6
        // puts it at the bottom.
        if (m_vAlignment != tvaTop)
            area.setTop(area.top() + (m_vAlignment == tvaCenter ? 3 : 6));
        return area;
    }
    if (m_vAlignment != tvaTop) {
        const int textHeight = measureTextHeight(painter, area);
        // Text 16 high in an area of 40 leaves 24 free: the top moves down by 12 when centred, by
        // 24 at the bottom. Text that does not fit starts at the top, so its beginning stays
        // visible.
        if (textHeight < area.height()) {
            const int free = area.height() - textHeight;
            area.setTop(area.top() + (m_vAlignment == tvaCenter ? free / 2 : free));
        }
    }
    return area;
}

QSize TOxalHTMLabel::measure(const QRect &rect)
{
    QImage image = measuringImage(*this);
    QPainter painter(&image);
    // A painter on an image does not take over the widget's font. The size returned is that of the
    // text alone, without bevels and borders.
    painter.setFont(font());
    TOxalHTMLDrawParams params = baseParams();
    params.measureOnly = true;
    TOxalHTMLDrawResult result;
    DrawHTML(painter, rect, params, result);
    return {result.width, result.height};
}

// The text still wraps at 4096 pixels, so a longer line is reported as several.
QSize TOxalHTMLabel::HTMLSize() { return measure(QRect(0, 0, kMeasureExtent, kMeasureExtent)); }

QSize TOxalHTMLabel::GetSizeWithMaxWidth(int maxWidth) { return measure(QRect(0, 0, maxWidth, kMeasureExtent)); }

void TOxalHTMLabel::HTMLPrint(QPainter &canvas, const QRect &rect)
{
    canvas.save();
    canvas.setFont(font());
    canvas.setPen(palette().color(QPalette::WindowText));
    TOxalHTMLDrawParams params = baseParams();
    params.print = true;
    // Clears the hover state and colours, so that the pointer's position on the screen does not
    // show on paper.
    params.hoverLink = -1;
    params.shadowColor = clOxalGray;
    params.shadowOffset = 1;
    params.hoverColor = clNone;
    params.hoverFontColor = clNone;
    params.blinkPhase = false;
    TOxalHTMLDrawResult result;
    DrawHTML(canvas, rect, params, result);
    canvas.restore();
}

// ---------------------------------------------------------------- painting

void TOxalHTMLabel::paintBackground(QPainter &painter)
{
    const QRect client = rect();
    // One colour step for every 4 pixels of width: 200 pixels give 50 steps.
    const int steps = client.width() / 4;
    const bool lineGradient = m_gradientType != gtFullHorizontal && m_gradientType != gtFullVertical;
    if (!m_transparent) {
        if (m_colorTo == clNone || lineGradient)
            painter.fillRect(client, OxalToQColor(m_color));
        else
            OxalDrawGradient(painter, m_color, m_colorTo, m_gradientType == gtFullHorizontal, client, steps, clNone);
    }
    // The line variants are drawn over the plain background, and also on a transparent label.
    if (!lineGradient || m_colorTo == clNone)
        return;
    int top = client.top();
    if (m_gradientType == gtBottomLine)
        top = client.bottom() - 1;
    else if (m_gradientType == gtCenterLine)
        top = client.center().y();
    OxalDrawGradient(painter, m_color, m_colorTo, true, QRect(client.left(), top, client.width(), 2), steps, clNone);
}

QRect TOxalHTMLabel::paintFrames(QPainter &painter)
{
    // Shrinks with each ring, so outer bevel, border and inner bevel must be drawn in this order
    // to lie inside one another.
    QRect frame = rect();
    drawBevel(painter, frame, m_bevelOuter, m_color, m_bevelWidth);
    drawFrame3D(painter, frame, OxalToQColor(m_color), OxalToQColor(m_color), m_borderWidth);
    drawBevel(painter, frame, m_bevelInner, m_color, m_bevelWidth);
    if (m_borderStyle == bsSingle && m_borderWidth > 0 && m_borderColor != clNone) {
        // The line lies (width + 1) / 2 outside the frame at the top and left,
        // width / 2 at the right and bottom.
        const double half = m_borderWidth / 2.0;
        // The integer divisions are intended. Width 3 gives 2 outside and 1 inside at the top
        // left, and 1 outside and 2 inside at the bottom right; half moves the path to the middle
        // of the pen.
        const double outsideTopLeft = (m_borderWidth + 1) / 2;
        const double outsideBottomRight = m_borderWidth / 2;
        const QRectF line(QPointF(frame.left() - outsideTopLeft + half, frame.top() - outsideTopLeft + half),
                          QPointF(frame.left() + frame.width() + outsideBottomRight - half,
                                  frame.top() + frame.height() + outsideBottomRight - half));
        QPen pen(OxalToQColor(m_borderColor), m_borderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(line);
    }
    // Returns the computed rectangle and not the one narrowed above, because hit testing paints no
    // frames and must get the same area.
    return framedRect();
}

void TOxalHTMLabel::paintEvent(QPaintEvent *)
{
    // Qt paints widgets into a back buffer already, so the label draws straight on.
    QPainter painter(this);
    paintBackground(painter);
    painter.setFont(font());
    // The background is already filled, so an update in progress shows an empty label and not
    // stale pixels.
    if (m_updateCount > 0)
        return;
    const QRect framed = paintFrames(painter);
    painter.setBrush(OxalToQColor(m_color));
    painter.setPen(palette().color(QPalette::WindowText));
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    const QRect area = textRect(painter, framed);
    TOxalHTMLDrawParams params = baseParams();
    params.point = pointer;
    TOxalHTMLDrawResult result;
    DrawHTML(painter, area, params, result);
    // Comes last, since result holds the text size only after drawing. A resize leads to another
    // paint.
    if (m_autoSizing)
        applyAutoSize(result.width, result.height);
}

void TOxalHTMLabel::applyAutoSize(int textWidth, int textHeight)
{
    QSize wanted = size();
    if (growsHeight())
        wanted.setHeight(textHeight + kAutoSizeMargin);
    if (growsWidth())
        wanted.setWidth(textWidth + kAutoSizeMargin);
    // Ends the cycle of painting and resizing: once the size fits, for instance 126 x 22 for a
    // text of 120 x 16, no further resize follows.
    if (wanted != size())
        resize(wanted);
}

// ---------------------------------------------------------------- pointer

QString TOxalHTMLabel::anchorUnder(const QPoint &point, QRect &hoverRect)
{
    QImage image = measuringImage(*this);
    QPainter painter(&image);
    // Needed before textRect(), which may measure the text to place it; another font would shift
    // the links away from where they are drawn.
    painter.setFont(font());
    const QRect area = textRect(painter, framedRect());
    TOxalHTMLDrawParams params = baseParams();
    params.hitTest = true;
    params.point = point;
    params.shadowColor = clNone;
    params.hoverColor = clNone;
    params.hoverFontColor = clNone;
    params.linkColor = clOxalWhite;
    TOxalHTMLDrawResult result;
    const bool hit = DrawHTML(painter, area, params, result);
    // Stored as a side effect that the next paint picks up through baseParams(). A miss resets it
    // to -1 and returns an empty anchor and rectangle.
    m_hoverHyperLink = result.mouseLink;
    hoverRect = QRect();
    if (!hit) {
        m_hoverHyperLink = -1;
        return {};
    }
    hoverRect = result.hoverRect;
    return result.anchor;
}

// More than a query: through anchorUnder() it also changes m_hoverHyperLink, even when called for
// a press or a hint.
QString TOxalHTMLabel::AnchorAt(const QPoint &point)
{
    QRect hoverRect;
    return anchorUnder(point, hoverRect);
}

void TOxalHTMLabel::repaintHoverRect(const QRect &rect)
{
    if (rect.isValid())
        update(rect);
}

void TOxalHTMLabel::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    QRect hoverRect;
    // The link of the last move that was over one. anchorUnder() replaces m_hoverHyperLink, so the
    // comparison needs this separate field.
    const int previousLink = m_oldHoverHyperLink;
    const QString anchor = anchorUnder(event->position().toPoint(), hoverRect);
    // The cursor shape doubles as the record of whether the pointer was over a link.
    const bool handCursor = cursor().shape() == Qt::PointingHandCursor;
    if (!anchor.isEmpty()) {
        const bool moved = anchor != m_anchor || hoverRect != m_currHoverRect || previousLink == -1;
        if (moved && m_hover && hoverRect.isValid())
            repaintHoverRect(m_currHoverRect);
        // The link number is compared as well, so moving between two links with the same anchor
        // text still counts as entering.
        if (!handCursor || anchor != m_anchor || m_hoverHyperLink != previousLink) {
            if (m_anchorHint)
                QToolTip::hideText();
            setCursor(Qt::PointingHandCursor);
            Q_EMIT OnAnchorEnter(anchor);
            if (m_hover) {
                // Without a rectangle for the new link the whole label is repainted; otherwise the
                // old link's area is enough here, as the new one follows at the end.
                if (hoverRect.isValid())
                    repaintHoverRect(m_currHoverRect);
                else
                    update();
            }
        }
        m_anchor = anchor;
        m_oldHoverHyperLink = m_hoverHyperLink;
    } else if (handCursor) {
        setCursor(Qt::ArrowCursor);
        Q_EMIT OnAnchorExit(QString());
        m_oldHoverHyperLink = -1;
        if (m_hover) {
            if (m_currHoverRect.isValid())
                repaintHoverRect(m_currHoverRect);
            else
                update();
        }
    }
    // Replaced only after the old area has been scheduled above, or the previous link would keep
    // its hover look.
    m_currHoverRect = hoverRect;
    if (m_hover)
        repaintHoverRect(m_currHoverRect);
}

void TOxalHTMLabel::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    const QString anchor = AnchorAt(event->position().toPoint());
    if (anchor.isEmpty())
        return;
    // The signal goes out only for anchors that Oxal_OpenDesktopLink() did not report as handled.
    if (!Oxal_OpenDesktopLink(anchor))
        Q_EMIT OnAnchorClick(anchor);
}

void TOxalHTMLabel::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    Q_EMIT OnMouseEnter();
}

void TOxalHTMLabel::leaveEvent(QEvent *event)
{
    // Scheduling before the reset below is fine: update() paints later, when the link is already
    // -1 and is drawn without hover.
    if (m_hover && m_hoverHyperLink != -1)
        repaintHoverRect(m_currHoverRect);
    m_hoverHyperLink = -1;
    QWidget::leaveEvent(event);
    Q_EMIT OnMouseLeave();
}

void TOxalHTMLabel::showHint(QHelpEvent *event)
{
    QString hint;
    // A link's anchor takes precedence; the text or the ordinary tool tip is used only when no
    // link is under the pointer.
    if (m_anchorHint) {
        hint = AnchorAt(event->pos());
        if (!hint.isEmpty())
            Q_EMIT OnAnchorHint(hint);
    }
    if (!hint.isEmpty()) {
        QToolTip::showText(event->globalPos() + kHintOffset, hint, this);
        return;
    }
    if (m_hintShowFull)
        hint = m_htmlHint ? GetFullHTMLText() : Text();
    else
        hint = toolTip();
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), hint, this);
}

bool TOxalHTMLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        showHint(static_cast<QHelpEvent *>(event));
        // Reports the event as handled, which keeps QWidget from showing its own tool tip as well.
        return true;
    }
    return QWidget::event(event);
}
