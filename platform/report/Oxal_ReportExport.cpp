// The written outputs of a report: PDF, page pictures, CSV and plain text.

#include "Oxal_Report.h"

#include "Oxal_ReportPainter.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QTextStream>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QPageSize pageSizeOf(const TOxalPreparedPage &page)
{
    return QPageSize(page.paperSize, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// Qt's writer sets only the title and creator of the document information;
// author and subject go into its XMP packet, where readers find them.
QByteArray xmpMetadata(const QString &title, const QString &author, const QString &subject)
{
    const auto escaped = [](const QString &text) { return text.toHtmlEscaped(); };
    return uR"(<?xpacket begin="" id="W5M0MpCehiHzreSzNTczkc9d"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/">
 <rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#">
  <rdf:Description rdf:about="" xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:pdf="http://ns.adobe.com/pdf/1.3/">
   <dc:title><rdf:Alt><rdf:li xml:lang="x-default">%1</rdf:li></rdf:Alt></dc:title>
   <dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>
   <dc:description><rdf:Alt><rdf:li xml:lang="x-default">%3</rdf:li></rdf:Alt></dc:description>
  </rdf:Description>
 </rdf:RDF>
</x:xmpmeta>
<?xpacket end="w"?>)"_s
        .arg(escaped(title), escaped(author), escaped(subject))
        .toUtf8();
}

QString plainText(const TOxalPreparedItem &item)
{
    return item.object->html ? QTextDocumentFragment::fromHtml(item.text).toPlainText() : item.text;
}

// The memo texts of each band placement, left to right: the rows of the
// table outputs.
QList<QStringList> textRows(const QList<TOxalPreparedPage> &pages)
{
    QList<QStringList> rows;
    for (const TOxalPreparedPage &page : pages) {
        QList<const TOxalPreparedItem *> memos;
        for (const TOxalPreparedItem &item : page.items) {
            if (item.object->kind == TOxalReportObjectKind::Memo)
                memos << &item;
        }
        std::stable_sort(memos.begin(), memos.end(), [](const TOxalPreparedItem *a, const TOxalPreparedItem *b) {
            return a->line != b->line ? a->line < b->line : a->rect.left() < b->rect.left();
        });
        int line = -1;
        for (const TOxalPreparedItem *memo : memos) {
            if (memo->line != line)
                rows.append(QStringList());
            line = memo->line;
            rows.last() << plainText(*memo);
        }
    }
    return rows;
}

QString csvField(QString text)
{
    static const QRegularExpression special(u"[;\"\r\n]"_s);
    if (!text.contains(special))
        return text;
    return u'"' + text.replace(u'"', u"\"\""_s) + u'"';
}

bool writeText(const QString &fileName, const QString &content, QString &error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = u"Το αρχείο «%1» δεν γράφεται: %2"_s.arg(fileName, file.errorString());
        return false;
    }
    file.write(content.toUtf8());
    return true;
}

} // namespace

bool TOxalReport::ExportToPdf(const QString &fileName, const QString &author, const QString &subject)
{
    if (!PrepareReport())
        return false;
    QPdfWriter writer(fileName);
    writer.setTitle(Name());
    writer.setCreator(author);
    writer.setDocumentXmpMetadata(xmpMetadata(Name(), author, subject));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(pageSizeOf(m_prepared.first()));
    QPainter painter;
    if (!painter.begin(&writer))
        return fail(u"Το αρχείο «%1» δεν γράφεται"_s.arg(fileName));
    TOxalReportPainter pagePainter;
    for (int index = 0; index < m_prepared.size(); ++index) {
        if (index > 0) {
            writer.setPageSize(pageSizeOf(m_prepared.at(index)));
            writer.newPage();
        }
        pagePainter.paint(painter, m_prepared.at(index));
    }
    painter.end();
    return true;
}

bool TOxalReport::ExportToPng(const QString &fileName, int dotsPerInch)
{
    if (!PrepareReport())
        return false;
    TOxalReportPainter pagePainter;
    const double dotsPerMm = dotsPerInch / 25.4;
    for (int index = 0; index < m_prepared.size(); ++index) {
        const TOxalPreparedPage &page = m_prepared.at(index);
        QImage image((page.paperSize * dotsPerMm).toSize(), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dotsPerMm * 1000));
        image.setDotsPerMeterY(qRound(dotsPerMm * 1000));
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        pagePainter.paint(painter, page);
        painter.end();
        const QString pageFile = fileName.arg(index + 1);
        if (!image.save(pageFile, "PNG"))
            return fail(u"Το αρχείο «%1» δεν γράφεται"_s.arg(pageFile));
    }
    return true;
}

bool TOxalReport::ExportToCsv(const QString &fileName)
{
    if (!PrepareReport())
        return false;
    QString content;
    for (const QStringList &row : textRows(m_prepared)) {
        QStringList fields;
        for (const QString &text : row)
            fields << csvField(text);
        content += fields.join(u';') + u"\r\n"_s;
    }
    return writeText(fileName, content, m_error);
}

bool TOxalReport::ExportToText(const QString &fileName)
{
    if (!PrepareReport())
        return false;
    QString content;
    for (const QStringList &row : textRows(m_prepared))
        content += row.join(u' ') + u'\n';
    return writeText(fileName, content, m_error);
}
