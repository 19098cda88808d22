#include "Oxal_ReportPainter.h"

#include "Oxal_ReportBarcode.h"
#include "Oxal_ReportPrepared.h"
#include "Oxal_ReportRichText.h"
#include "Oxal_ReportTemplate.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

// Templates come from folders the office writes to: an HTML memo's <img> or
// style sheet link must not read a file from anywhere on the disk, since
// pictures are taken only from the report folder.
class TOxalMemoDocument : public QTextDocument
{
protected:
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

QFont makeFont(const TOxalReportFont &wanted)
{
    QFont font(wanted.name);
    font.setPointSizeF(wanted.size);
    font.setBold(wanted.bold);
    font.setItalic(wanted.italic);
    font.setUnderline(wanted.underline);
    return font;
}

// Turned objects are drawn in a frame whose width is the object's height,
// reading upwards as a turned label does.
QRectF turn(QPainter &painter, const QRectF &rect)
{
    painter.translate(rect.bottomLeft());
    painter.rotate(-90);
    return QRectF(0, 0, rect.height(), rect.width());
}

void paintFrame(QPainter &painter, const TOxalReportObject &object, const QRectF &rect, double scale)
{
    if (object.fillColor.isValid())
        painter.fillRect(rect, object.fillColor);
    if (!object.frameColor.isValid())
        return;
    painter.setPen(QPen(object.frameColor, object.frameWidth * scale));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}

// The office's flags are "+" and "-", the script's True and False.
bool ticks(const QString &value)
{
    const QString text = value.trimmed();
    return !text.isEmpty() && text != u'0' && text != u'-' && text.compare(u"False", Qt::CaseInsensitive) != 0;
}

// A square box at the object's left, as tall as the object allows, with a
// tick inside when the value holds.
void paintCheckBox(QPainter &painter, const TOxalReportObject &object, const QRectF &rect, const QString &value,
                   double scale)
{
    const double side = std::min(rect.width(), rect.height());
    const QRectF box(rect.left(), rect.center().y() - side / 2, side, side);
    if (object.fillColor.isValid())
        painter.fillRect(box, object.fillColor);
    const QColor ink = object.frameColor.isValid() ? object.frameColor : QColor(Qt::black);
    painter.setPen(QPen(ink, object.frameWidth * scale));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    if (!ticks(value))
        return;
    painter.setPen(QPen(ink, std::max(side / 8, object.frameWidth * scale), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF tick[] = {{box.left() + side * 0.2, box.top() + side * 0.55},
                            {box.left() + side * 0.42, box.top() + side * 0.78},
                            {box.left() + side * 0.8, box.top() + side * 0.25}};
    painter.drawPolyline(tick, 3);
}

void paintShape(QPainter &painter, const TOxalReportObject &object, const QRectF &rect, double scale)
{
    painter.setPen(object.frameColor.isValid() ? QPen(object.frameColor, object.frameWidth * scale) : QPen(Qt::NoPen));
    painter.setBrush(object.fillColor.isValid() ? QBrush(object.fillColor) : QBrush(Qt::NoBrush));
    switch (object.shape) {
    case TOxalReportShapeKind::Rectangle:
        painter.drawRect(rect);
        break;
    case TOxalReportShapeKind::RoundRectangle:
        painter.drawRoundedRect(rect, 10, 10, Qt::RelativeSize);
        break;
    case TOxalReportShapeKind::Ellipse:
        painter.drawEllipse(rect);
        break;
    }
}

// A memo's texts that came once may all differ; past this many it keeps no more.
constexpr qsizetype MaxKeptLinesPerMemo = 1024;

// What QPainter::drawText draws in one line, without wrapping, in a font
// with no line through or under it; other texts go to it.
bool keepsAsOneLine(const QString &text, const QFont &font, Qt::Alignment alignment)
{
    if (text.isEmpty() || font.underline() || font.strikeOut() || font.overline()
        || (alignment & (Qt::AlignJustify | Qt::AlignBaseline)))
        return false;
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() < 0x20 || c == u'\x9c' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

// The layout QPainter::drawText makes of such a text, in the painter's font
// and direction, left aligned within a line that never ends.
std::shared_ptr<QTextLayout> layOutLine(const QString &text, const QPainter &painter)
{
    auto layout = std::make_shared<QTextLayout>(text, painter.font());
    QTextOption option;
    option.setTextDirection(painter.layoutDirection());
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

// Placed in `area` and clipped to it where it overflows, as drawText places
// and clips it.
void drawLine(QPainter &painter, const QTextLayout &layout, const QRectF &area, Qt::Alignment alignment)
{
    const QTextLine line = layout.lineAt(0);
    const qreal height = line.ascent() + line.descent();
    const qreal width = line.naturalTextWidth();
    qreal top = 0;
    if (alignment & Qt::AlignBottom)
        top = area.height() - height;
    else if (alignment & Qt::AlignVCenter)
        top = (area.height() - height) / 2;
    qreal boundsLeft = 0;
    qreal left = 0;
    if (alignment & Qt::AlignRight) {
        boundsLeft = area.width() - width;
        left = area.width() - line.horizontalAdvance();
    } else if (alignment & Qt::AlignHCenter) {
        boundsLeft = (area.width() - width) / 2;
        left = (area.width() - line.horizontalAdvance()) / 2;
    }
    const bool clipped = !area.contains(QRectF(area.x() + boundsLeft, area.y() + top, width, height));
    if (clipped) {
        painter.save();
        painter.setClipRect(area, Qt::IntersectClip);
    }
    line.draw(&painter, QPointF(area.x() + left, area.y() + top));
    if (clipped)
        painter.restore();
}

} // namespace

void TOxalReportPainter::paint(QPainter &painter, const TOxalPreparedPage &page)
{
    m_fontSet.reset();
    const double scale = painter.device()->logicalDpiX() / 96.0;
    const double scaleY = painter.device()->logicalDpiY() / 96.0;
    for (const TOxalPreparedItem &item : page.items) {
        const QRectF rect(item.rect.left() * scale, item.rect.top() * scaleY, item.rect.width() * scale,
                          item.rect.height() * scaleY);
        // Plain memos, the bulk of a list, change only pen and font, which
        // each sets anew; the others turn, clip or fill and are undone.
        const bool plain = item.object->kind == TOxalReportObjectKind::Memo && !item.object->html
            && item.object->rotation == 0;
        if (!plain)
            painter.save();
        paintItem(painter, item, rect);
        if (!plain) {
            painter.restore();
            m_fontSet.reset();
        }
    }
}

void TOxalReportPainter::paintItem(QPainter &painter, const TOxalPreparedItem &item, const QRectF &rect)
{
    const TOxalReportObject &object = *item.object;
    const double scale = painter.device()->logicalDpiX() / 96.0;
    switch (object.kind) {
    case TOxalReportObjectKind::Memo:
        paintFrame(painter, object, rect, scale);
        paintMemo(painter, item, rect);
        break;
    case TOxalReportObjectKind::Shape:
        paintShape(painter, object, rect, scale);
        break;
    case TOxalReportObjectKind::Line:
        painter.setPen(QPen(object.frameColor.isValid() ? object.frameColor : QColor(Qt::black),
                            object.frameWidth * scale));
        painter.drawLine(rect.topLeft(), rect.bottomRight());
        break;
    case TOxalReportObjectKind::Picture:
        paintPicture(painter, item, rect);
        break;
    case TOxalReportObjectKind::Barcode:
        if (object.fillColor.isValid())
            painter.fillRect(rect, object.fillColor);
        OxalReportBarcode::paint(painter, object.rotation == 90 ? turn(painter, rect) : rect, object, item.text);
        break;
    case TOxalReportObjectKind::CheckBox:
        paintCheckBox(painter, object, rect, item.text, scale);
        break;
    case TOxalReportObjectKind::RichText:
        paintFrame(painter, object, rect, scale);
        paintRichText(painter, item, rect);
        break;
    case TOxalReportObjectKind::SubReport:
        break; // its page's objects are items of their own
    }
}

void TOxalReportPainter::paintRichText(QPainter &painter, const TOxalPreparedItem &item, const QRectF &rect)
{
    TOxalMemoDocument document;
    document.documentLayout()->setPaintDevice(painter.device());
    document.setDocumentMargin(0);
    if (!OxalReportRichText::read(item.text, document))
        return;
    document.setTextWidth(rect.width());
    painter.translate(rect.topLeft());
    painter.setClipRect(QRectF(QPointF(0, 0), rect.size()));
    document.drawContents(&painter);
}

void TOxalReportPainter::paintMemo(QPainter &painter, const TOxalPreparedItem &item, const QRectF &rect)
{
    const TOxalReportObject &object = *item.object;
    if (item.text.isEmpty())
        return;
    const QRectF area = object.rotation == 90 ? turn(painter, rect) : rect;
    const QFont &font = fontOf(object);
    if (!object.html) {
        // Setting a font, even the one it holds, makes the painter resolve
        // it and look its font engine up again at the next text.
        if (m_fontSet != font) {
            painter.setFont(font);
            m_fontSet = font;
        }
        painter.setPen(object.font.color);
        if (!drawKeptLine(painter, object, area, item.text))
            painter.drawText(area, int(object.alignment) | (object.wordWrap ? Qt::TextWordWrap : 0), item.text);
        return;
    }
    TOxalMemoDocument document;
    document.documentLayout()->setPaintDevice(painter.device());
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setAlignment(object.alignment & Qt::AlignHorizontal_Mask);
    if (!object.wordWrap)
        option.setWrapMode(QTextOption::NoWrap);
    document.setDefaultTextOption(option);
    document.setDefaultStyleSheet(QStringLiteral("body { color: %1; }").arg(object.font.color.name()));
    document.setHtml(item.text);
    document.setTextWidth(area.width());
    painter.translate(area.topLeft());
    painter.setClipRect(QRectF(QPointF(0, 0), area.size()));
    document.drawContents(&painter);
}

// Shaping a text costs more than writing it out: the texts a memo repeats
// page after page, headings, dates and names, are laid out once.
bool TOxalReportPainter::drawKeptLine(QPainter &painter, const TOxalReportObject &object, const QRectF &area,
                                      const QString &text)
{
    if (object.wordWrap || area.isEmpty() || painter.pen().style() == Qt::NoPen
        || !keepsAsOneLine(text, painter.font(), object.alignment))
        return false;
    // Laid out in the fonts resolved for the device they were drawn on.
    if (m_linesDevice != painter.device()) {
        m_lines.clear();
        m_linesDevice = painter.device();
    }
    QHash<QString, std::shared_ptr<QTextLayout>> &kept = m_lines[&object];
    auto found = kept.find(text);
    if (found == kept.end()) {
        if (kept.size() >= MaxKeptLinesPerMemo)
            return false;
        found = kept.insert(text, layOutLine(text, painter));
    }
    drawLine(painter, **found, area, object.alignment);
    return true;
}

void TOxalReportPainter::paintPicture(QPainter &painter, const TOxalPreparedItem &item, const QRectF &rect)
{
    const QImage &image = picture(item.object->pictureFile);
    if (image.isNull())
        return;
    const QSizeF size = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
    const QRectF target(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.drawImage(target, image);
}

const QFont &TOxalReportPainter::fontOf(const TOxalReportObject &object)
{
    auto found = m_fonts.find(&object);
    if (found == m_fonts.end())
        found = m_fonts.insert(&object, makeFont(object.font));
    return *found;
}

const QImage &TOxalReportPainter::picture(const QString &fileName)
{
    auto found = m_pictures.find(fileName);
    if (found == m_pictures.end())
        found = m_pictures.insert(fileName, QImage(fileName));
    return *found;
}
