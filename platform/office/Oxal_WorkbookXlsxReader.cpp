/*
 * Reads an .xlsx file into a book by taking its XML parts out of the zip and walking each with a
 * stream reader. The workbook part gives the sheets and the relations their part names; shared
 * strings and cell styles become lists that the cells then point into by index, so both are
 * complete before the first sheet is read. readSheet hands each cell, row, column and merge
 * element to its own function, with a SheetContext carrying the lists and the sheet's shared
 * formulas. The element readers share one stream position, so each has to leave it where its
 * caller can go on.
 */
#include "Oxal_FormulaReferences.h"
#include "Oxal_Workbook.h"
#include "Oxal_WorkbookColours.h"
#include "Oxal_WorkbookReaders.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <memory>

// An Excel 2007 workbook is a zip of XML parts: the workbook names its
// sheets and their parts, the shared strings hold the texts, the styles give
// a cell its number format, font, fill, borders and alignment; each sheet
// keeps its column widths, row heights, merged ranges and formulas.

namespace {
namespace xlsx {

// A part's size is what the archive states, before a byte of it is read:
// beyond this no workbook's part goes, and a stated size of gigabytes would
// be taken from memory at once.
constexpr zip_uint64_t LargestPart = 256 * 1024 * 1024;

// zip_discard closes the archive without writing anything back. unique_ptr doesn't call it for a
// null pointer, so a failed open needs no cleanup.
struct ZipCloser
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;

// Borrows the archive, which has to stay open as long as this is in use.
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
        // A part that isn't there is the one failure that `required` forgives: the caller then
        // gets true and no bytes. An optional part that is there but can't be read still fails
        // below.
        if (zip_stat(archive, entry.constData(), 0, &stat) != 0) {
            if (required)
                error = QStringLiteral("Λείπει το τμήμα %1 του βιβλίου εργασίας %2").arg(name, fileName);
            return !required;
        }
        // A part over the limit isn't opened and takes the same error path as one that fails to
        // open. The check has to come before the resize, which takes the stated size from memory.
        zip_file_t *file = stat.size <= LargestPart ? zip_fopen(archive, entry.constData(), 0) : nullptr;
        if (!file) {
            error = QStringLiteral("Δεν διαβάζεται το τμήμα %1 του %2").arg(name, fileName);
            return false;
        }
        bytes.resize(qsizetype(stat.size));
        const zip_int64_t got = zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        // A short read counts as a failure, and so does the -1 that zip_fread gives on an error.
        if (got != zip_int64_t(stat.size)) {
            error = QStringLiteral("Δεν διαβάζεται το τμήμα %1 του %2").arg(name, fileName);
            return false;
        }
        return true;
    }
};

// A missing attribute gives an empty string, which toInt turns into 0; the readers below rely on
// this for IDs left out. The name is matched with its prefix, if it has one.
QString attribute(const QXmlStreamReader &xml, QLatin1StringView name)
{
    return xml.attributes().value(name).toString();
}

// The text of a string item: its <t> and the <t> of its runs, without the
// phonetic hints.
QString stringItem(QXmlStreamReader &xml)
{
    // Starts with the reader on the opening element and leaves it on the closing one. Runs are
    // joined as they come, so "Ab" and "c" give "Abc".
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

// Cells name a string by its position, so an item without text still takes a place in the list. An
// absent part gives an empty list, because the reader is in error at once and atEnd is then true.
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

// One cell style of the file: its number format and the look it gives.
struct CellXf
{
    // The number format's ID, which is also its index in the book's formats; `style` is the index
    // that the book's styleIndex gave for the look.
    int format = 0;
    int style = 0;
};

// The fonts, fills and borders of the styles part, each list in file order;
// what the cell styles pick from.
struct StyleParts
{
    const TOxalWorkbookColours &colours;
    QList<TOxalCellStyle> fonts;
    QList<QString> fills;
    // Left, right, top, bottom: the order in which readBorder fills them and the writer takes
    // them.
    QList<std::array<TOxalCellBorder, 4>> borders;
};

void readFont(QXmlStreamReader &xml, const TOxalWorkbookColours &colours, TOxalCellStyle &font)
{
    while (xml.readNextStartElement()) {
        const QStringView name = xml.name();
        const QString value = attribute(xml, QLatin1StringView("val"));
        // The bare element switches the property on, so a missing value counts as yes and only "0"
        // or "false" switches it off. Underline works the same way, with "none" as its off value.
        if (name == u"b")
            font.bold = value != u"0" && value != u"false";
        else if (name == u"i")
            font.italic = value != u"0" && value != u"false";
        else if (name == u"u")
            font.underline = value != u"none";
        else if (name == u"sz")
            font.fontSize = value.toDouble();
        else if (name == u"name")
            font.fontName = value;
        else if (name == u"color")
            font.fontColour = colours.colourOf(xml.attributes());
        // Moves past the child's end. Without it the next readNextStartElement would meet that
        // end, return false and stop the loop after the first property.
        xml.skipCurrentElement();
    }
}

QString readFill(QXmlStreamReader &xml, const TOxalWorkbookColours &colours)
{
    QString colour;
    bool solid = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // Only a solid pattern counts as a fill, and its colour is the foreground one. Other
            // patterns and gradients give an empty colour, even if a foreground colour was read.
            if (xml.name() == u"patternFill")
                solid = attribute(xml, QLatin1StringView("patternType")) == u"solid";
            else if (xml.name() == u"fgColor")
                colour = colours.colourOf(xml.attributes());
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"fill") {
            break;
        }
    }
    return solid ? colour : QString();
}

