/*
 * Turns a report's cells into an OpenDocument spreadsheet: a zip archive holding a type marker, a
 * manifest and one XML document. The XML is built whole in memory, in two passes over the cells:
 * the first gathers the number formats in use, the second writes the rows, whose cells refer to
 * those formats by name. Both passes classify a text with the same Oxal_ReportCellValue, which is
 * what makes the names agree. The three entries are then handed to libzip, which writes the file
 * when the archive is closed.
 */
#include "Oxal_ReportOdsWriter.h"

#include "Oxal_ReportCellValue.h"
#include "Oxal_ReportCells.h"
#include "Oxal_ReportFileWrite.h"

#include <QFile>
#include <QXmlStreamWriter>

#include <algorithm>

#include <zip.h>

using namespace Qt::StringLiterals;

namespace {

// Has to equal the media type the manifest gives for "/", and takes no line break at its end,
// since the bytes go into the entry as they stand.
const QByteArray mimeType = "application/vnd.oasis.opendocument.spreadsheet";

// Another part added to the archive needs its own file-entry here. The XML declaration must stay
// the very first bytes, so the raw string opens right before it.
const QByteArray manifest = R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:version="1.2" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
)";

const QString tableNs = u"urn:oasis:names:tc:opendocument:xmlns:table:1.0"_s;
const QString textNs = u"urn:oasis:names:tc:opendocument:xmlns:text:1.0"_s;
const QString officeNs = u"urn:oasis:names:tc:opendocument:xmlns:office:1.0"_s;
const QString styleNs = u"urn:oasis:names:tc:opendocument:xmlns:style:1.0"_s;
const QString numberNs = u"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"_s;

const QString dateCellStyle = u"date"_s;

// The cell styles of numbers: one for each way of printing numbers that the
// report's cells use, gathered before the cells are written.
class OdsNumberStyles
{
public:
    // A format's place in the list becomes its number, in order of first appearance: cells with
    // two decimals grouped, none ungrouped, then two grouped again give number0, number1 and
    // number0.
    explicit OdsNumberStyles(const TOxalReportCells &cells)
    {
        for (const QStringList &row : cells.rows())
            for (const QString &text : row)
                if (const TOxalReportCellValue value = Oxal_ReportCellValue(text);
                    value.kind == TOxalReportCellValue::Number && !m_styles.contains(keyOf(value)))
                    m_styles << keyOf(value);
    }

    // Expects a number from the cells given to the constructor; for another format indexOf gives
    // -1 and the name would match no style written.
    QString styleOf(const TOxalReportCellValue &value) const
    {
        return u"number"_s + QString::number(m_styles.indexOf(keyOf(value)));
    }

    // Each format takes two elements: a data style such as "number0-data" that says how digits are
    // shown, and the cell style "number0" that points to it.
    void write(QXmlStreamWriter &xml) const
    {
        for (qsizetype index = 0; index < m_styles.size(); ++index) {
            const QString name = u"number"_s + QString::number(index);
            xml.writeStartElement(numberNs, u"number-style"_s);
            xml.writeAttribute(styleNs, u"name"_s, name + u"-data"_s);
            xml.writeEmptyElement(numberNs, u"number"_s);
            xml.writeAttribute(numberNs, u"decimal-places"_s, QString::number(m_styles[index].first));
            // Keeps the zero before the decimal separator, so a half with two decimals shows as
            // 0.50 rather than .50.
            xml.writeAttribute(numberNs, u"min-integer-digits"_s, u"1"_s);
            xml.writeAttribute(numberNs, u"grouping"_s, m_styles[index].second ? u"true"_s : u"false"_s);
            xml.writeEndElement();
            writeCellStyle(xml, name);
        }
    }

    // Relies on the caller having named its data style `name` plus "-data"; dates use it as well
    // as numbers.
    static void writeCellStyle(QXmlStreamWriter &xml, const QString &name)
    {
        xml.writeEmptyElement(styleNs, u"style"_s);
        xml.writeAttribute(styleNs, u"name"_s, name);
        xml.writeAttribute(styleNs, u"family"_s, u"table-cell"_s);
        xml.writeAttribute(styleNs, u"data-style-name"_s, name + u"-data"_s);
    }

private:
    static QPair<int, bool> keyOf(const TOxalReportCellValue &value) { return {value.decimals, value.grouped}; }

    QList<QPair<int, bool>> m_styles; // decimals, grouping
};

// Dates as "22/12/2026", whatever the reader's locale.
void writeDateStyle(QXmlStreamWriter &xml)
{
    xml.writeStartElement(numberNs, u"date-style"_s);
    xml.writeAttribute(styleNs, u"name"_s, dateCellStyle + u"-data"_s);
    // The long form pads day and month to two digits and gives the year in full: 5 March 2026
    // shows as 05/03/2026.
    const auto part = [&](const QString &name) {
        xml.writeEmptyElement(numberNs, name);
        xml.writeAttribute(numberNs, u"style"_s, u"long"_s);
    };
    part(u"day"_s);
    xml.writeTextElement(numberNs, u"text"_s, u"/"_s);
    part(u"month"_s);
    xml.writeTextElement(numberNs, u"text"_s, u"/"_s);
    part(u"year"_s);
    xml.writeEndElement();
    OdsNumberStyles::writeCellStyle(xml, dateCellStyle);
}

