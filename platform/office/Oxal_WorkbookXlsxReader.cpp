#include "Oxal_Workbook.h"
#include "Oxal_WorkbookReaders.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>

// An Excel 2007 workbook is a zip of XML parts: the workbook names its
// sheets and their parts, the shared strings hold the texts, the styles map
// a cell's style to its number format.

namespace {
namespace xlsx {

struct ZipCloser
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;

struct Parts
{
    zip_t *archive;
    QString fileName;

    // The part's bytes; empty when the part is missing and not required.
    bool read(const QString &name, QByteArray &bytes, QString &error, bool required = true) const
    {
        bytes.clear();
        const QByteArray entry = name.toUtf8();
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(archive, entry.constData(), 0, &stat) != 0) {
            if (required)
                error = QStringLiteral("Λείπει το τμήμα %1 του βιβλίου εργασίας %2").arg(name, fileName);
            return !required;
        }
        zip_file_t *file = zip_fopen(archive, entry.constData(), 0);
        if (!file) {
            error = QStringLiteral("Δεν διαβάζεται το τμήμα %1 του %2").arg(name, fileName);
            return false;
        }
        bytes.resize(qsizetype(stat.size));
        const zip_int64_t got = zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        if (got != zip_int64_t(stat.size)) {
            error = QStringLiteral("Δεν διαβάζεται το τμήμα %1 του %2").arg(name, fileName);
            return false;
        }
        return true;
    }
};

QString attribute(const QXmlStreamReader &xml, QLatin1StringView name)
{
    return xml.attributes().value(name).toString();
}

// The text of a string item: its <t> and the <t> of its runs, without the
// phonetic hints.
QString stringItem(QXmlStreamReader &xml)
{
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"rPh")
                ++phonetic;
            else if (xml.name() == u"t" && !phonetic)
                text += xml.readElementText();
        } else if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == u"rPh")
                --phonetic;
            else if (xml.name() == u"si" || xml.name() == u"is")
                break;
        }
    }
    return text;
}

QStringList sharedStrings(const QByteArray &bytes)
{
    QStringList strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            strings.append(stringItem(xml));
    }
    return strings;
}

// The number format of each cell style; custom format texts go to the book's list.
QList<int> cellStyles(const QByteArray &bytes, TOxalWorkbook &book)
{
    QList<int> styles;
    QXmlStreamReader xml(bytes);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"numFmt") {
                const int id = attribute(xml, QLatin1StringView("numFmtId")).toInt();
                if (id >= 0 && id < 4096) {
                    while (book.formats.size() <= id)
                        book.formats.append(QString());
                    book.formats[id] = attribute(xml, QLatin1StringView("formatCode"));
                }
            } else if (xml.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (xml.name() == u"xf" && inCellXfs) {
                styles.append(attribute(xml, QLatin1StringView("numFmtId")).toInt());
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    return styles;
}

struct SheetEntry
{
    QString name;
    QString relation;
};

struct WorkbookPart
{
    QList<SheetEntry> sheets;
    bool date1904 = false;
};

WorkbookPart workbookPart(const QByteArray &bytes)
{
    WorkbookPart part;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"workbookPr") {
            const QString flag = attribute(xml, QLatin1StringView("date1904"));
            part.date1904 = flag == u"1" || flag == u"true";
        } else if (xml.name() == u"sheet") {
            QString relation;
            for (const QXmlStreamAttribute &a : xml.attributes()) {
                if (a.name() == u"id")
                    relation = a.value().toString();
            }
            part.sheets.append({attribute(xml, QLatin1StringView("name")), relation});
        }
    }
    return part;
}

// Relation ID → part name below "xl/".
QHash<QString, QString> relations(const QByteArray &bytes)
{
    QHash<QString, QString> targets;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship") {
            QString target = attribute(xml, QLatin1StringView("Target"));
            target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
            targets.insert(attribute(xml, QLatin1StringView("Id")), target);
        }
    }
    return targets;
}

