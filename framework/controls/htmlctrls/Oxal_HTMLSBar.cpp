/*
 * Lays out, paints and drives a status bar made of panels that sit side by side. partRects works
 * out the geometry, and painting, hit testing and single-panel repaints share it. A timer calls
 * Tick, which refreshes the automatic panels and then moves the counter that paces blinking and
 * animation. paintEvent draws enabled plain-text styles directly and hands the rest to DrawPanel.
 * Mouse and tooltip handlers find the panel from x and find links by running the HTML renderer
 * again in hit-test mode. Status tips from the window arrive through an event filter and end up in
 * ShowActionHint.
 */
#include "Oxal_HTMLSBar.h"

#include "Oxal_DateTime.h"
#include "Oxal_Gauge.h"
#include "Oxal_HTMLDraw.h"
#include "Oxal_HTMLStatusPanel.h"
#include "Oxal_HTMLStatusPanels.h"
#include "Oxal_ImageList.h"
#include "Oxal_KeyStates.h"
#include "Oxal_LinkOpener.h"
#include "Oxal_PictureContainer.h"
#include "Oxal_PixelShapes.h"
#include "Oxal_TextDrawing.h"

#include <QHelpEvent>
#include <QImage>
#include <QLocale>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QSizeGrip>
#include <QToolTip>

namespace {

constexpr int kTopBorder = 2;
constexpr int kPartGap = 2;
constexpr int kBarHeight = 19;
constexpr int kTextMargin = 2;
constexpr int kImageMargin = 2;
// Ticks at which blinking text turns; it shows while the counter is above 5.
constexpr int kBlinkTurn = 5;
// The counter runs from 0 to 10, so a full cycle is 11 ticks, or 1.1 seconds at 100 ms a tick.
constexpr int kLastTick = 10;
// Where an anchor's hint stands from the pointer.
const QPoint kAnchorHintOffset(10, -10);

bool isLockKey(TOxalHTMLStatusPanelStyle style)
{
    return style == psNumLock || style == psCapsLock || style == psScrollLock;
}

// The text is empty while the key is off. The default branch serves scroll lock, so the caller
// must have made sure that the style is one of the three lock keys.
QString lockKeyText(TOxalHTMLStatusPanelStyle style, const TOxalKeyStates &keys)
{
    switch (style) {
    case psNumLock: return keys.IsOn(lkNumLock) ? QStringLiteral("NUM") : QString();
    case psCapsLock: return keys.IsOn(lkCapsLock) ? QStringLiteral("CAP") : QString();
    default: return keys.IsOn(lkScrollLock) ? QStringLiteral("SCRL") : QString();
    }
}

} // namespace

// Members are initialised in the order the class declares them. m_ownKeyStates must stay declared
// before m_keyStates, which takes its pointer.
TOxalHTMLSBar::TOxalHTMLSBar(QWidget *parent)
    : QWidget(parent), m_panels(std::make_unique<TOxalHTMLStatusPanels>(this)),
      m_ownKeyStates(std::make_unique<TOxalKeyStates>()), m_keyStates(m_ownKeyStates.get()),
      m_clock(Oxal_Now), m_grip(new QSizeGrip(this))
{
    // Qt does not erase the background for an opaque widget, so paintEvent has to cover the whole
    // bar itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events would come only while a button is held, and links would not
    // react to a hovering pointer.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    resize(width(), kBarHeight);
    takeSystemFont();
    m_grip->hide();
    m_timer.setInterval(kTickMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &TOxalHTMLSBar::Tick);
    m_timer.start();
}

TOxalHTMLSBar::~TOxalHTMLSBar() = default;

QSize TOxalHTMLSBar::sizeHint() const { return {QWidget::sizeHint().width(), kBarHeight}; }

void TOxalHTMLSBar::SetPanels(const TOxalHTMLStatusPanels &panels) { m_panels->Assign(panels); }

void TOxalHTMLSBar::SetSimpleText(const QString &text)
{
    if (text == m_simpleText)
        return;
    m_simpleText = text;
    if (m_simplePanel)
        update();
}

