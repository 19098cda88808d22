#include "Oxal_Workbook.h"

#include <QFile>
#include <QHash>

#include <xlsxwriter.h>

// libxlsxwriter keeps no 1904 setting: dates of a 1904 workbook are written
// in the day count of 1900, which shows the same dates.

namespace {
namespace xlsxOut {

class Formats
{
public:
    Formats(lxw_workbook *target, const TOxalWorkbook &book) : m_target(target), m_book(book) {}

    lxw_format *of(int index)
    {
        if (index == 0)
            return nullptr;
        auto found = m_formats.constFind(index);
        if (found != m_formats.constEnd())
            return *found;
        lxw_format *format = workbook_add_format(m_target);
        format_set_num_format(format, m_book.formatOf(index).toUtf8().constData());
        m_formats.insert(index, format);
        return format;
    }

private:
    lxw_workbook *m_target;
    const TOxalWorkbook &m_book;
    QHash<int, lxw_format *> m_formats;
};

lxw_error writeCell(lxw_worksheet *sheet, int row, int column, const TOxalWorkbookCell &cell,
                    const TOxalWorkbook &book, Formats &formats)
{
    const lxw_row_t r = lxw_row_t(row - 1);
    const lxw_col_t c = lxw_col_t(column - 1);
    switch (cell.kind) {
    case TOxalWorkbookCell::Number: {
        const double value = book.isDateTimeFormat(cell.format) ? book.days1900(cell.number) : cell.number;
        return worksheet_write_number(sheet, r, c, value, formats.of(cell.format));
    }
    case TOxalWorkbookCell::Text:
    case TOxalWorkbookCell::Error:
        return worksheet_write_string(sheet, r, c, cell.text.toUtf8().constData(), nullptr);
    case TOxalWorkbookCell::Boolean:
        return worksheet_write_boolean(sheet, r, c, cell.flag ? 1 : 0, nullptr);
    case TOxalWorkbookCell::Empty:
        break;
    }
    return LXW_NO_ERROR;
}

lxw_error writeSheet(lxw_worksheet *target, const TOxalWorkbookSheet &sheet, const TOxalWorkbook &book,
                     Formats &formats)
{
    const int lastColumn = sheet.lastColumn();
    for (int row = 1; row <= sheet.lastRow(); ++row) {
        for (int column = 1; column <= lastColumn; ++column) {
            const lxw_error result = writeCell(target, row, column, sheet.cell(column, row), book, formats);
            if (result != LXW_NO_ERROR)
                return result;
        }
    }
    return LXW_NO_ERROR;
}

} // namespace xlsxOut
} // namespace

bool Oxal_WriteWorkbookXlsx(const TOxalWorkbook &book, const QString &fileName, QString &error)
{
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
            result = LXW_ERROR_SHEETNAME_ALREADY_USED;
            break;
        }
        result = xlsxOut::writeSheet(worksheet, sheet, book, formats);
        if (result != LXW_NO_ERROR)
            break;
    }
    if (book.sheets.isEmpty())
        workbook_add_worksheet(target, nullptr);
    const lxw_error closed = workbook_close(target);
    if (result == LXW_NO_ERROR)
        result = closed;
    if (result != LXW_NO_ERROR) {
        error = QStringLiteral("Δεν γράφεται το αρχείο %1: %2").arg(fileName, QString::fromUtf8(lxw_strerror(result)));
        return false;
    }
    return true;
}