// "BC12" → column 55, row 12.
bool cellPlace(QStringView reference, int &column, int &row)
{
    column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
    bool ok = false;
    row = reference.mid(i).toInt(&ok);
    return ok && column > 0 && row > 0;
}

struct SheetContext
{
    const QStringList &strings;
    const QList<int> &styles;
};

TOxalWorkbookCell cellValue(const QString &type, const QString &value, const QString &inlineText, int style,
                            const SheetContext &context)
{
    const int format = style >= 0 && style < context.styles.size() ? context.styles[style] : 0;
    // A text keeps its number format: a template's tag cell says so how the
    // number that replaces it shows.
    if (type == u"s" || type == u"str" || type == u"inlineStr") {
        TOxalWorkbookCell cell = TOxalWorkbookCell::ofText(
            type == u"s" ? context.strings.value(value.toInt()) : type == u"str" ? value : inlineText);
        cell.format = format;
        return cell;
    }
    if (type == u"b")
        return TOxalWorkbookCell::ofBoolean(value.trimmed() == u"1");
    if (type == u"e") {
        TOxalWorkbookCell cell;
        cell.kind = TOxalWorkbookCell::Error;
        cell.text = value;
        return cell;
    }
    if (value.isEmpty())
        return {};
    return TOxalWorkbookCell::ofNumber(value.toDouble(), format);
}

void readCell(QXmlStreamReader &xml, TOxalWorkbookSheet &sheet, const SheetContext &context)
{
    int column = 0;
    int row = 0;
    const bool placed = cellPlace(xml.attributes().value(QLatin1StringView("r")), column, row);
    const QString type = attribute(xml, QLatin1StringView("t"));
    const int style = attribute(xml, QLatin1StringView("s")).toInt();
    QString value;
    QString inlineText;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"v")
                value = xml.readElementText();
            else if (xml.name() == u"is")
                inlineText = stringItem(xml);
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"c") {
            break;
        }
    }
    if (placed)
        sheet.setCell(column, row, cellValue(type, value, inlineText, style, context));
}

void readSheet(const QByteArray &bytes, TOxalWorkbookSheet &sheet, const SheetContext &context)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"c")
            readCell(xml, sheet, context);
    }
}

} // namespace xlsx
} // namespace

bool Oxal_ReadWorkbookXlsx(const QString &fileName, TOxalWorkbook &book, QString &error)
{
    int code = 0;
    xlsx::Archive archive(zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &code));
    if (!archive) {
        error = QStringLiteral("Δεν είναι βιβλίο εργασίας Excel: %1").arg(fileName);
        return false;
    }
    const xlsx::Parts parts {archive.get(), fileName};
    QByteArray workbookBytes, relationBytes, stringBytes, styleBytes;
    if (!parts.read(QStringLiteral("xl/workbook.xml"), workbookBytes, error)
        || !parts.read(QStringLiteral("xl/_rels/workbook.xml.rels"), relationBytes, error)
        || !parts.read(QStringLiteral("xl/sharedStrings.xml"), stringBytes, error, false)
        || !parts.read(QStringLiteral("xl/styles.xml"), styleBytes, error, false))
        return false;
    const xlsx::WorkbookPart workbook = xlsx::workbookPart(workbookBytes);
    const QHash<QString, QString> targets = xlsx::relations(relationBytes);
    const QStringList strings = xlsx::sharedStrings(stringBytes);
    const QList<int> styles = xlsx::cellStyles(styleBytes, book);
    book.date1904 = workbook.date1904;
    const xlsx::SheetContext context {strings, styles};
    for (const xlsx::SheetEntry &entry : workbook.sheets) {
        QByteArray sheetBytes;
        if (!parts.read(targets.value(entry.relation), sheetBytes, error))
            return false;
        TOxalWorkbookSheet sheet;
        sheet.name = entry.name;
        xlsx::readSheet(sheetBytes, sheet, context);
        book.sheets.append(std::move(sheet));
    }
    return true;
}
