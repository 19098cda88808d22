/*
 * Writes a book to an .xlsx file through libxlsxwriter. Each sheet gets its column widths, row
 * heights and merges first and its cells after them, all drawing their looks from one Formats
 * cache that lasts for the whole workbook. The book counts rows and columns from 1 and the library
 * from 0, so every place is shifted by one on the way out. The first error stops the writing and
 * is the one reported, but the workbook is closed in any case, since closing both writes the file
 * and frees it.
 */
#include "Oxal_Workbook.h"

#include <Oxal_CNumericLocale.h>

#include <QFile>
#include <QHash>

#include <xlsxwriter.h>

#include <array>

using namespace Qt::StringLiterals;

// libxlsxwriter keeps no 1904 setting: dates of a 1904 workbook are written
// in the day count of 1900, which shows the same dates. Formulas are written
// with an empty result: Excel calculates every workbook libxlsxwriter marks
// so on opening, and LibreOffice calculates the cells that have none.

namespace {
namespace xlsxOut {

// The file's names of lines and alignments, in the order of libxlsxwriter's
// constants.
const QStringList borderLines = {u""_s,       u"thin"_s,         u"medium"_s,        u"dashed"_s,
                                 u"dotted"_s, u"thick"_s,        u"double"_s,        u"hair"_s,
                                 u"mediumDashed"_s, u"dashDot"_s, u"mediumDashDot"_s, u"dashDotDot"_s,
                                 u"mediumDashDotDot"_s, u"slantDashDot"_s};
// The empty first name stands for "not set", so applyStyle takes only indexes above 0.
const QStringList horizontalAlignments = {u""_s,      u"left"_s,    u"center"_s,           u"right"_s,
                                          u"fill"_s,  u"justify"_s, u"centerContinuous"_s, u"distributed"_s};
// This list has no empty entry: its index is added to LXW_ALIGN_VERTICAL_TOP, so "top" at 0 is a
// real choice and "center" is that constant plus 2.
const QStringList verticalAlignments = {u"top"_s, u"bottom"_s, u"center"_s, u"justify"_s, u"distributed"_s};

// libxlsxwriter pads the width it is given by five pixels of seven a character.
constexpr double WidthPadding = 5.0 / 7.0;

lxw_color_t colourOf(const QString &argb)
{
    // Drops the alpha digits, which the library's colours don't have: "FFFF8000" becomes 0xFF8000.
    // A text that isn't hexadecimal gives 0, which is black.
    return lxw_color_t(argb.right(6).toUInt(nullptr, 16));
}

void applyBorders(lxw_format *format, const TOxalCellStyle &style)
{
    using Setter = void (*)(lxw_format *, uint8_t);
    using ColourSetter = void (*)(lxw_format *, lxw_color_t);
    // In the order of the style's borders: left, right, top, bottom. The index below goes into
    // both arrays, so they have to change together.
    const std::array<std::pair<Setter, ColourSetter>, 4> sides = {
        std::pair<Setter, ColourSetter> {format_set_left, format_set_left_color},
        {format_set_right, format_set_right_color},
        {format_set_top, format_set_top_color},
        {format_set_bottom, format_set_bottom_color}};
    for (std::size_t side = 0; side < sides.size(); ++side) {
        const TOxalCellBorder &border = style.borders[side];
        const qsizetype line = borderLines.indexOf(border.line);
        // 0 is no line and -1 a name the list doesn't have; both leave the side without a border
        // or colour.
        if (line <= 0)
            continue;
        sides[side].first(format, uint8_t(line));
        if (!border.colour.isEmpty())
            sides[side].second(format, colourOf(border.colour));
    }
}

void applyStyle(lxw_format *format, const TOxalCellStyle &style)
{
    // Only what the style states is set; the rest keeps the library's defaults.
    if (!style.fontName.isEmpty())
        format_set_font_name(format, style.fontName.toUtf8().constData());
    if (style.fontSize > 0)
        format_set_font_size(format, style.fontSize);
    if (style.bold)
        format_set_bold(format);
    if (style.italic)
        format_set_italic(format);
    if (style.underline)
        format_set_underline(format, LXW_UNDERLINE_SINGLE);
    if (!style.fontColour.isEmpty())
        format_set_font_color(format, colourOf(style.fontColour));
    // For a solid pattern the library takes the background colour as the cell's fill, though the
    // file itself stores it as the foreground colour.
    if (!style.fill.isEmpty()) {
        format_set_pattern(format, LXW_PATTERN_SOLID);
        format_set_bg_color(format, colourOf(style.fill));
    }
    applyBorders(format, style);
    if (const qsizetype h = horizontalAlignments.indexOf(style.horizontal); h > 0)
        format_set_align(format, uint8_t(h));
    if (const qsizetype v = verticalAlignments.indexOf(style.vertical); v >= 0)
        format_set_align(format, uint8_t(LXW_ALIGN_VERTICAL_TOP + v));
    if (style.wrap)
        format_set_text_wrap(format);
}

// One libxlsxwriter format for each pair of number format and style in use.
class Formats
{
public:
    Formats(lxw_workbook *target, const TOxalWorkbook &book) : m_target(target), m_book(book) {}

