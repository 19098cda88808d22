/*
 * Holds a workbook in memory and picks the reader for a file by its extension. Sheets are ragged
 * lists of rows that grow as setCell() writes to them, while cells point by index into the
 * workbook's shared lists of formats and styles. Whether a number is a date is not stored in the
 * cell: it follows from its format, by index first and then by the format's text.
 */
#include "Oxal_Workbook.h"

#include "Oxal_WorkbookReaders.h"

#include <QFileInfo>

#include <array>

namespace {
namespace workbook {

// The position of "d-mmm-yy" in the list below, used for an index the workbook does not have.
constexpr int generalDateFormat = 15;

// The formats that every workbook knows by index without listing them.
const std::array<const char *, 50> builtInFormats = {
    "General", "0", "0.00", "#,##0", "#,##0.00", "#,##0 ;(#,##0)", "#,##0 ;[Red](#,##0)",
    "#,##0.00;(#,##0.00)", "#,##0.00;[Red](#,##0.00)", "0%", "0.00%", "0.00E+00", "# ?/?", "# ?\?/?\?",
    "mm-dd-yy", "d-mmm-yy", "d-mmm", "mmm-yy", "h:mm AM/PM", "h:mm:ss AM/PM", "h:mm", "h:mm:ss",
    "m/d/yy h:mm", "", "", "", "", "m/d/yyyy", "m/d/yyyy", "m/d/yyyy", "m/d/yyyy", "m/d/yyyy", "h:mm",
    "h:mm:ss", "m/d/yyyy", "m/d/yyyy", "m/d/yyyy", "#,##0 ;(#,##0)", "#,##0 ;[Red](#,##0)",
    "#,##0.00;(#,##0.00)", "#,##0.00;[Red](#,##0.00)", "", "", "", "", "mm:ss", "[h]:mm:ss", "mmss.0",
    "##0.0E+0", "@"};

bool isBuiltInDateTime(int index)
{
    // The first three ranges match date and time entries of the list above, such as 14 "mm-dd-yy"
    // and 45 "mm:ss". 50 to 58 lie past its end at 49 and count as dates whatever text the
    // workbook gives them.
    return (index >= 14 && index <= 22) || (index >= 27 && index <= 36) || (index >= 45 && index <= 47)
        || (index >= 50 && index <= 58);
}

bool isDateTimeLetter(QChar c)
{
    switch (c.toLower().unicode()) {
    case 'd': case 'm': case 'y': case 'h': case 's':
        return true;
    default:
        return false;
    }
}

// "[h]", "[mm]", "[ss]" are elapsed times; colours and locales are not.
bool isElapsedTime(QStringView bracket)
{
    // Without this an empty "[]" would pass the loop and count as a time.
    if (bracket.isEmpty())
        return false;
    for (QChar c : bracket) {
        const char16_t l = c.toLower().unicode();
        if (l != 'h' && l != 'm' && l != 's')
            return false;
    }
    return true;
}

const TOxalWorkbookCell &emptyCell()
{
    static const TOxalWorkbookCell empty;
    return empty;
}

} // namespace workbook
} // namespace

TOxalWorkbookCell TOxalWorkbookCell::ofNumber(double value, int format)
{
    TOxalWorkbookCell cell;
    cell.kind = Number;
    cell.number = value;
    cell.format = format;
    return cell;
}

TOxalWorkbookCell TOxalWorkbookCell::ofText(const QString &value)
{
    TOxalWorkbookCell cell;
    cell.kind = Text;
    cell.text = value;
    return cell;
}

TOxalWorkbookCell TOxalWorkbookCell::ofBoolean(bool value)
{
    TOxalWorkbookCell cell;
    cell.kind = Boolean;
    cell.flag = value;
    return cell;
}