void TOxalHTMLSBar::SetSimplePanel(bool simple)
{
    if (simple == m_simplePanel)
        return;
    m_simplePanel = simple;
    update();
}

void TOxalHTMLSBar::SetSizeGrip(bool sizeGrip)
{
    if (sizeGrip == m_sizeGrip)
        return;
    m_sizeGrip = sizeGrip;
    placeSizeGrip();
    update();
}

void TOxalHTMLSBar::SetUseSystemFont(bool useSystemFont)
{
    m_useSystemFont = useSystemFont;
    if (useSystemFont)
        takeSystemFont();
}

void TOxalHTMLSBar::takeSystemFont()
{
    // setFont can send a FontChange event, whose handler may clear m_useSystemFont. The flag is
    // therefore set after the call.
    setFont(QToolTip::font());
    m_useSystemFont = true;
}

void TOxalHTMLSBar::SetAutoHint(bool autoHint)
{
    // The window filter stays installed whether AutoHint is on or off; the flag is tested when a
    // status tip arrives.
    m_autoHint = autoHint;
    watchWindowHints();
}

void TOxalHTMLSBar::SetURLColor(TOxalColor color)
{
    m_urlColor = color;
    update();
}

void TOxalHTMLSBar::SetColor(TOxalColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void TOxalHTMLSBar::SetBiDiMode(TOxalBiDiMode mode)
{
    if (mode == m_biDiMode)
        return;
    m_biDiMode = mode;
    for (int i = 0; i < m_panels->Count(); ++i)
        m_panels->Items(i)->ParentBiDiModeChanged();
    update();
}

TOxalImageList *TOxalHTMLSBar::Images() const { return m_images; }

TOxalPictureContainer *TOxalHTMLSBar::PictureContainer() const { return m_container; }

void TOxalHTMLSBar::SetImages(TOxalImageList *images)
{
    // The list is not owned. The QPointer turns null when the list is destroyed, so drawing code
    // tests it before use.
    m_images = images;
    update();
}

void TOxalHTMLSBar::SetPictureContainer(TOxalPictureContainer *container)
{
    m_container = container;
    update();
}

void TOxalHTMLSBar::SetKeyStates(TOxalKeyStates *keyStates)
{
    // Null returns to the bar's own key states. Another object is held by plain pointer, so it
    // must outlive its use here or be replaced first.
    m_keyStates = keyStates ? keyStates : m_ownKeyStates.get();
    RefreshAutoPanels();
}

void TOxalHTMLSBar::SetClock(std::function<TDateTime()> clock)
{
    // An empty function would throw when called, so it is replaced by Oxal_Now.
    m_clock = clock ? std::move(clock) : std::function<TDateTime()>(Oxal_Now);
    RefreshAutoPanels();
}

int TOxalHTMLSBar::shownPanels() const { return qMin(m_panels->Count(), kMaxParts); }

// isVisible is also false while the bar itself is hidden, so the parts reach the full width until
// the grip is really on screen.
int TOxalHTMLSBar::partsRight() const { return width() - (m_grip->isVisible() ? m_grip->width() : 0); }

QRect TOxalHTMLSBar::partRect(int left, int right) const
{
    // The top two pixels stay free of parts: at the usual height of 19 a part is 17 high. A right
    // edge before the left one gives width 0.
    return QRect(left, kTopBorder, qMax(0, right - left), height() - kTopBorder);
}

QList<QRect> TOxalHTMLSBar::partRects() const
{
    QList<QRect> parts;
    const int count = shownPanels();
    int left = 0;
    for (int i = 0; i < count; ++i) {
        // The last shown panel ignores its own width and runs to the grip or the bar's edge. In a
        // bar 300 wide without a grip, panels of 100, 50 and 80 get x 0 to 100, 102 to 152 and 154
        // to 300.
        const int right = i == count - 1 ? partsRight() : left + m_panels->Items(i)->Width();
        // When earlier panels already pass the right edge, the last part shrinks to zero width
        // instead of turning inside out.
        parts << partRect(left, qMax(left, right));
        left = right + kPartGap;
    }
    return parts;
}

QRect TOxalHTMLSBar::PanelRect(int index) const
{
    const QList<QRect> parts = partRects();
    return index >= 0 && index < parts.size() ? parts.at(index) : QRect();
}

int TOxalHTMLSBar::GetPanel(int x) const
{
    const QList<QRect> parts = partRects();
    for (int i = 0; i < parts.size(); ++i) {
        // The far edge counts as inside, one pixel past the part's last column. With a first panel
        // 100 wide, x 100 still gives panel 0, 101 falls in the gap and gives -1, and 102 gives
        // panel 1.
        if (x >= parts.at(i).left() && x <= parts.at(i).left() + parts.at(i).width())
            return i;
    }
    return -1;
}

void TOxalHTMLSBar::FlipChildren()
{
    const int count = m_panels->Count();
    if (m_simplePanel || count == 0)
        return;
    int lastShownWidth = width();
    for (int i = 0; i + 1 < count; ++i)
        lastShownWidth -= m_panels->Items(i)->Width();
    // The reversal reads from a copy because the panels are overwritten in place. With three
    // panels, panel 0 has already taken panel 2's content by the time panel 2 needs the old panel
    // 0.
    TOxalHTMLStatusPanels before(nullptr);
    before.Assign(*m_panels);
    for (int i = 0; i < count; ++i)
        m_panels->Items(i)->Assign(*before.Items(count - 1 - i));
    // The old last panel was stretched whatever its stored width, but as the first one it is laid
    // out by that width and needs a real value. The old first panel now stretches instead.
    m_panels->Items(0)->SetWidth(lastShownWidth);
    UpdatePanels();
}

void TOxalHTMLSBar::UpdatePanel(int index)
{
    const QRect rect = PanelRect(index);
    if (!rect.isEmpty())
        update(rect);
}

void TOxalHTMLSBar::UpdatePanels() { update(); }

void TOxalHTMLSBar::Tick()
{
    // The refresh must see the counter before it moves, since the blink and animation tests
    // compare against the current value.
    RefreshAutoPanels();
    m_timerCount = m_timerCount >= kLastTick ? 0 : m_timerCount + 1;
}

// Besides Tick, SetClock and SetKeyStates call this so that the new source shows at once; the
// counter does not move then.
void TOxalHTMLSBar::RefreshAutoPanels()
{
    for (int i = 0; i < m_panels->Count(); ++i) {
        TOxalHTMLStatusPanel &panel = *m_panels->Items(i);
        switch (panel.Style()) {
        case psHTML:
            // update only queues the repaint, and Tick moves the counter before it runs. A request
            // at 5 is painted at 6 and one at 10 is painted at 0, the two sides of the blinkPhase
            // test in drawHTMLPanel. At other counts the blinking text would look the same, so no
            // repaint is asked for.
            if ((m_timerCount == kBlinkTurn || m_timerCount == kLastTick)
                && panel.Text().contains(QLatin1String("<BLINK"), Qt::CaseInsensitive))
                UpdatePanel(i);
            break;
        case psTime: panel.SetText(Oxal_FormatDateTime(panel.TimeFormat(), m_clock())); break;
        case psDate: panel.SetText(Oxal_FormatDateTime(panel.DateFormat(), m_clock())); break;
        case psNumLock:
        case psCapsLock:
        case psScrollLock: panel.SetText(lockKeyText(panel.Style(), *m_keyStates)); break;
        case psAnimation:
            // A delay of 0 steps on every refresh and a delay of 4 steps at counts 0, 5 and 10.
            // The counter restarts after 10, so a delay of 10 or more steps once per cycle, at 0.
            if (m_timerCount % (panel.AnimationDelay() + 1) == 0)
                panel.StepAnimation();
            break;
        default: break;
        }
    }
}

bool TOxalHTMLSBar::FireHintEvent()
{
    // The signal is emitted in either case; the result tells ShowActionHint whether a listener has
    // taken over the hint.
    const bool listened = isSignalConnected(QMetaMethod::fromSignal(&TOxalHTMLSBar::OnHint));
    Q_EMIT OnHint();
    return listened;
}

bool TOxalHTMLSBar::ShowActionHint(const QString &hint)
{
    // AutoHint is tested first, so OnHint is not emitted while it is off. False leaves the status
    // tip to the normal event handling.
    if (!m_autoHint || FireHintEvent())
        return false;
    if (m_simplePanel || m_panels->Count() == 0)
        SetSimpleText(hint);
    else
        m_panels->Items(0)->SetText(hint);
    return true;
}

void TOxalHTMLSBar::watchWindowHints()
{
    // A bar that is its own window needs no filter, because its status tips reach event directly.
    QWidget *hintWindow = window() == this ? nullptr : window();
    if (hintWindow == m_hintWindow)
        return;
    // The filter moves along with the bar: after a change of parent the old window must no longer
    // write its hints here. A destroyed window has already cleared the QPointer.
    if (m_hintWindow)
        m_hintWindow->removeEventFilter(this);
    m_hintWindow = hintWindow;
    if (m_hintWindow)
        m_hintWindow->installEventFilter(this);
}

bool TOxalHTMLSBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_hintWindow && event->type() == QEvent::StatusTip && m_autoHint)
        return ShowActionHint(static_cast<QStatusTipEvent *>(event)->tip());
    return QWidget::eventFilter(watched, event);
}

