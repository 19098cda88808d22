#include "Oxal_ReportOdsWriter.h"

#include "Oxal_ReportCells.h"
#include "Oxal_ReportFileWrite.h"

#include <QFile>
#include <QXmlStreamWriter>

#include <algorithm>

#include <zip.h>

using namespace Qt::StringLiterals;

namespace {

const QByteArray mimeType = "application/vnd.oasis.opendocument.spreadsheet";

const QByteArray manifest = R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:version="1.2" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
)";

const QString tableNs = u"urn:oasis:names:tc:opendocument:xmlns:table:1.0"_s;
const QString textNs = u"urn:oasis:names:tc:opendocument:xmlns:text:1.0"_s;
const QString officeNs = u"urn:oasis:names:tc:opendocument:xmlns:office:1.0"_s;

QByteArray content(const TOxalReportCells &cells, const QString &title)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument();
    xml.writeNamespace(officeNs, u"office"_s);
    xml.writeNamespace(tableNs, u"table"_s);
    xml.writeNamespace(textNs, u"text"_s);
    xml.writeStartElement(officeNs, u"document-content"_s);
    xml.writeAttribute(officeNs, u"version"_s, u"1.2"_s);
    xml.writeStartElement(officeNs, u"body"_s);
    xml.writeStartElement(officeNs, u"spreadsheet"_s);
    xml.writeStartElement(tableNs, u"table"_s);
    xml.writeAttribute(tableNs, u"name"_s, title);
    xml.writeEmptyElement(tableNs, u"table-column"_s);
    xml.writeAttribute(tableNs, u"number-columns-repeated"_s, QString::number(std::max(1, cells.columnCount())));
    for (const QStringList &row : cells.rows()) {
        xml.writeStartElement(tableNs, u"table-row"_s);
        for (const QString &text : row) {
            if (text.isEmpty()) {
                xml.writeEmptyElement(tableNs, u"table-cell"_s);
                continue;
            }
            xml.writeStartElement(tableNs, u"table-cell"_s);
            xml.writeAttribute(officeNs, u"value-type"_s, u"string"_s);
            xml.writeTextElement(textNs, u"p"_s, text);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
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
        zip_source_free(source);
        return false;
    }
    return !stored || zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) == 0;
}

} // namespace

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
    const QByteArray body = content(cells, title);
    // Readers know the file by its first entry, stored uncompressed.
    const bool added = addEntry(archive, "mimetype", mimeType, true)
        && addEntry(archive, "META-INF/manifest.xml", manifest, false)
        && addEntry(archive, "content.xml", body, false);
    if (!added) {
        error = Oxal_ReportUnwritableFile(fileName, QString::fromUtf8(zip_strerror(archive)));
        zip_discard(archive);
        return false;
    }
    if (zip_close(archive) != 0) {
        error = Oxal_ReportUnwritableFile(fileName, QString::fromUtf8(zip_strerror(archive)));
        zip_discard(archive);
        return false;
    }
    return true;
}
