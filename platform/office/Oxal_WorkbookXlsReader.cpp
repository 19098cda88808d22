/*
 * Reads an Excel 97-2003 workbook through FreeXL into the workbook's own sheets and cells. The
 * file is checked and opened, its date mode is noted, and each sheet is copied cell by cell, with
 * date and time texts turned back into day counts. A last pass over the file adds the formula
 * results. The date mode must be known before the first sheet, because the day counts depend on
 * it.
 */
#include "Oxal_CompoundFileCheck.h"
#include "Oxal_Workbook.h"
#include "Oxal_WorkbookReaders.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>

#include <freexl.h>

// FreeXL answers an Excel 97-2003 cell's kind itself: the cells whose
// format it takes for a date or a time come as texts of their date or time,
// which go back into the workbook's day count under the date formats of
// the list.

namespace {
namespace xls {

// Positions in the workbook's built-in format list: "mm-dd-yy", "h:mm:ss" and "m/d/yy h:mm".
// isDateTimeFormat() knows the numbers as dates and times by them.
constexpr int dateFormat = 14;
constexpr int timeFormat = 21;
constexpr int dateTimeFormat = 22;

struct Handle
{
    const void *xls = nullptr;
    // Closes the workbook on each way out of the reader, the early error returns included.
    ~Handle()
    {
        if (xls)
            freexl_close(xls);
    }
};

QDate epochOf(const TOxalWorkbook &book)
{
    // 1 January 2024 is day 45292 from the first epoch and 43830 from 1904, the 1462 days apart
    // that days1900() adds back.
    return book.date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
}

double dayFraction(const QTime &time)
{
    // "18:00:00" is 64800000 of 86400000 milliseconds, so 0.75.
    return time.msecsSinceStartOfDay() / 86400000.0;
}

TOxalWorkbookCell dateCell(const TOxalWorkbook &book, unsigned char type, const QString &text)
{
    // A time alone has no day part, so the epoch plays no role.
    if (type == FREEXL_CELL_TIME)
        return TOxalWorkbookCell::ofNumber(dayFraction(QTime::fromString(text, QStringLiteral("HH:mm:ss"))), timeFormat);
    if (type == FREEXL_CELL_DATE)
        return TOxalWorkbookCell::ofNumber(double(epochOf(book).daysTo(QDate::fromString(text, Qt::ISODate))), dateFormat);
    const QDateTime when = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The whole days and the part of the day add up: "2024-01-01 18:00:00" becomes 45292.75 under
    // the 1899 epoch.
    return TOxalWorkbookCell::ofNumber(double(epochOf(book).daysTo(when.date())) + dayFraction(when.time()),
                                       dateTimeFormat);
}

TOxalWorkbookCell cellOf(const TOxalWorkbook &book, const FreeXL_CellValue &value)
{
    switch (value.type) {
    case FREEXL_CELL_INT:
        return TOxalWorkbookCell::ofNumber(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return TOxalWorkbookCell::ofNumber(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return TOxalWorkbookCell::ofText(QString::fromUtf8(value.value.text_value));
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return dateCell(book, value.type, QString::fromUtf8(value.value.text_value));
    // Other kinds stay empty, which lets the formula pass at the end fill them.
    default:
        return {};
    }
}

bool readSheet(const void *handle, unsigned short index, TOxalWorkbook &book, TOxalWorkbookSheet &sheet)
{
    const char *name = nullptr;
    unsigned int rows = 0;
    unsigned short columns = 0;
    // The sheet must be made active first: FreeXL takes the dimensions and the cell values from
    // the active sheet.
    if (freexl_get_worksheet_name(handle, index, &name) != FREEXL_OK
        || freexl_select_active_worksheet(handle, index) != FREEXL_OK
        || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
        return false;
    sheet.name = QString::fromUtf8(name);
    for (unsigned int row = 0; row < rows; ++row) {
        for (unsigned short column = 0; column < columns; ++column) {
            FreeXL_CellValue value;
            if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK)
                return false;
            // FreeXL counts rows and columns from 0, the sheet from 1.
            sheet.setCell(column + 1, int(row) + 1, cellOf(book, value));
        }
    }
    return true;
}

} // namespace xls
} // namespace

bool Oxal_ReadWorkbookXls(const QString &fileName, TOxalWorkbook &book, QString &error)
{
    QFile file(fileName);
    xls::Handle handle;
    // The whole file goes through the compound file check before FreeXL opens it by name; a
    // failure of any of the three steps gives the same message.
    if (!file.open(QIODevice::ReadOnly) || !Oxal_CompoundFileSound(file.readAll())
        || freexl_open(QFile::encodeName(fileName).constData(), &handle.xls) != FREEXL_OK) {
        error = QStringLiteral("Δεν είναι βιβλίο εργασίας Excel 97-2003: %1").arg(fileName);
        return false;
    }
    unsigned int sheetCount = 0;
    unsigned int dateMode = 0;
    freexl_get_info(handle.xls, FREEXL_BIFF_SHEET_COUNT, &sheetCount);
    freexl_get_info(handle.xls, FREEXL_BIFF_DATEMODE, &dateMode);
    book.date1904 = dateMode == FREEXL_BIFF_DATEMODE_1904;
    for (unsigned int index = 0; index < sheetCount; ++index) {
        TOxalWorkbookSheet sheet;
        if (!xls::readSheet(handle.xls, (unsigned short)index, book, sheet)) {
            error = QStringLiteral("Δεν διαβάζεται το φύλλο %1 του %2").arg(index + 1).arg(fileName);
            return false;
        }
        book.sheets.append(std::move(sheet));
    }
    // This comes last because it fills cells the loop left empty, in sheets that must already be
    // there. It returns nothing, so it cannot make the read fail.
    Oxal_ReadXlsFormulaResults(fileName, book);
    return true;
}
