/*
 * Walks the records of an .xls Workbook stream in file order and puts formula results, booleans
 * and errors into the cells of a loaded book that are still empty. workbookStream takes the stream
 * out of its container, Oxal_ReadXlsFormulaResults cuts it into records, and Pass carries state
 * from one record to the next: the current sheet, the XF formats and a text result still to come.
 * Stream order matters, since sheet names and XF records have to pass before the cells that rely
 * on them. A stream that can't be read comes back empty and the book stays as it was.
 */
#include "Oxal_Workbook.h"
#include "Oxal_WorkbookReaders.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <mutex>

// Glib's headers name a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-utils.h>
#pragma pop_macro("signals")

// FreeXL leaves out the cells that hold a formula and the boolean cells
// some programs write: computed amounts, and the TRUE that LibreOffice
// writes as a formula. Their last results are in the Workbook stream beside
// the formulas; this pass reads them into the cells FreeXL left empty.

namespace {
namespace xlsResults {

enum Record : quint16 {
    recFormula = 0x0006, recEof = 0x000A, recBoundSheet = 0x0085, recXf = 0x00E0, recBoolErr = 0x0205,
    recString = 0x0207, recFormat = 0x041E, recBof = 0x0809
};

// A place past the end reads as 0, here and in u16, so a short record gives zeros for its missing
// fields.
quint8 u8(const QByteArray &data, qsizetype at)
{
    return at < data.size() ? quint8(data[at]) : 0;
}

quint16 u16(const QByteArray &data, qsizetype at)
{
    return at + 2 <= data.size() ? qFromLittleEndian<quint16>(data.constData() + at) : 0;
}

// A BIFF8 unicode string: its characters, 8-bit or UTF-16, after the
// count (of `countSize` bytes) and the flags byte.
QString biffString(const QByteArray &data, qsizetype at, int countSize)
{
    const int count = countSize == 1 ? u8(data, at) : u16(data, at);
    at += countSize;
    const bool wide = u8(data, at) & 1;
    ++at;
    if (wide) {
        // A count larger than the record is cut to what is there: 5 characters announced with 6
        // bytes left give 3. The wide flag can only be set if its byte exists, so the difference
        // isn't negative here.
        const qsizetype n = std::min<qsizetype>(count, (data.size() - at) / 2);
        QString text(n, Qt::Uninitialized);
        for (qsizetype i = 0; i < n; ++i)
            text[i] = QChar(u16(data, at + 2 * i));
        return text;
    }
    // If the record ends before the text, the difference is negative and becomes a length of 0.
    return QString::fromLatin1(data.constData() + at, std::max<qsizetype>(0, std::min<qsizetype>(count, data.size() - at)));
}

// Each object is opened only if the one before it was, and each one opened is released here. A
// failure at any step shows only as an empty array.
QByteArray workbookStream(const QString &fileName)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { gsf_init(); });
    QByteArray bytes;
    GsfInput *file = gsf_input_stdio_new(QFile::encodeName(fileName).constData(), nullptr);
    GsfInfile *container = file ? gsf_infile_msole_new(file, nullptr) : nullptr;
    GsfInput *stream = container ? gsf_infile_child_by_name(container, "Workbook") : nullptr;
    if (stream) {
        bytes.resize(qsizetype(gsf_input_size(stream)));
        if (!gsf_input_read(stream, size_t(bytes.size()), reinterpret_cast<guint8 *>(bytes.data())))
            bytes.clear();
        g_object_unref(stream);
    }
    if (container)
        g_object_unref(container);
    if (file)
        g_object_unref(file);
    return bytes;
}

class Pass
{
public:
    // The book's sheets have to be in place by now, as their indexes are taken once. Of two sheets
    // with the same name the later one wins.
    explicit Pass(TOxalWorkbook &book) : m_book(book)
    {
        for (qsizetype i = 0; i < book.sheets.size(); ++i)
            m_sheetsByName.insert(book.sheets[i].name, int(i));
    }