bool TOxalHTMLSBar::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        showHint(static_cast<QHelpEvent *>(event));
        // Handled even when no hint was shown, which keeps QWidget from showing the bar's own
        // tooltip instead.
        return true;
    case QEvent::StatusTip:
        if (ShowActionHint(static_cast<QStatusTipEvent *>(event)->tip()))
            return true;
        break;
    case QEvent::ApplicationFontChange:
        if (m_useSystemFont)
            takeSystemFont();
        break;
    case QEvent::FontChange:
        // A font given to the bar, by code or by its parent, ends following
        // the system's.
        if (font() != QToolTip::font())
            m_useSystemFont = false;
        break;
    case QEvent::ParentChange:
        // A new parent can mean another window, so both the hint filter and the grip's conditions
        // are worked out again.
        watchWindowHints();
        placeSizeGrip();
        break;
    default: break;
    }
    return QWidget::event(event);
}

void TOxalHTMLSBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window or its size limits may have changed since construction, so the filter and the
    // grip are brought up to date before the bar is seen.
    watchWindowHints();
    placeSizeGrip();
}

void TOxalHTMLSBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeSizeGrip();
    update();
}

// The grip is offered only where it can resize something: in a window whose
// size is not fixed.
void TOxalHTMLSBar::placeSizeGrip()
{
    const QWidget *top = window();
    const bool resizable = top != this && top->minimumSize() != top->maximumSize();
    // The grip is a square as high as the parts: 17 by 17 in a bar 19 high.
    const int side = qMax(0, height() - kTopBorder);
    m_grip->setGeometry(width() - side, kTopBorder, side, side);
    m_grip->setVisible(m_sizeGrip && resizable);
}

void TOxalHTMLSBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), OxalToQColor(m_color));
    painter.setFont(font());
    if (m_simplePanel) {
        paintSimplePart(painter);
        return;
    }
    // Without panels the bar still shows one empty lowered part.
    if (shownPanels() == 0) {
        drawBevel(painter, partRect(0, partsRight()), pbLowered);
        return;
    }
    const QList<QRect> parts = partRects();
    for (int i = 0; i < parts.size(); ++i)
        paintPart(painter, i, parts.at(i));
}

void TOxalHTMLSBar::paintSimplePart(QPainter &painter)
{
    const QRect part = partRect(0, partsRight());
    drawBevel(painter, part, pbLowered);
    TOxalTextFlags flags;
    // The simple text takes its reading direction from the system locale, not from BiDiMode.
    flags.rightToLeft = QLocale::system().textDirection() == Qt::RightToLeft;
    painter.setPen(palette().color(QPalette::WindowText));
    Oxal_DrawTextFlags(painter, part.adjusted(kTextMargin, 1, -kTextMargin, -1), m_simpleText, flags);
}

void TOxalHTMLSBar::paintPart(QPainter &painter, int index, const QRect &part)
{
    TOxalHTMLStatusPanel &panel = *m_panels->Items(index);
    drawBevel(painter, part, panel.Bevel());
    // One pixel on each side is left to the bevel, and the clip keeps long text and images from
    // painting over it or into the next part.
    const QRect content = part.adjusted(1, 1, -1, -1);
    painter.save();
    painter.setClipRect(content);
    painter.setPen(palette().color(QPalette::WindowText));
    if (drawnAsPlainText(panel)) {
        drawPlainText(painter, panel, content.adjusted(kTextMargin, 0, -kTextMargin, 0));
    } else {
        // DrawPanel uses the painter's brush as the background, so the bar's colour must be set
        // before the call.
        painter.setBrush(OxalToQColor(m_color));
        DrawPanel(painter, panel, content);
    }
    painter.restore();
}