    lxw_format *of(const TOxalWorkbookCell &cell)
    {
        // Null is the library's default format. writeCell also reads it as "nothing to show" for
        // an empty cell.
        if (cell.format == 0 && cell.style == 0)
            return nullptr;
        // The style fills the upper 32 bits and the number format the lower ones: style 3 with
        // format 14 gives 3 * 2^32 + 14. Going through quint32 first keeps a negative format from
        // spreading its sign into the style's half.
        const quint64 key = (quint64(quint32(cell.style)) << 32) | quint32(cell.format);
        auto found = m_formats.constFind(key);
        if (found != m_formats.constEnd())
            return *found;
        lxw_format *format = workbook_add_format(m_target);
        if (cell.format != 0)
            format_set_num_format(format, m_book.formatOf(cell.format).toUtf8().constData());
        if (cell.style > 0 && cell.style < m_book.styles.size())
            applyStyle(format, m_book.styles[cell.style]);
        m_formats.insert(key, format);
        return format;
    }

private:
    lxw_workbook *m_target;
    const TOxalWorkbook &m_book;
    // The formats belong to the workbook and go when it is closed, so nothing is freed here and no
    // pointer may be used after that.
    QHash<quint64, lxw_format *> m_formats;
};

lxw_error writeCell(lxw_worksheet *sheet, int row, int column, const TOxalWorkbookCell &cell,
                    const TOxalWorkbook &book, Formats &formats)
{
    const lxw_row_t r = lxw_row_t(row - 1);
    const lxw_col_t c = lxw_col_t(column - 1);
    lxw_format *format = formats.of(cell);
    // A formula goes before the kind of the cell, so a value stored beside it isn't written.
    if (!cell.formula.isEmpty())
        return worksheet_write_formula_str(sheet, r, c, cell.formula.toUtf8().constData(), format, "");
    switch (cell.kind) {
    case TOxalWorkbookCell::Number: {
        const double value = book.isDateTimeFormat(cell.format) ? book.days1900(cell.number) : cell.number;
        return worksheet_write_number(sheet, r, c, value, format);
    }
    // An error goes out as plain text, in the same way as a text cell.
    case TOxalWorkbookCell::Text:
    case TOxalWorkbookCell::Error:
        return worksheet_write_string(sheet, r, c, cell.text.toUtf8().constData(), format);
    case TOxalWorkbookCell::Boolean:
        return worksheet_write_boolean(sheet, r, c, cell.flag ? 1 : 0, format);
    // An empty cell is written only for its look; without one it leaves no trace in the file.
    case TOxalWorkbookCell::Empty:
        return format ? worksheet_write_blank(sheet, r, c, format) : LXW_NO_ERROR;
    }
    return LXW_NO_ERROR;
}

lxw_error writeLayout(lxw_worksheet *target, const TOxalWorkbookSheet &sheet, Formats &formats)
{
    lxw_error result = LXW_NO_ERROR;
    // LXW_NO_ERROR is 0, so a failed call ends this loop and keeps the later steps from running.
    for (auto width = sheet.columnWidths.cbegin(); width != sheet.columnWidths.cend() && !result; ++width) {
        const lxw_col_t column = lxw_col_t(width.key() - 1);
        // The library adds the padding back: a width of 10 is passed as about 9.29, which is 65
        // pixels, and 5 more make 70, or 10 again. A width below the padding is passed as 0.
        result = worksheet_set_column(target, column, column, std::max(0.0, *width - WidthPadding), nullptr);
    }
    for (auto height = sheet.rowHeights.cbegin(); height != sheet.rowHeights.cend() && !result; ++height)
        result = worksheet_set_row(target, lxw_row_t(height.key() - 1), *height, nullptr);
    // The merges first: the cells written after them keep their own values and looks.
    for (const TOxalCellRange &range : sheet.merges) {
        if (result)
            break;
        // The first cell's format goes to the whole range. Empty cells without a look aren't
        // written later, so they keep it.
        result = worksheet_merge_range(target, lxw_row_t(range.firstRow - 1), lxw_col_t(range.firstColumn - 1),
                                       lxw_row_t(range.lastRow - 1), lxw_col_t(range.lastColumn - 1), "",
                                       formats.of(sheet.cell(range.firstColumn, range.firstRow)));
    }
    return result;
}

lxw_error writeSheet(lxw_worksheet *target, const TOxalWorkbookSheet &sheet, const TOxalWorkbook &book,
                     Formats &formats)
{
    lxw_error result = writeLayout(target, sheet, formats);
    const int lastColumn = sheet.lastColumn();
    // Visits the whole rectangle up to the last row and column, gaps included; writeCell passes
    // over the cells with nothing to write.
    for (int row = 1; row <= sheet.lastRow() && result == LXW_NO_ERROR; ++row) {
        for (int column = 1; column <= lastColumn && result == LXW_NO_ERROR; ++column)
            result = writeCell(target, row, column, sheet.cell(column, row), book, formats);
    }
    return result;
}

} // namespace xlsxOut
} // namespace