const TOxalWorkbookCell &TOxalWorkbookSheet::cell(int column, int row) const
{
    // Rows differ in length, so the column is checked against its own row. The reference points
    // into the sheet's lists: do not keep it across a setCell(), which may move them.
    if (row < 1 || row > m_rows.size() || column < 1 || column > m_rows[row - 1].size())
        return workbook::emptyCell();
    return m_rows[row - 1][column - 1];
}

void TOxalWorkbookSheet::setCell(int column, int row, const TOxalWorkbookCell &value)
{
    if (row < 1 || column < 1)
        return;
    // Blank cells past the written ones do not grow the sheet, so lastRow() and lastColumn() leave
    // them out. Clearing a filled cell does go through, but shrinks nothing.
    if (value.kind == TOxalWorkbookCell::Empty && cell(column, row).kind == TOxalWorkbookCell::Empty)
        return;
    // On an empty sheet, column 3 of row 5 makes four rows without cells and a fifth with three.
    if (m_rows.size() < row)
        m_rows.resize(row);
    QList<TOxalWorkbookCell> &line = m_rows[row - 1];
    if (line.size() < column)
        line.resize(column);
    line[column - 1] = value;
}

int TOxalWorkbookSheet::lastColumn() const
{
    qsizetype last = 0;
    for (const QList<TOxalWorkbookCell> &line : m_rows)
        last = std::max(last, line.size());
    return int(last);
}

TOxalWorkbook::TOxalWorkbook()
{
    // The list position is the format index, so the built-in formats must come first and in order;
    // they take 0 to 49.
    for (const char *format : workbook::builtInFormats)
        formats.append(QString::fromLatin1(format));
    styles.append(TOxalCellStyle());
}

int TOxalWorkbook::styleIndex(const TOxalCellStyle &style)
{
    // Styles are compared field by field, and an index once given stays good because styles are
    // only appended here.
    const qsizetype found = styles.indexOf(style);
    if (found >= 0)
        return int(found);
    styles.append(style);
    return int(styles.size() - 1);
}

QString TOxalWorkbook::formatOf(int index) const
{
    if (index < 0 || index >= formats.size())
        return formats.value(workbook::generalDateFormat);
    return formats[index];
}

bool TOxalWorkbook::isDateTimeFormat(int index) const
{
    if (index < 0 || index >= formats.size())
        index = workbook::generalDateFormat;
    return workbook::isBuiltInDateTime(index) || Oxal_IsDateTimeFormatText(formats[index]);
}

bool Oxal_IsDateTimeFormatText(const QString &format)
{
    // A letter counts only where it stands for a date part: "#,##0 ;[Red](#,##0)" is no date
    // although "Red" has a "d", while "[h]:mm" is one at its bracket. An unclosed quote or bracket
    // ends the scan with false.
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'"') {
            const qsizetype close = format.indexOf(u'"', i + 1);
            if (close < 0)
                return false;
            i = close;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is shown, padded or repeated as it is
        } else if (c == u'[') {
            const qsizetype close = format.indexOf(u']', i + 1);
            if (close < 0)
                return false;
            if (workbook::isElapsedTime(QStringView(format).mid(i + 1, close - i - 1)))
                return true;
            i = close;
        } else if (workbook::isDateTimeLetter(c)) {
            return true;
        }
    }
    return false;
}

bool Oxal_ReadWorkbook(const QString &fileName, TOxalWorkbook &book, QString &error)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (!QFileInfo(fileName).isFile()) {
        error = QStringLiteral("Το αρχείο δεν βρέθηκε: %1").arg(fileName);
        return false;
    }
    // The readers expect an empty workbook, so sheets from an earlier read are dropped. A missing
    // file returns above and leaves the caller's book as it was.
    book = TOxalWorkbook();
    if (suffix == u"xlsx")
        return Oxal_ReadWorkbookXlsx(fileName, book, error);
    if (suffix == u"xls")
        return Oxal_ReadWorkbookXls(fileName, book, error);
    error = QStringLiteral("Δεν είναι αρχείο Excel (.xls ή .xlsx): %1").arg(fileName);
    return false;
}
