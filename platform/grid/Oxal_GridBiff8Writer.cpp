/*
 * Turns export sheets into one byte stream of BIFF8 records, each an id, a length and its data.
 * Oxal_GridBiff8Book checks the sheets against the format's limits, then builds the cell records
 * of every sheet, which fills the BiffStrings and BiffNumberFormats that the sheets share. Only
 * then can biffGlobals write the strings and formats, as the cells refer to them by index. The
 * sheets follow the globals, and each one's place is patched into the globals just before the
 * sheet is appended.
 */
#include "Oxal_GridWriters.h"

#include "Oxal_GridExportSheet.h"

#include <QHash>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cstring>

// The few BIFF8 records that a workbook of sheets of texts, numbers and
// dates needs: the globals (code page, fonts, formats, cell formats, the
// sheets' places, the shared strings) and each sheet (column widths, size,
// cells, window).

namespace {

// Counts a record's data without the four bytes of its id and length. Only the shared strings are
// split to keep within it.
constexpr int biffMaxRecordData = 8224;
// Rows are written as 16-bit numbers from 0, so the last one, 65535, just fits.
constexpr int biffMaxRows = 65536;
constexpr int biffMaxColumns = 256;
constexpr int biffMaxTextLength = 32767; // what a cell of Excel holds

// Cell formats after the fifteen style formats that Excel expects first;
// the numbers' formats follow, one for each format code the sheets use.
enum BiffCellFormat : quint16 { biffXfPlain = 15, biffXfBold, biffXfDate, biffXfDateTime, biffXfTime, biffXfNumbers };
constexpr quint16 biffFirstNumberFormat = 167; // after the dates' 164 to 166

void biffU8(QByteArray &out, quint8 value) { out.append(char(value)); }

// qToLittleEndian fixes the byte order whatever the machine's own is; the wider writers below do
// the same.
void biffU16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void biffU32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// The number's bits are copied into an integer, as the byte-order call needs one and a pointer
// cast would break the aliasing rules.
void biffDouble(QByteArray &out, double value)
{
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    out.append(bytes, 8);
}

void biffUtf16(QByteArray &out, QStringView text)
{
    for (QChar c : text)
        biffU16(out, c.unicode());
}

// The length goes into 16 bits and nothing is split here, so the caller must keep the data within
// biffMaxRecordData.
void biffRecord(QByteArray &stream, quint16 id, const QByteArray &data)
{
    biffU16(stream, id);
    biffU16(stream, quint16(data.size()));
    stream.append(data);
}

QByteArray biffBof(quint16 kind)
{
    QByteArray r;
    biffU16(r, 0x0600); // BIFF8
    biffU16(r, kind);
    biffU16(r, 0x0DBB);
    biffU16(r, 0x07CC);
    biffU32(r, 0x000000C1);
    biffU32(r, 0x00000006);
    return r;
}

QByteArray biffFont(bool bold)
{
    QByteArray r;
    biffU16(r, 200); // 10 points in twips
    biffU16(r, 0);
    biffU16(r, 0x7FFF); // automatic colour
    biffU16(r, bold ? 700 : 400);
    biffU16(r, 0);
    biffU8(r, 0);
    biffU8(r, 0);
    biffU8(r, 0);
    biffU8(r, 0);
    const QByteArray name("Arial");
    biffU8(r, quint8(name.size()));
    biffU8(r, 0); // one byte a character
    r.append(name);
    return r;
}

QByteArray biffFormat(quint16 index, const QString &format)
{
    QByteArray r;
    biffU16(r, index);
    biffU16(r, quint16(format.size()));
    biffU8(r, 1); // two bytes a character
    biffUtf16(r, format);
    return r;
}

QByteArray biffXf(quint16 font, quint16 format, bool style)
{
    QByteArray r;
    biffU16(r, font);
    biffU16(r, format);
    biffU16(r, style ? 0xFFF5 : 0x0001); // locked; a style has no parent, a cell format the Normal style
    biffU8(r, 0x20);                    // bottom-aligned
    biffU8(r, 0);
    biffU8(r, 0);
    biffU8(r, style ? 0 : 0x0C); // a cell format sets its own number format and font
    biffU32(r, 0);
    biffU32(r, 0);
    biffU16(r, 0x20C0); // pattern colours: system foreground and background
    return r;
}

QByteArray biffWindow1()
{
    QByteArray r;
    for (quint16 value : {0, 0, 0x3A20, 0x2A30, 0x0038, 0, 0, 1, 0x0258})
        biffU16(r, value);
    return r;
}

QByteArray biffWindow2()
{
    QByteArray r;
    for (quint16 value : {0x06B6, 0, 0, 64, 0, 0, 0, 0, 0})
        biffU16(r, value);
    return r;
}

QByteArray biffStyleNormal()
{
    QByteArray r;
    biffU16(r, 0x8000); // built-in, on style format 0
    biffU8(r, 0);       // Normal
    biffU8(r, 0xFF);
    return r;
}

// The name's length is written in one byte, counted in UTF-16 units and not in bytes. The first
// four bytes must stay the sheet's place, because biffGlobals notes their position for the later
// patch.
QByteArray biffBoundSheet(const QString &name)
{
    QByteArray r;
    biffU32(r, 0); // the sheet's place, set when it is known
    biffU8(r, 0);  // visible
    biffU8(r, 0);  // worksheet
    biffU8(r, quint8(name.size()));
    biffU8(r, 1);
    biffUtf16(r, name);
    return r;
}

// The shared strings in records of at most 8224 bytes: a string that runs on
// into a CONTINUE record repeats its flags byte there; a string's header
// never splits.
void biffSharedStrings(QByteArray &stream, const QStringList &strings, quint32 uses)
{
    // The list opens with two counts: the text cells of the whole workbook, then the distinct
    // texts. For cells "a", "b", "a" they are 3 and 2.
    QByteArray current;
    biffU32(current, uses);
    biffU32(current, quint32(strings.size()));
    quint16 id = 0x00FC;
    // Writes what is gathered under the current id; from the second record on, the id is that of a
    // continuation.
    auto flush = [&] {
        biffRecord(stream, id, current);
        current.clear();
        id = 0x003C;
    };
    for (const QString &text : strings) {
        // A header is two bytes of length and one of flags. For a text that is not empty, room for
        // its first character is asked as well, so that a record never ends right after a header.
        if (current.size() + 3 + (text.isEmpty() ? 0 : 2) > biffMaxRecordData)
            flush();
        biffU16(current, quint16(text.size()));
        biffU8(current, 1);
        for (qsizetype done = 0; done < text.size();) {
            // Only whole characters are counted, so none is cut in two. A text of 32767 characters
            // at the start of the list finds (8224 - 11) / 2 = 4106 places in the first record and
            // (8224 - 1) / 2 = 4111 in each further one, eight records in all.
            const qsizetype room = (biffMaxRecordData - current.size()) / 2;
            if (room == 0) {
                flush();
                biffU8(current, 1);
                continue;
            }
            const qsizetype count = qMin(room, text.size() - done);
            biffUtf16(current, QStringView(text).mid(done, count));
            done += count;
        }
    }
    // The last record is still pending here. With no strings at all it holds just the two zero
    // counts.
    flush();
}

QByteArray biffCellHead(int row, int column, quint16 format)
{
    QByteArray r;
    biffU16(r, quint16(row));
    biffU16(r, quint16(column));
    biffU16(r, format);
    return r;
}

// Gives one column its width, counting seven pixels to a character: 70 pixels become 70 * 256 / 7
// = 2560, ten characters. The bounds keep the width between 1 and 255 characters, the most that 16
// bits can hold here.
QByteArray biffColumnInfo(int column, int widthPixels)
{
    QByteArray r;
    biffU16(r, quint16(column));
    biffU16(r, quint16(column));
    biffU16(r, quint16(qBound(256, widthPixels * 256 / 7, 255 * 256))); // in 1/256 of a character
    biffU16(r, biffXfPlain);
    biffU16(r, 0);
    biffU16(r, 0);
    return r;
}

// The sheet starts at row 0 and column 0, and the ends are counts, so they lie one past the last
// row and column.
QByteArray biffDimensions(int rows, int columns)
{
    QByteArray r;
    biffU32(r, 0);
    biffU32(r, quint32(rows));
    biffU16(r, 0);
    biffU16(r, quint16(columns));
    biffU16(r, 0);
    return r;
}

// The workbook's texts, gathered for the shared strings of all its sheets.
class BiffStrings
{
public:
    QStringList strings;
    quint32 uses = 0;