std::array<TOxalCellBorder, 4> readBorder(QXmlStreamReader &xml, const TOxalWorkbookColours &colours)
{
    static const QList<QLatin1StringView> sides = {QLatin1StringView("left"), QLatin1StringView("right"),
                                                   QLatin1StringView("top"), QLatin1StringView("bottom")};
    std::array<TOxalCellBorder, 4> border;
    // The side whose element was opened last; a colour element belongs to it.
    TOxalCellBorder *side = nullptr;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const qsizetype index = sides.indexOf(xml.name());
            if (index >= 0) {
                side = &border[std::size_t(index)];
                side->line = attribute(xml, QLatin1StringView("style"));
            } else if (xml.name() == u"color" && side) {
                side->colour = colours.colourOf(xml.attributes());
            } else {
                // Any other element, such as the diagonal, ends the current side. Otherwise the
                // diagonal's colour would land on the side read before it.
                side = nullptr;
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"border") {
            break;
        }
    }
    return border;
}

// A cell style: the font, fill and border it picks, and its alignment.
CellXf readXf(QXmlStreamReader &xml, const StyleParts &parts, TOxalWorkbook &book)
{
    const int font = attribute(xml, QLatin1StringView("fontId")).toInt();
    const int fill = attribute(xml, QLatin1StringView("fillId")).toInt();
    const int border = attribute(xml, QLatin1StringView("borderId")).toInt();
    CellXf xf {attribute(xml, QLatin1StringView("numFmtId")).toInt(), 0};
    // The first font is the workbook's default and sets nothing apart.
    TOxalCellStyle style = font > 0 ? parts.fonts.value(font) : TOxalCellStyle();
    // value() gives a default for an ID outside the list, so a wrong ID means no fill or border
    // instead of a read out of range.
    style.fill = parts.fills.value(fill);
    style.borders = parts.borders.value(border);
    while (xml.readNextStartElement()) {
        if (xml.name() == u"alignment") {
            style.horizontal = attribute(xml, QLatin1StringView("horizontal"));
            style.vertical = attribute(xml, QLatin1StringView("vertical"));
            const QString wrap = attribute(xml, QLatin1StringView("wrapText"));
            style.wrap = wrap == u"1" || wrap == u"true";
        }
        xml.skipCurrentElement();
    }
    // The book's list holds the look and the file's style keeps only its index, so this comes
    // after the alignment has been added.
    xf.style = book.styleIndex(style);
    return xf;
}