bool TOxalHTMLSBar::drawnAsPlainText(const TOxalHTMLStatusPanel &panel) const
{
    const TOxalHTMLStatusPanelStyle style = panel.Style();
    // Disabled panels of these styles fall through to DrawPanel, whose default branch offers them
    // to OnDrawPanel or draws them in grey.
    return panel.Enabled() && (style == psText || style == psTime || style == psDate || isLockKey(style));
}

void TOxalHTMLSBar::drawBevel(QPainter &painter, const QRect &rect, int bevel) const
{
    if (bevel == pbNone || rect.isEmpty())
        return;
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    // A bevel that is neither pbNone nor pbLowered is drawn raised, with the light edge at the top
    // left.
    const QColor &topLeft = bevel == pbLowered ? shadow : light;
    const QColor &bottomRight = bevel == pbLowered ? light : shadow;
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    // Drawn second, so the bottom-left and top-right corner pixels take this colour.
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

// Right-to-left alignment puts left-aligned text on the right and the reverse.
TOxalAlignment TOxalHTMLSBar::shownAlignment(const TOxalHTMLStatusPanel &panel) const
{
    if (!panel.UseRightToLeftAlignment() || panel.Alignment() == taCenter)
        return panel.Alignment();
    return panel.Alignment() == taLeftJustify ? taRightJustify : taLeftJustify;
}

void TOxalHTMLSBar::drawPlainText(QPainter &painter, const TOxalHTMLStatusPanel &panel, const QRect &rect) const
{
    TOxalTextFlags flags;
    flags.alignment = shownAlignment(panel);
    flags.rightToLeft = panel.UseRightToLeftReading();
    Oxal_DrawTextFlags(painter, rect, panel.Text(), flags);
}

void TOxalHTMLSBar::drawPanelText(QPainter &painter, const TOxalHTMLStatusPanel &panel, QRect rect) const
{
    TOxalTextFlags flags;
    flags.alignment = panel.Alignment();
    flags.layout = panel.Style() == psFileEllipsText ? tlPathEllipsis : tlEndEllipsis;
    flags.rightToLeft = panel.UseRightToLeftReading();
    const bool ellipsisStyle = panel.Style() == psEllipsText || panel.Style() == psFileEllipsText;
    // Only left-aligned ellipsis styles need the margin here; the image styles pass a rectangle
    // that is already moved in.
    if (ellipsisStyle && panel.Alignment() == taLeftJustify)
        rect.setLeft(rect.left() + kTextMargin);
    Oxal_DrawTextFlags(painter, rect, panel.Text(), flags);
}

// Draws the image centred vertically and returns what is left to its right, so that calls can be
// chained. An image 11 high in a 15 high rectangle starts 2 pixels down.
QRect TOxalHTMLSBar::drawPanelImage(QPainter &painter, const TOxalImageList &images, int index, QRect rect) const
{
    const int y = rect.top() + (rect.height() - images.Height()) / 2;
    images.Draw(painter, QPoint(rect.left(), y), index);
    rect.setLeft(rect.left() + images.Width());
    return rect;
}

// Painting and AnchorAt both place the text with this rectangle, which keeps links clickable where
// they are drawn.
QRect TOxalHTMLSBar::htmlRect(const TOxalHTMLStatusPanel &panel, const QRect &contentRect) const
{
    return contentRect.adjusted(panel.HTMLOffsetX(), panel.HTMLOffsetY(), 0, 0);
}

void TOxalHTMLSBar::drawHTMLPanel(QPainter &painter, const TOxalHTMLStatusPanel &panel, const QRect &rect)
{
    const QBrush barBrush = painter.brush();
    painter.fillRect(rect, OxalToQColor(panel.Color()));
    // The renderer hides blinking text in the brush colour.
    painter.setBrush(OxalToQColor(panel.Color()));
    TOxalHTMLDrawParams params;
    params.imageList = m_images;
    params.shadowOffset = 1;
    // True for counts 6 to 10 and false for 0 to 5.
    params.blinkPhase = m_timerCount > kBlinkTurn;
    params.linkColor = m_urlColor;
    params.shadowColor = clOxalGray;
    params.pictureContainer = m_container;
    TOxalHTMLDrawResult result;
    OxalHTMLDraw(painter, panel.Text(), htmlRect(panel, rect), params, result);
    painter.setBrush(barBrush);
}

void TOxalHTMLSBar::drawProgressPanel(QPainter &painter, const TOxalHTMLStatusPanel &panel, const QRect &rect) const
{
    const TProgressStyle &progress = panel.Progress();
    DrawGauge(painter, rect, progress.GaugePercentage(), progress.GaugeSettings(painter.font()));
}

void TOxalHTMLSBar::DrawPanel(QPainter &painter, TOxalHTMLStatusPanel &panel, const QRect &rect)
{
    // The last shown panel is stretched, so its whole area gets the background before the style
    // draws on it.
    if (panel.Index() == shownPanels() - 1)
        painter.fillRect(rect, painter.brush());
    QRect area = rect;
    switch (panel.Style()) {
    case psHTML: drawHTMLPanel(painter, panel, rect); break;
    case psProgress: drawProgressPanel(painter, panel, rect); break;
    case psImage:
        if (m_images)
            area = drawPanelImage(painter, *m_images, panel.ImageIndex(), area.adjusted(kImageMargin, 0, 0, 0));
        // With images 16 wide, the image starts 2 pixels in and the text 20 pixels in (2 + 16 +
        // 2). Without an image list the text starts at 2.
        drawPanelText(painter, panel, area.adjusted(kImageMargin, 0, 0, 0));
        break;
    case psImageList:
        if (!m_images)
            break;
        // Each pass goes on from the rectangle the previous one returned, so images 16 wide start
        // at 2, 20, 38 and so on.
        for (int line = 0; line < panel.ImageCount(); ++line)
            area = drawPanelImage(painter, *m_images, panel.GetImageIndexes(line), area.adjusted(kImageMargin, 0, 0, 0));
        break;
    case psAnimation:
        // Without frames nothing is drawn, not even the panel's text.
        if (!panel.AnimationImages() || panel.AnimationImages()->Count() == 0)
            break;
        area = drawPanelImage(painter, *panel.AnimationImages(), panel.Animated() ? panel.AnimIndex() : 0,
                              area.adjusted(kImageMargin, 0, 0, 0));
        drawPanelText(painter, panel, area.adjusted(kImageMargin, 0, 0, 0));
        break;
    case psEllipsText:
    case psFileEllipsText: drawPanelText(painter, panel, area); break;
    default:
        // A connected listener replaces the whole default drawing, including the background fill
        // and the grey text of disabled panels.
        if (isSignalConnected(QMetaMethod::fromSignal(&TOxalHTMLSBar::OnDrawPanel))) {
            Q_EMIT OnDrawPanel(this, &panel, painter, rect);
            break;
        }
        painter.fillRect(rect, painter.brush());
        if (!panel.Enabled())
            painter.setPen(OxalToQColor(0xC0C0C0));
        drawPanelText(painter, panel, area);
        break;
    }
}

// Finds the link by laying the text out again on a scratch image, so nothing on screen changes.
// The font, image list, picture container, shadow offset and rectangle must match those used by
// drawHTMLPanel, or the hit areas would shift from the drawn links. The panel's style is not
// checked.
QString TOxalHTMLSBar::AnchorAt(const QPoint &point)
{
    const int index = GetPanel(point.x());
    if (index < 0)
        return {};
    const TOxalHTMLStatusPanel &panel = *m_panels->Items(index);
    QImage image = Oxal_MeasuringImage(*this);
    QPainter painter(&image);
    painter.setFont(font());
    TOxalHTMLDrawParams params;
    params.imageList = m_images;
    params.hitTest = true;
    params.point = point;
    params.shadowOffset = 1;
    params.linkColor = m_urlColor;
    params.shadowColor = clOxalGray;
    params.pictureContainer = m_container;
    TOxalHTMLDrawResult result;
    const QRect content = PanelRect(index).adjusted(1, 1, -1, -1);
    if (!OxalHTMLDraw(painter, panel.Text(), htmlRect(panel, content), params, result))
        return {};
    return result.anchor;
}

void TOxalHTMLSBar::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    // The index is -1 for a press outside the parts, and the signals pass that on, so slots must
    // expect it.
    const int panel = GetPanel(point.x());
    if (event->button() == Qt::LeftButton)
        Q_EMIT OnPanelClick(panel);
    else if (event->button() == Qt::RightButton)
        Q_EMIT OnPanelRightClick(panel);
    // Read after the click signals, so a slot that changes the panel's text also changes which
    // link is found. OnAnchorClick fires only when Oxal_OpenDesktopLink returns false.
    const QString anchor = AnchorAt(point);
    if (!anchor.isEmpty() && !Oxal_OpenDesktopLink(anchor))
        Q_EMIT OnAnchorClick(anchor);
}

void TOxalHTMLSBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    // QWidget's version calls mousePressEvent, so a double click also emits the click signal and
    // follows a link before OnPanelDblClick.
    QWidget::mouseDoubleClickEvent(event);
    Q_EMIT OnPanelDblClick(GetPanel(event->position().toPoint().x()));
}

void TOxalHTMLSBar::mouseMoveEvent(QMouseEvent *event)
{
    followAnchor(event->position().toPoint());
    QWidget::mouseMoveEvent(event);
}

void TOxalHTMLSBar::followAnchor(const QPoint &point)
{
    const QString anchor = AnchorAt(point);
    const int panel = GetPanel(point.x());
    // A tooltip belongs to one panel, so it is hidden as soon as the pointer enters another or a
    // gap.
    if (panel != m_mousePanel) {
        QToolTip::hideText();
        m_mousePanel = panel;
    }
    // The hand cursor serves as the record of being over a link. m_anchor keeps its last value
    // after the pointer leaves, so coming back to the same link is recognised by the missing hand
    // and emits OnAnchorEnter again.
    const bool handCursor = cursor().shape() == Qt::PointingHandCursor;
    // Moving straight from one link to another emits a new OnAnchorEnter without an OnAnchorExit
    // between them.
    if (!anchor.isEmpty() && (!handCursor || anchor != m_anchor)) {
        m_anchor = anchor;
        setCursor(Qt::PointingHandCursor);
        if (m_anchorHint)
            QToolTip::hideText();
        Q_EMIT OnAnchorEnter(anchor);
    } else if (anchor.isEmpty() && handCursor) {
        unsetCursor();
        Q_EMIT OnAnchorExit(QString());
    }
}

void TOxalHTMLSBar::showHint(QHelpEvent *event)
{
    const int index = GetPanel(event->pos().x());
    if (index < 0)
        return;
    const TOxalHTMLStatusPanel &panel = *m_panels->Items(index);
    // With AnchorHint on, a link's target takes precedence over the panel's hint, which still
    // shows where the HTML has no link under the pointer.
    if (panel.Style() == psHTML && m_anchorHint) {
        const QString anchor = AnchorAt(event->pos());
        if (!anchor.isEmpty()) {
            QToolTip::showText(event->globalPos() + kAnchorHintOffset, anchor, this);
            return;
        }
    }
    if (!panel.Hint().isEmpty())
        QToolTip::showText(event->globalPos(), panel.Hint(), this);
}
