#pragma once

#include <QFontMetrics>
#include <QHash>
#include <QStaticText>
#include <QString>

#include <memory>

class QFont;
class QPaintDevice;

// Text measuring for the mini-HTML renderer. Painting and every pointer move
// lay the same texts out again, so run widths are kept per font and
// resolution for the thread's later calls.
class TOxalHTMLFontMetrics
{
public:
    TOxalHTMLFontMetrics(const QFont &font, QPaintDevice *device);

    // The width of a single-line run; with prefix "&" underlines the next
    // character and "&&" draws one "&".
    int width(const QString &run, bool prefix);
    int blankWidth() const { return m_blankWidth; }
    // Lines are measured with the external leading and drawn without it.
    int lineHeight() const { return m_lineHeight; }
    const QFontMetrics &metrics() const { return m_metrics; }
    // The text laid out once for drawing with this font (no prefix, no tabs).
    const QStaticText &staticText(const QString &text);

private:
    QFontMetrics m_metrics;
    QHash<QString, int> m_widths;
    QHash<QString, QStaticText> m_texts;
    int m_blankWidth;
    int m_lineHeight;
};

// The metrics of font on device, shared by all calls of the thread.
std::shared_ptr<TOxalHTMLFontMetrics> OxalHTMLFontMetrics(const QFont &font, QPaintDevice *device);
