#pragma once

#include "Oxal_HTMLDraw.h"

#include "HTMLPixels.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

// A white canvas of a given resolution with the tests' fixed font, DejaVu
// Sans at 10 points, and black text.
class HTMLTestCanvas
{
public:
    explicit HTMLTestCanvas(int dpi = 96, QSize size = QSize(400, 300))
        : m_image(size, QImage::Format_ARGB32)
    {
        m_image.setDotsPerMeterX(qRound(dpi / 0.0254));
        m_image.setDotsPerMeterY(qRound(dpi / 0.0254));
        m_image.fill(Qt::white);
        m_font = QFont(QStringLiteral("DejaVu Sans"));
        m_font.setPointSize(10);
    }

    static QFont fixedFont(int points = 10)
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(points);
        return font;
    }

    // Runs the renderer on a fresh painter; the canvas keeps what it drew.
    bool run(const QString &text, const QRect &rect, const TOxalHTMLDrawParams &params,
             TOxalHTMLDrawResult &result)
    {
        QPainter painter(&m_image);
        painter.setFont(m_font);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        return OxalHTMLDraw(painter, text, rect, params, result);
    }

    TOxalHTMLDrawResult measure(const QString &text, const QRect &rect, bool wordWrap = true)
    {
        TOxalHTMLDrawParams params;
        params.measureOnly = true;
        params.wordWrap = wordWrap;
        TOxalHTMLDrawResult result;
        run(text, rect, params, result);
        return result;
    }

    TOxalHTMLDrawResult draw(const QString &text, const QRect &rect, TOxalHTMLDrawParams params = {})
    {
        TOxalHTMLDrawResult result;
        run(text, rect, params, result);
        return result;
    }

    QFontMetrics metrics(const QFont &font) const { return QFontMetrics(font, &m_image); }
    QFontMetrics metrics() const { return metrics(m_font); }
    // The height of one line of text as the renderer measures it.
    int lineHeight(const QFont &font) const
    {
        const QFontMetrics fm = metrics(font);
        return fm.height() + qMax(0, fm.leading());
    }
    int lineHeight() const { return lineHeight(m_font); }
    int width(const QString &text) const { return metrics().horizontalAdvance(text); }

    QImage &image() { return m_image; }
    QFont font() const { return m_font; }

    // True when some pixel of the area is not white.
    bool inked(const QRect &area) const
    {
        const QRect clipped = area.intersected(m_image.rect());
        for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
            for (int x = clipped.left(); x <= clipped.right(); ++x) {
                if (m_image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
            }
        }
        return false;
    }

    int countPixels(const QRect &area, QRgb color) const { return ::countPixels(m_image, area, color); }

    // The first column from the left that holds ink within rows top..bottom, -1 for none.
    int firstInkedColumn(int top, int bottom) const
    {
        for (int x = 0; x < m_image.width(); ++x) {
            if (inked(QRect(x, top, 1, bottom - top + 1)))
                return x;
        }
        return -1;
    }

    int firstInkedRow() const { return ::firstInkedRow(m_image, qRgb(255, 255, 255)); }

private:
    QImage m_image;
    QFont m_font;
};
