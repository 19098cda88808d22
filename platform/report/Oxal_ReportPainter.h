#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>

class QPaintDevice;
class QPainter;
class QRectF;
class QTextLayout;
struct TOxalPreparedItem;
struct TOxalPreparedPage;
struct TOxalReportObject;

// Paints a prepared page with the painter's origin at the paper's corner,
// in the device's own resolution: fonts keep their point sizes and bars
// their vector form on screen, printer, PDF and picture alike.
class TOxalReportPainter
{
public:
    void paint(QPainter &painter, const TOxalPreparedPage &page);

private:
    void paintItem(QPainter &painter, const TOxalPreparedItem &item, const QRectF &rect);
    void paintMemo(QPainter &painter, const TOxalPreparedItem &item, const QRectF &rect);
    void paintRichText(QPainter &painter, const TOxalPreparedItem &item, const QRectF &rect);
    void paintPicture(QPainter &painter, const TOxalPreparedItem &item, const QRectF &rect);
    bool drawKeptLine(QPainter &painter, const TOxalReportObject &object, const QRectF &area, const QString &text);
    const QImage &picture(const QString &fileName);
    const QFont &fontOf(const TOxalReportObject &object);

    QHash<QString, QImage> m_pictures;
    QHash<const TOxalReportObject *, QFont> m_fonts;
    // The font a plain memo last set, while nothing has changed it since.
    std::optional<QFont> m_fontSet;
    // Each memo's one-line texts laid out, as many as it is allowed to keep.
    QHash<const TOxalReportObject *, QHash<QString, std::shared_ptr<QTextLayout>>> m_lines;
    const QPaintDevice *m_linesDevice = nullptr;
};
