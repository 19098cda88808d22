/*
 * Keeps text measurements for reuse in two levels: a registry per thread maps font and resolution
 * to a metrics object, which in turn holds run widths and laid-out texts. Each level is emptied as
 * a whole when it reaches its bound, then filled again on demand. Nothing is locked, so a metrics
 * object must stay on the thread that obtained it.
 */
#include "Oxal_HTMLMetrics.h"

#include <QCoreApplication>
#include <QFont>
#include <QPaintDevice>
#include <QThread>

namespace {

// Bounds of the caches: a few fonts and a few thousand words are what the
// screens of one window use; beyond that they start again.
constexpr qsizetype kMaxFonts = 64;
constexpr qsizetype kMaxWidthsPerFont = 8192;
constexpr qsizetype kMaxTextsPerFont = 1024;

constexpr int kTextFlags = Qt::TextSingleLine | Qt::TextExpandTabs;

} // namespace

// The other values are computed from m_metrics, so it must stay declared before them. A negative
// leading counts as 0 and does not shrink the line.
TOxalHTMLFontMetrics::TOxalHTMLFontMetrics(const QFont &font, QPaintDevice *device)
    : m_metrics(font, device)
    , m_blankWidth(m_metrics.horizontalAdvance(QLatin1Char(' ')))
    , m_lineHeight(m_metrics.height() + qMax(0, m_metrics.leading()))
{
}

int TOxalHTMLFontMetrics::width(const QString &run, bool prefix)
{
    // Such runs bypass the cache: its key is the run alone, and the same text has another width
    // when "&" is a prefix.
    const bool hasPrefix = prefix && run.contains(QLatin1Char('&'));
    if (hasPrefix || run.contains(QLatin1Char('\t')))
        return m_metrics.size(kTextFlags | (hasPrefix ? Qt::TextShowMnemonic : 0), run).width();
    const auto known = m_widths.constFind(run);
    if (known != m_widths.constEnd())
        return *known;
    if (m_widths.size() >= kMaxWidthsPerFont)
        m_widths.clear();
    const int width = m_metrics.horizontalAdvance(run);
    m_widths.insert(run, width);
    return width;
}

// The reference holds only until the next call, which may clear the cache or move its entries.
const QStaticText &TOxalHTMLFontMetrics::staticText(const QString &text)
{
    auto known = m_texts.find(text);
    if (known == m_texts.end()) {
        if (m_texts.size() >= kMaxTextsPerFont)
            m_texts.clear();
        QStaticText laidOut(text);
        // Otherwise Qt would guess the format and could read text with tags as rich text.
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
        known = m_texts.insert(text, laidOut);
    }
    return *known;
}

namespace {

using MetricsRegistry = QHash<QString, std::shared_ptr<TOxalHTMLFontMetrics>>;

MetricsRegistry &threadRegistry()
{
    thread_local MetricsRegistry registry;
    return registry;
}

// Fonts must go before the application that owns the font engines.
void clearRegistry() { threadRegistry().clear(); }

} // namespace

std::shared_ptr<TOxalHTMLFontMetrics> OxalHTMLFontMetrics(const QFont &font, QPaintDevice *device)
{
    MetricsRegistry &registry = threadRegistry();
    // The registry is empty on first use and after the clean-up, so a later application registers
    // the routine again. Removing it first prevents a double entry.
    if (registry.isEmpty() && QCoreApplication::instance()
        && QThread::currentThread() == QCoreApplication::instance()->thread()) {
        qRemovePostRoutine(clearRegistry);
        qAddPostRoutine(clearRegistry);
    }
    // The resolution belongs in the key because a font in points has other pixel widths on another
    // device.
    const QString key = font.key() + QLatin1Char('@') + QString::number(device->logicalDpiX())
        + QLatin1Char('x') + QString::number(device->logicalDpiY());
    auto found = registry.find(key);
    if (found == registry.end()) {
        if (registry.size() >= kMaxFonts)
            registry.clear();
        found = registry.insert(key, std::make_shared<TOxalHTMLFontMetrics>(font, device));
    }
    // The shared pointer keeps the caller's metrics alive even if a later call clears the
    // registry.
    return *found;
}