// A cell keeps its printed text; amounts and dates carry their value too.
void writeCell(QXmlStreamWriter &xml, const QString &text, const OdsNumberStyles &numberStyles)
{
    // An empty text still takes up a cell, otherwise the later texts of the row would move one
    // column to the left.
    if (text.isEmpty()) {
        xml.writeEmptyElement(tableNs, u"table-cell"_s);
        return;
    }
    const TOxalReportCellValue value = Oxal_ReportCellValue(text);
    xml.writeStartElement(tableNs, u"table-cell"_s);
    switch (value.kind) {
    case TOxalReportCellValue::Text: xml.writeAttribute(officeNs, u"value-type"_s, u"string"_s); break;
    case TOxalReportCellValue::Number:
        xml.writeAttribute(tableNs, u"style-name"_s, numberStyles.styleOf(value));
        xml.writeAttribute(officeNs, u"value-type"_s, u"float"_s);
        // Seventeen significant digits bring back the same double when read, and QString::number
        // writes a decimal point in any locale.
        xml.writeAttribute(officeNs, u"value"_s, QString::number(value.number, 'g', 17));
        break;
    case TOxalReportCellValue::Date:
        xml.writeAttribute(tableNs, u"style-name"_s, dateCellStyle);
        xml.writeAttribute(officeNs, u"value-type"_s, u"date"_s);
        // The value is in ISO form, 2026-12-22 for a cell printed 22/12/2026; the date style turns
        // it back into the printed order.
        xml.writeAttribute(officeNs, u"date-value"_s, value.date.toString(Qt::ISODate));
        break;
    }
    xml.writeTextElement(textNs, u"p"_s, text);
    xml.writeEndElement();
}

QByteArray content(const TOxalReportCells &cells, const QString &title)
{
    // Must be built from the same cells as the rows below, and before them, as the styles precede
    // the body in the document.
    const OdsNumberStyles numberStyles(cells);
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    // Declared ahead of the root element so that the prefixes land on it; the writer then finds
    // the prefix for each namespace by its URI.
    xml.writeNamespace(officeNs, u"office"_s);
    xml.writeNamespace(tableNs, u"table"_s);
    xml.writeNamespace(textNs, u"text"_s);
    xml.writeNamespace(styleNs, u"style"_s);
    xml.writeNamespace(numberNs, u"number"_s);
    xml.writeStartElement(officeNs, u"document-content"_s);
    xml.writeAttribute(officeNs, u"version"_s, u"1.2"_s);
    xml.writeStartElement(officeNs, u"automatic-styles"_s);
    numberStyles.write(xml);
    writeDateStyle(xml);
    xml.writeEndElement();
    xml.writeStartElement(officeNs, u"body"_s);
    xml.writeStartElement(officeNs, u"spreadsheet"_s);
    xml.writeStartElement(tableNs, u"table"_s);
    xml.writeAttribute(tableNs, u"name"_s, title);
    xml.writeEmptyElement(tableNs, u"table-column"_s);
    // The repeat count must be positive, so a report without columns still declares one.
    xml.writeAttribute(tableNs, u"number-columns-repeated"_s, QString::number(std::max(1, cells.columnCount())));
    for (const QStringList &row : cells.rows()) {
        xml.writeStartElement(tableNs, u"table-row"_s);
        for (const QString &text : row)
            writeCell(xml, text, numberStyles);
        xml.writeEndElement();
    }
    // Also closes the elements still open: table, spreadsheet, body and the root.
    xml.writeEndDocument();
    return bytes;
}

// libzip copies nothing: the bytes stay ours until the archive is closed.
bool addEntry(zip_t *archive, const char *name, const QByteArray &bytes, bool stored)
{
    zip_source_t *source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    if (!source)
        return false;
    const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        // The archive takes over the source only when the add succeeds; after a failure it is
        // still ours to free.
        zip_source_free(source);
        return false;
    }
    // Entries are compressed unless told otherwise, so only a stored one needs the call, and its
    // failure counts as a failure of the entry.
    return !stored || zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) == 0;
}

} // namespace

// Returns false with `error` filled in when the archive can't be opened, filled or closed; on
// success `error` is left as it was.
bool Oxal_WriteReportOds(const TOxalReportCells &cells, const QString &title, const QString &fileName,
                         QString &error)
{
    int openError = 0;
    zip_t *archive = zip_open(QFile::encodeName(fileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &openError);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, openError);
        error = Oxal_ReportUnwritableFile(fileName, QString::fromUtf8(zip_error_strerror(&reason)));
        zip_error_fini(&reason);
        return false;
    }
    // Held in a local until the function returns, because libzip reads these bytes only in
    // zip_close.
    const QByteArray body = content(cells, title);
    // Readers know the file by its first entry, stored uncompressed.
    const bool added = addEntry(archive, "mimetype", mimeType, true)
        && addEntry(archive, "META-INF/manifest.xml", manifest, false)
        && addEntry(archive, "content.xml", body, false);
    if (!added) {
        // The message belongs to the archive, so it is copied into `error` before the archive is
        // discarded.
        error = Oxal_ReportUnwritableFile(fileName, QString::fromUtf8(zip_strerror(archive)));
        zip_discard(archive);
        return false;
    }
    // The entries are read, compressed and written here, so a full disk shows up at this point. A
    // failed close leaves the archive open, hence the discard.
    if (zip_close(archive) != 0) {
        error = Oxal_ReportUnwritableFile(fileName, QString::fromUtf8(zip_strerror(archive)));
        zip_discard(archive);
        return false;
    }
    return true;
}
