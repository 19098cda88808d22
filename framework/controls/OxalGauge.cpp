/*
 * Turns a position within a range into a whole percentage and paints it from a cached picture. A
 * change marks the picture stale through redraw, which asks for a repaint at once or waits on a
 * timer for the rest of the frame. paintEvent then rebuilds the picture if it is stale or resized,
 * and copies it to the widget. Position and range changes reach redraw through recomputePercent,
 * which compares against m_percentDone.
 */
#include "OxalGauge.h"

#include "Oxal_Colors.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace {

// A frame of the screen: the picture still follows the work smoothly.
constexpr qint64 FrameMs = 40;

} // namespace

TOxalGauge::TOxalGauge(QWidget *parent)
    : QWidget(parent), m_foreColor(clBlack), m_backColor(clBtnFace), m_color(clBtnFace)
{
    // Qt does not erase the background first, so paintEvent has to cover the whole widget; its
    // image has the widget's size.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(100, 18);
    m_paintDue.setSingleShot(true);
    connect(&m_paintDue, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

template <typename Value>
void TOxalGauge::setAndRedraw(Value &field, Value value)
{
    if (field == value)
        return;
    field = value;
    redraw();
}

void TOxalGauge::SetKind(TGaugeKind value) { setAndRedraw(m_kind, value); }
void TOxalGauge::SetCaption(const QString &value) { setAndRedraw(m_caption, value); }
void TOxalGauge::SetShowText(bool value) { setAndRedraw(m_showText, value); }
void TOxalGauge::SetShowPercentSymbol(bool value) { setAndRedraw(m_showPercentSymbol, value); }
void TOxalGauge::SetBevel(TBevelShape value) { setAndRedraw(m_bevel, value); }
void TOxalGauge::SetProgressBevel(TBevelShape value) { setAndRedraw(m_progressBevel, value); }
void TOxalGauge::SetBevelMargin(int value) { setAndRedraw(m_bevelMargin, value); }
void TOxalGauge::SetForeColor(TColor value) { setAndRedraw(m_foreColor, value); }
void TOxalGauge::SetBackColor(TColor value) { setAndRedraw(m_backColor, value); }
void TOxalGauge::SetColor(TColor value) { setAndRedraw(m_color, value); }

void TOxalGauge::SetMinValue(int value)
{
    if (value == m_minValue)
        return;
    m_minValue = value;
    recomputePercent();
}

void TOxalGauge::SetMaxValue(int value)
{
    if (value == m_maxValue)
        return;
    m_maxValue = value;
    recomputePercent();
}

void TOxalGauge::SetProgress(int value)
{
    if (value == m_progress || value < m_minValue || value > m_maxValue)
        return;
    m_progress = value;
    recomputePercent();
}

// Computed in 64 bits, so that a range of millions of steps gives no overflow.
int TOxalGauge::currentPercent() const
{
    const qint64 range = qint64(m_maxValue) - m_minValue;
    // Division drops the fraction: 2 in a range of 0 to 3 gives 200 / 3 = 66. An empty range
    // counts as 0.
    const qint64 percent = range == 0 ? 0 : (qint64(m_progress) - m_minValue) * 100 / range;
    return int(std::clamp<qint64>(percent, 0, 100));
}

void TOxalGauge::recomputePercent()
{
    const int percent = currentPercent();
    if (percent == m_percentDone)
        return;
    m_percentDone = percent;
    redraw();
}

void TOxalGauge::Prepare(int minValue, int maxValue, const QString &caption)
{
    SetCaption(caption);
    SetMinValue(minValue);
    SetMaxValue(maxValue);
    // The range must be set before this, because SetProgress ignores a value outside the current
    // limits.
    SetProgress(minValue);
}

void TOxalGauge::Clear()
{
    SetCaption(QString());
    SetProgress(m_minValue);
}

void TOxalGauge::AddProgress(int step)
{
    SetProgress(m_progress + step);
    recomputePercent();
}

void TOxalGauge::redraw()
{
    m_upToDate = false;
    // The pending paint will pick up this change too, as it reads the fields when it runs.
    if (m_paintDue.isActive())
        return;
    // Before the first paint there is nothing to wait for. Later, a change 15 ms after a paint
    // waits another 25.
    const qint64 sincePaint = m_sincePaint.isValid() ? m_sincePaint.elapsed() : FrameMs;
    if (sincePaint < FrameMs)
        m_paintDue.start(int(FrameMs - sincePaint));
    else
        update();
}

void TOxalGauge::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The cached picture was drawn with the old font or palette, and its size alone would not show
    // that.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        redraw();
}

void TOxalGauge::paintEvent(QPaintEvent *)
{
    if (m_image.size() != size()) {
        m_image = QImage(size(), QImage::Format_RGB32);
        m_overlay = QImage(size(), QImage::Format_RGB32);
        m_upToDate = false;
    }
    // A widget with no area has a null image, which cannot be painted on.
    if (m_image.isNull())
        return;
    if (!m_upToDate) {
        redrawImage();
        m_upToDate = true;
    }
    QPainter(this).drawImage(0, 0, m_image);
    m_sincePaint.start();
}

void TOxalGauge::redrawImage()
{
    // The first paint may come before a setter has computed the percentage, while it is still -1.
    m_percentDone = currentPercent();
    QPainter image(&m_image);
    const QRect area = drawBackground(image);
    // combineOverlay opens its own painter on this image, and an image takes one painter at a
    // time.
    image.end();
    // Black is zero in the exclusive-or, so untouched overlay pixels leave the background as it
    // is.
    m_overlay.fill(Qt::black);
    QPainter overlay(&m_overlay);
    drawKind(overlay, area);
    overlay.end();
    combineOverlay();
    if (m_showText)
        drawText(area);
}

void TOxalGauge::combineOverlay()
{
    QPainter image(&m_image);
    image.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    image.drawImage(0, 0, m_overlay);
}

QString TOxalGauge::ShownText() const
{
    // At 0 percent even a set caption stays hidden.
    if (!m_showText || m_percentDone <= 0)
        return {};
    if (m_kind == gkModernPie)
        return QStringLiteral("%1%").arg(m_percentDone);
    if (m_showPercentSymbol)
        return QStringLiteral("%1 %2%").arg(m_caption).arg(m_percentDone);
    return m_caption;
}