// The cell styles of the file; custom format texts go to the book's list.
QList<CellXf> cellStyles(const QByteArray &bytes, const TOxalWorkbookColours &colours, TOxalWorkbook &book)
{
    QList<CellXf> styles;
    StyleParts parts {colours};
    QXmlStreamReader xml(bytes);
    // The part has a second list of xf elements, cellStyleXfs. Cells count within cellXfs alone,
    // so taking the others in as well would shift every index.
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = xml.name();
            if (name == u"numFmt") {
                const int id = attribute(xml, QLatin1StringView("numFmtId")).toInt();
                // The ID is the index, so the list grows up to it with empty texts: ID 164 needs
                // 165 entries. The bound limits what a single large ID can make it take. A text
                // already at that index is replaced.
                if (id >= 0 && id < 4096) {
                    while (book.formats.size() <= id)
                        book.formats.append(QString());
                    book.formats[id] = attribute(xml, QLatin1StringView("formatCode"));
                }
            } else if (name == u"font") {
                parts.fonts.append(TOxalCellStyle());
                readFont(xml, colours, parts.fonts.last());
            } else if (name == u"fill") {
                parts.fills.append(readFill(xml, colours));
            } else if (name == u"border") {
                parts.borders.append(readBorder(xml, colours));
            } else if (name == u"cellXfs") {
                inCellXfs = true;
            } else if (name == u"xf" && inCellXfs) {
                // The xf is resolved at once against the fonts, fills and borders gathered so far,
                // so they have to stand before cellXfs in the part, as the schema orders them.
                styles.append(readXf(xml, parts, book));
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
    // The relation ID that leads to the sheet's part through the map from relations().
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
            // The ID attribute carries a namespace prefix that the file is free to choose, so it
            // is found by its local name. The sheetId attribute has another local name and doesn't
            // match.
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
            // Entries in the zip have no leading slash. Both "/xl/worksheets/sheet1.xml" and
            // "worksheets/sheet1.xml" become "xl/worksheets/sheet1.xml".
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
    // Letters are digits of base 26 that run from 1 to 26, with no zero: B is 2 and C is 3, so BC
    // is 2 * 26 + 3 = 55, and AA follows Z as 27.
    for (; i < reference.size() && reference[i].isLetter(); ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
    bool ok = false;
    row = reference.mid(i).toInt(&ok);
    // Fails if the letters or the row number are missing, or if anything else stands among them:
    // "12", "B" and "$B$2" are all refused.
    return ok && column > 0 && row > 0;
}

// A shared formula as its first cell writes it.
struct SharedFormula
{
    QString formula;
    // Where the first cell stands; the formula is moved by the distance from here.
    int column = 0;
    int row = 0;
};

// The lists are borrowed and serve all the sheets. The shared formulas aren't: their indexes start
// again in each sheet, so each sheet gets a new context.
struct SheetContext
{
    const QStringList &strings;
    const QList<CellXf> &styles;
    QHash<QString, SharedFormula> shared = {}; // by the file's index, for one sheet
};

TOxalWorkbookCell cellValue(const QString &type, const QString &value, const QString &inlineText, int style,
                            const SheetContext &context)
{
    // A style index outside the list gives format 0.
    const int format = style >= 0 && style < context.styles.size() ? context.styles[style].format : 0;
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
    // A cell without a value stays empty instead of becoming the number 0.
    if (value.isEmpty())
        return {};
    return TOxalWorkbookCell::ofNumber(value.toDouble(), format);
}

// The formula of a cell; a cell of a shared formula takes its first
// cell's, moved to where it stands.
QString readFormula(QXmlStreamReader &xml, int column, int row, SheetContext &context)
{
    // The attributes are taken first, because readElementText moves the reader on to the element's
    // end.
    const bool shared = attribute(xml, QLatin1StringView("t")) == u"shared";
    const QString index = attribute(xml, QLatin1StringView("si"));
    const QString formula = xml.readElementText();
    if (!shared)
        return formula;
    // Only the first cell of a shared formula carries its text; the others carry the index alone.
    // The first therefore has to be read before them, or they get no formula and keep just their
    // value.
    if (!formula.isEmpty()) {
        context.shared.insert(index, {formula, column, row});
        return formula;
    }
    const auto first = context.shared.constFind(index);
    if (first == context.shared.constEnd())
        return QString();
    // For a first cell in C2 and this one in D5 the formula moves by 3 rows and 1 column.
    return Oxal_MoveFormula(first->formula, row - first->row, column - first->column);
}

void readCell(QXmlStreamReader &xml, TOxalWorkbookSheet &sheet, SheetContext &context)
{
    int column = 0;
    int row = 0;
    // The place is needed before the loop, because readFormula measures a shared formula's move
    // from it. A cell without a usable reference is still read to its end and then dropped.
    const bool placed = cellPlace(xml.attributes().value(QLatin1StringView("r")), column, row);
    const QString type = attribute(xml, QLatin1StringView("t"));
    const int style = attribute(xml, QLatin1StringView("s")).toInt();
    QString value;
    QString inlineText;
    QString formula;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (xml.name() == u"v")
                value = xml.readElementText();
            else if (xml.name() == u"is")
                inlineText = stringItem(xml);
            else if (xml.name() == u"f")
                formula = readFormula(xml, column, row, context);
        } else if (token == QXmlStreamReader::EndElement && xml.name() == u"c") {
            break;
        }
    }
    if (!placed)
        return;
    TOxalWorkbookCell cell = cellValue(type, value, inlineText, style, context);
    // cellValue gives the number format to texts and numbers only; here booleans, errors and empty
    // cells get it too. Index 0 is the default style and adds no look.
    if (style > 0 && style < context.styles.size()) {
        cell.style = context.styles[style].style;
        cell.format = context.styles[style].format;
    }
    cell.formula = formula;
    // An empty cell with a look of its own is kept for its look.
    if (cell.kind != TOxalWorkbookCell::Empty || cell.style != 0 || !formula.isEmpty())
        sheet.setCell(column, row, cell);
}