    // Each call counts as one use, so it must be made once for each text cell written. A text seen
    // before gives its old index; a new one is appended, and its index is its place in the list.
    quint32 indexOf(const QString &text)
    {
        ++uses;
        auto found = m_indexes.constFind(text);
        if (found != m_indexes.constEnd())
            return *found;
        strings.append(text);
        return m_indexes[text] = quint32(strings.size() - 1);
    }

private:
    QHash<QString, quint32> m_indexes;
};

// The numbers' format codes of the workbook, in the order first asked for.
class BiffNumberFormats
{
public:
    QStringList codes;

    // The answer is an index into the cell formats that biffGlobals writes. The first code gets 20
    // and the second 21, which there point to the number formats 167 and 168. A code is never
    // moved or removed, so the indexes already written stay right.
    quint16 cellFormatOf(const QString &code)
    {
        qsizetype index = codes.indexOf(code);
        if (index < 0) {
            codes.append(code);
            index = codes.size() - 1;
        }
        return quint16(biffXfNumbers + index);
    }
};

// One sheet's cell records.
class BiffSheetCells
{
public:
    BiffSheetCells(BiffStrings &strings, BiffNumberFormats &numberFormats)
        : m_strings(strings), m_numberFormats(numberFormats)
    {
    }

    QByteArray records;