bool Oxal_WriteWorkbookXlsx(const TOxalWorkbook &book, const QString &fileName, QString &error)
{
    // The sheets' numbers are printed into their XML when the book closes.
    const TOxalCNumericLocale cNumbers;
    lxw_workbook *target = workbook_new(QFile::encodeName(fileName).constData());
    if (!target) {
        error = QStringLiteral("Δεν δημιουργείται το αρχείο %1").arg(fileName);
        return false;
    }
    xlsxOut::Formats formats(target, book);
    lxw_error result = LXW_NO_ERROR;
    for (const TOxalWorkbookSheet &sheet : book.sheets) {
        lxw_worksheet *worksheet = workbook_add_worksheet(target, sheet.name.toUtf8().constData());
        if (!worksheet) {
            // The library returns only null here and not the reason, so this one code stands for
            // any sheet it refuses.
            result = LXW_ERROR_SHEETNAME_ALREADY_USED;
            break;
        }
        result = xlsxOut::writeSheet(worksheet, sheet, book, formats);
        if (result != LXW_NO_ERROR)
            break;
    }
    // A workbook needs at least one sheet; with a null name the library picks the name itself.
    if (book.sheets.isEmpty())
        workbook_add_worksheet(target, nullptr);
    // Runs after a failure too, because it is also what frees the workbook. Its own error counts
    // only if nothing failed before it.
    const lxw_error closed = workbook_close(target);
    if (result == LXW_NO_ERROR)
        result = closed;
    if (result != LXW_NO_ERROR) {
        error = QStringLiteral("Δεν γράφεται το αρχείο %1: %2").arg(fileName, QString::fromUtf8(lxw_strerror(result)));
        return false;
    }
    return true;
}