    void record(quint16 id, const QByteArray &data, qsizetype offset)
    {
        switch (id) {
        case recBoundSheet:
            // The first four bytes are the stream position of the sheet's BOF record, the key the
            // BOF case looks up.
            m_namesByOffset.insert(qFromLittleEndian<quint32>(data.constData()), biffString(data, 6, 1));
            break;
        case recXf:
            // An XF record carries no number of its own: its place in this list is the index that
            // cells refer to.
            m_xfFormats.append(u16(data, 2));
            break;
        case recFormat:
            setFormat(u16(data, 0), biffString(data, 2, 2));
            break;
        case recBof:
            // A BOF at a position no sheet record announced, like the one that opens the stream,
            // gives -1, and fill drops what follows.
            m_sheet = m_sheetsByName.value(m_namesByOffset.value(quint32(offset), QString()), -1);
            break;
        case recEof:
            m_sheet = -1;
            break;
        case recFormula:
            formula(data);
            break;
        case recString:
            // Columns count from 1, so an x of 0 means that no formula waits for a text.
            if (m_pendingString.x() > 0)
                fill(m_pendingString.x(), m_pendingString.y(), TOxalWorkbookCell::ofText(biffString(data, 0, 2)));
            m_pendingString = QPoint();
            break;
        case recBoolErr:
            boolErr(data);
            break;
        default:
            break;
        }
    }

private:
    void setFormat(int index, const QString &text)
    {
        // A format the book already has is kept. The upper bound limits how far an index can grow
        // the list: 164 on an empty list makes 165 entries.
        if (index < 0 || index >= 4096 || (index < m_book.formats.size() && !m_book.formats[index].isEmpty()))
            return;
        while (m_book.formats.size() <= index)
            m_book.formats.append(QString());
        m_book.formats[index] = text;
    }

    int formatOfXf(int xf) const { return xf < m_xfFormats.size() ? m_xfFormats[xf] : 0; }

    void formula(const QByteArray &data)
    {
        if (data.size() < 14)
            return;
        const int row = u16(data, 0) + 1;
        const int column = u16(data, 2) + 1;
        // The result takes bytes 6 to 13. It is a double unless its last two bytes are 0xFFFF;
        // then byte 6 tells the kind and byte 8 holds a boolean's value.
        if (u16(data, 12) != 0xFFFF) {
            double number;
            std::memcpy(&number, data.constData() + 6, sizeof number);
            fill(column, row, TOxalWorkbookCell::ofNumber(qFromLittleEndian(number), formatOfXf(u16(data, 4))));
            return;
        }
        switch (quint8(data[6])) {
        case 0: // the text follows in a STRING record
            m_pendingString = QPoint(column, row);
            break;
        case 1:
            fill(column, row, TOxalWorkbookCell::ofBoolean(data[8] != 0));
            break;
        case 2:
            fill(column, row, errorCell());
            break;
        default:
            break;
        }
    }

    void boolErr(const QByteArray &data)
    {
        if (data.size() < 8)
            return;
        // Byte 7 tells whether byte 6 is an error code or a boolean. The code isn't kept; errors
        // share one text.
        const bool isError = data[7] != 0;
        fill(u16(data, 2) + 1, u16(data, 0) + 1,
             isError ? errorCell() : TOxalWorkbookCell::ofBoolean(data[6] != 0));
    }

    static TOxalWorkbookCell errorCell()
    {
        TOxalWorkbookCell cell;
        cell.kind = TOxalWorkbookCell::Error;
        cell.text = QStringLiteral("#ERROR");
        return cell;
    }

    void fill(int column, int row, const TOxalWorkbookCell &cell)
    {
        if (m_sheet < 0)
            return;
        TOxalWorkbookSheet &sheet = m_book.sheets[m_sheet];
        // A value that was read earlier wins, so this pass only adds.
        if (sheet.cell(column, row).kind == TOxalWorkbookCell::Empty)
            sheet.setCell(column, row, cell);
    }

    TOxalWorkbook &m_book;
    QHash<QString, int> m_sheetsByName;
    QHash<quint32, QString> m_namesByOffset;
    QList<int> m_xfFormats;
    int m_sheet = -1;
    QPoint m_pendingString;
};

} // namespace xlsResults
} // namespace

void Oxal_ReadXlsFormulaResults(const QString &fileName, TOxalWorkbook &book)
{
    const QByteArray stream = xlsResults::workbookStream(fileName);
    xlsResults::Pass pass(book);
    // A record is a four-byte header, id and length, and then its data: after one at 100 with
    // length 20 comes one at 124. A length that runs past the end stops the walk.
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 id = xlsResults::u16(stream, at);
        const qsizetype length = xlsResults::u16(stream, at + 2);
        if (at + 4 + length > stream.size())
            break;
        pass.record(id, stream.mid(at + 4, length), at);
        at += 4 + length;
    }
}