    void add(int row, int column, const TOxalGridExportCell &cell, bool bold)
    {
        using C = TOxalGridExportCell;
        if (cell.kind == C::Empty)
            return;
        // Text cells hold only an index into the shared strings. The text is cut before the
        // lookup, so long texts that agree up to the limit share one entry.
        if (cell.kind == C::Text) {
            QByteArray r = biffCellHead(row, column, bold ? biffXfBold : biffXfPlain);
            biffU32(r, m_strings.indexOf(cell.text.left(biffMaxTextLength)));
            biffRecord(records, 0x00FD, r);
            return;
        }
        // Indexed by cell.kind, so the order must follow that enum. Bold has no place here: a
        // number or a date in a bold line keeps its own format.
        static const quint16 formats[] = {biffXfPlain, biffXfPlain, biffXfPlain, biffXfDate, biffXfDateTime, biffXfTime};
        const bool formatted = cell.kind == C::Number && !cell.numberFormat.isEmpty();
        QByteArray r = biffCellHead(row, column, formatted ? m_numberFormats.cellFormatOf(cell.numberFormat) : formats[cell.kind]);
        biffDouble(r, cell.number);
        biffRecord(records, 0x0203, r);
    }

private:
    BiffStrings &m_strings;
    BiffNumberFormats &m_numberFormats;
};

// A sheet without captions starts with its first line.
int biffFirstLineRow(const TOxalGridExportSheet &sheet)
{
    return sheet.captions.isEmpty() ? 0 : 1;
}

// Lines may differ in length, so the widest of them or the captions decides. The widths' own count
// plays no part.
int biffSheetColumns(const TOxalGridExportSheet &sheet)
{
    qsizetype columns = sheet.captions.size();
    for (const TOxalGridExportLine &line : sheet.lines)
        columns = std::max(columns, line.cells.size());
    return int(columns);
}

// Captions and group lines are written bold, and the lines move down by one row when there are
// captions.
QByteArray biffCells(const TOxalGridExportSheet &sheet, BiffStrings &strings, BiffNumberFormats &numberFormats)
{
    BiffSheetCells cells(strings, numberFormats);
    for (int column = 0; column < sheet.captions.size(); ++column)
        cells.add(0, column, TOxalGridExportCell::ofText(sheet.captions[column]), true);
    const int first = biffFirstLineRow(sheet);
    for (int line = 0; line < sheet.lines.size(); ++line) {
        const TOxalGridExportLine &l = sheet.lines[line];
        for (int column = 0; column < l.cells.size(); ++column)
            cells.add(line + first, column, l.cells[column], l.group);
    }
    return cells.records;
}

// Must run after the cells of all sheets are built, when the strings and number formats are
// complete. It appends to sheetPlaces, in the sheets' order, where in the stream each sheet's
// place has to be written.
QByteArray biffGlobals(const QList<TOxalGridBookSheet> &sheets, const BiffStrings &strings,
                       const BiffNumberFormats &numberFormats, QList<qsizetype> &sheetPlaces)
{
    QByteArray stream;
    biffRecord(stream, 0x0809, biffBof(0x0005));
    QByteArray codePage;
    biffU16(codePage, 1200); // UTF-16
    biffRecord(stream, 0x0042, codePage);
    biffRecord(stream, 0x003D, biffWindow1());
    for (int font = 0; font < 5; ++font) // the fifth is font 5: Excel skips number 4
        biffRecord(stream, 0x0031, biffFont(font == 4));
    biffRecord(stream, 0x041E, biffFormat(164, QStringLiteral("dd/mm/yyyy")));
    biffRecord(stream, 0x041E, biffFormat(165, QStringLiteral("dd/mm/yyyy hh:mm:ss")));
    biffRecord(stream, 0x041E, biffFormat(166, QStringLiteral("hh:mm:ss")));
    for (qsizetype code = 0; code < numberFormats.codes.size(); ++code)
        biffRecord(stream, 0x041E, biffFormat(quint16(biffFirstNumberFormat + code), numberFormats.codes[code]));
    for (int style = 0; style < biffXfPlain; ++style)
        biffRecord(stream, 0x00E0, biffXf(0, 0, true));
    // The cell formats are known by their position, so these must keep the order of
    // BiffCellFormat: plain, bold, date, date with time, time, then one for each number code in
    // the order of the codes.
    biffRecord(stream, 0x00E0, biffXf(0, 0, false));
    biffRecord(stream, 0x00E0, biffXf(5, 0, false));
    biffRecord(stream, 0x00E0, biffXf(0, 164, false));
    biffRecord(stream, 0x00E0, biffXf(0, 165, false));
    biffRecord(stream, 0x00E0, biffXf(0, 166, false));
    for (qsizetype code = 0; code < numberFormats.codes.size(); ++code)
        biffRecord(stream, 0x00E0, biffXf(0, quint16(biffFirstNumberFormat + code), false));
    biffRecord(stream, 0x0293, biffStyleNormal());
    for (const TOxalGridBookSheet &sheet : sheets) {
        // Skips the id and length that biffRecord writes first, to reach the place at the head of
        // the data.
        sheetPlaces.append(stream.size() + 4);
        biffRecord(stream, 0x0085, biffBoundSheet(sheet.name));
    }
    biffSharedStrings(stream, strings.strings, strings.uses);
    biffRecord(stream, 0x000A, QByteArray());
    return stream;
}

void biffSheet(QByteArray &stream, const TOxalGridExportSheet &sheet, const QByteArray &cells)
{
    biffRecord(stream, 0x0809, biffBof(0x0010));
    for (int column = 0; column < sheet.widths.size(); ++column)
        biffRecord(stream, 0x007D, biffColumnInfo(column, sheet.widths[column]));
    biffRecord(stream, 0x0200, biffDimensions(int(sheet.lines.size()) + biffFirstLineRow(sheet), biffSheetColumns(sheet)));
    stream.append(cells);
    biffRecord(stream, 0x023E, biffWindow2());
    biffRecord(stream, 0x000A, QByteArray());
}

} // namespace