void readColumn(const QXmlStreamReader &xml, TOxalWorkbookSheet &sheet)
{
    const QString custom = attribute(xml, QLatin1StringView("customWidth"));
    const QString width = attribute(xml, QLatin1StringView("width"));
    // A missing flag still lets the width through; only an explicit "no" drops it.
    if (width.isEmpty() || custom == u"0" || custom == u"false")
        return;
    // One element can cover a run of columns: min 2 and max 4 set columns 2, 3 and 4. The cap is
    // Excel's last column, XFD. If min or max is missing it reads as 0 and the loop doesn't run.
    const int last = std::min(attribute(xml, QLatin1StringView("max")).toInt(), 16384);
    for (int column = attribute(xml, QLatin1StringView("min")).toInt(); column >= 1 && column <= last; ++column)
        sheet.columnWidths.insert(column, width.toDouble());
}

void readRow(const QXmlStreamReader &xml, TOxalWorkbookSheet &sheet)
{
    const QString custom = attribute(xml, QLatin1StringView("customHeight"));
    const QString height = attribute(xml, QLatin1StringView("ht"));
    // Stricter than for columns: the flag has to be set, since a height without it is one that was
    // fitted to the content automatically.
    if (!height.isEmpty() && (custom == u"1" || custom == u"true"))
        sheet.rowHeights.insert(attribute(xml, QLatin1StringView("r")).toInt(), height.toDouble());
}

void readMerge(const QXmlStreamReader &xml, TOxalWorkbookSheet &sheet)
{
    const QStringList corners = attribute(xml, QLatin1StringView("ref")).split(u':');
    TOxalCellRange range;
    // "B2:D5" gives columns 2 to 4 and rows 2 to 5. A reference without exactly two valid corners
    // is ignored.
    if (corners.size() == 2 && cellPlace(corners[0], range.firstColumn, range.firstRow)
        && cellPlace(corners[1], range.lastColumn, range.lastRow))
        sheet.merges.append(range);
}

void readSheet(const QByteArray &bytes, TOxalWorkbookSheet &sheet, SheetContext &context)
{
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Rows, columns and merges are read from their attributes alone, so the reader stays on
        // the opening element and a row's cells arrive as later elements of this same loop. Only
        // readCell moves it on.
        const QStringView name = xml.name();
        if (name == u"c")
            readCell(xml, sheet, context);
        else if (name == u"row")
            readRow(xml, sheet);
        else if (name == u"col")
            readColumn(xml, sheet);
        else if (name == u"mergeCell")
            readMerge(xml, sheet);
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
    QByteArray workbookBytes, relationBytes, stringBytes, styleBytes, themeBytes;
    if (!parts.read(QStringLiteral("xl/workbook.xml"), workbookBytes, error)
        || !parts.read(QStringLiteral("xl/_rels/workbook.xml.rels"), relationBytes, error)
        || !parts.read(QStringLiteral("xl/sharedStrings.xml"), stringBytes, error, false)
        || !parts.read(QStringLiteral("xl/styles.xml"), styleBytes, error, false)
        || !parts.read(QStringLiteral("xl/theme/theme1.xml"), themeBytes, error, false))
        return false;
    // The theme goes in before the styles are read, because colours are resolved through this
    // object while cellStyles runs.
    TOxalWorkbookColours colours;
    colours.readTheme(themeBytes);
    const xlsx::WorkbookPart workbook = xlsx::workbookPart(workbookBytes);
    const QHash<QString, QString> targets = xlsx::relations(relationBytes);
    const QStringList strings = xlsx::sharedStrings(stringBytes);
    const QList<xlsx::CellXf> styles = xlsx::cellStyles(styleBytes, colours, book);
    book.date1904 = workbook.date1904;
    for (const xlsx::SheetEntry &entry : workbook.sheets) {
        QByteArray sheetBytes;
        // A failure here leaves the book with the formats, styles and sheets read so far, so its
        // content counts only when the function returns true.
        if (!parts.read(targets.value(entry.relation), sheetBytes, error))
            return false;
        xlsx::SheetContext context {strings, styles};
        TOxalWorkbookSheet sheet;
        sheet.name = entry.name;
        xlsx::readSheet(sheetBytes, sheet, context);
        book.sheets.append(std::move(sheet));
    }
    return true;
}