bool Oxal_GridBiff8Workbook(const TOxalGridExportSheet &sheet, QByteArray &stream, QString &error)
{
    return Oxal_GridBiff8Book({{QStringLiteral("Sheet1"), &sheet}}, stream, error);
}

bool Oxal_GridBiff8Book(const QList<TOxalGridBookSheet> &sheets, QByteArray &stream, QString &error)
{
    for (const TOxalGridBookSheet &sheet : sheets) {
        // The caption row counts too: 65536 lines fit without captions and fail with them. All
        // sheets are checked before anything is written, so on failure the stream is left as it
        // was.
        const int rows = int(sheet.sheet->lines.size()) + biffFirstLineRow(*sheet.sheet);
        if (rows > biffMaxRows || biffSheetColumns(*sheet.sheet) > biffMaxColumns) {
            error = QStringLiteral("An Excel 97-2003 sheet holds at most %1 rows and %2 columns").arg(biffMaxRows).arg(biffMaxColumns);
            return false;
        }
    }
    BiffStrings strings;
    BiffNumberFormats numberFormats;
    QList<QByteArray> cells;
    for (const TOxalGridBookSheet &sheet : sheets)
        cells.append(biffCells(*sheet.sheet, strings, numberFormats));
    QList<qsizetype> sheetPlaces;
    stream = biffGlobals(sheets, strings, numberFormats, sheetPlaces);
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        // The stream's size at this moment is where the sheet's first record will start, so the
        // patch must come before biffSheet appends to it.
        qToLittleEndian(quint32(stream.size()), stream.data() + sheetPlaces[i]);
        biffSheet(stream, *sheets[i].sheet, cells[i]);
    }
    return true;
}
