/*
 * Writes one export sheet as an .xlsx file through libxlsxwriter. The formats are made first, then
 * widths, captions and rows are written, and closing the workbook produces the file. The first
 * error met is the one reported.
 */
#include "Oxal_GridWriters.h"

#include "Oxal_GridExportSheet.h"

#include <Oxal_CNumericLocale.h>

#include <QFile>
#include <QHash>

#include <xlsxwriter.h>

namespace {

constexpr int xlsxMaxTextLength = 32767; // what a cell of Excel holds

// The library copies the code into the format, so the byte array may be a temporary.
lxw_format *xlsxNumberFormat(lxw_workbook *workbook, const QByteArray &code)
{
    lxw_format *format = workbook_add_format(workbook);
    format_set_num_format(format, code.constData());
    return format;
}

// The workbook owns its formats; a number's format is made the first time a
// cell asks for it.
struct XlsxFormats
{
    lxw_workbook *workbook;
    lxw_format *bold;
    // Indexed by the cell's kind, so kinds must stay below 6. Kinds given no format stay null,
    // which the library takes as the default format.
    lxw_format *byKind[6];
    QHash<QString, lxw_format *> numbers;

    lxw_format *of(const TOxalGridExportCell &cell)
    {
        if (cell.kind != TOxalGridExportCell::Number || cell.numberFormat.isEmpty())
            return byKind[cell.kind];
        // A code not seen before inserts a null entry, which is filled through the reference. A
        // thousand cells with the code "0.00" thus share one format.
        lxw_format *&format = numbers[cell.numberFormat];
        if (!format)
            format = xlsxNumberFormat(workbook, cell.numberFormat.toUtf8());
        return format;
    }
};

XlsxFormats xlsxFormats(lxw_workbook *workbook)
{
    XlsxFormats formats{workbook, workbook_add_format(workbook), {}, {}};
    format_set_bold(formats.bold);
    formats.byKind[TOxalGridExportCell::Date] = xlsxNumberFormat(workbook, "dd/mm/yyyy");
    formats.byKind[TOxalGridExportCell::DateTime] = xlsxNumberFormat(workbook, "dd/mm/yyyy hh:mm:ss");
    formats.byKind[TOxalGridExportCell::Time] = xlsxNumberFormat(workbook, "hh:mm:ss");
    return formats;
}

lxw_error xlsxCell(lxw_worksheet *sheet, int row, int column, const TOxalGridExportCell &cell, lxw_format *format)
{
    switch (cell.kind) {
    case TOxalGridExportCell::Empty: return LXW_NO_ERROR;
    case TOxalGridExportCell::Text: {
        // The library refuses longer strings with an error, which would end the export, so the
        // text is cut instead.
        const QByteArray text = cell.text.left(xlsxMaxTextLength).toUtf8();
        return worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.constData(), format);
    }
    // Numbers, dates and times all go out as plain numbers; for the latter only the cell's format
    // makes Excel show a date or time.
    default: return worksheet_write_number(sheet, lxw_row_t(row), lxw_col_t(column), cell.number, format);
    }
}

lxw_error xlsxSheet(lxw_worksheet *worksheet, XlsxFormats &formats, const TOxalGridExportSheet &sheet)
{
    lxw_error status = LXW_NO_ERROR;
    // Keeps the first error and ignores later results, so a success afterwards cannot hide it.
    auto keep = [&](lxw_error result) {
        if (status == LXW_NO_ERROR)
            status = result;
    };
    // set_column counts in character widths: a width of 70 here becomes 10.
    for (int column = 0; column < sheet.widths.size(); ++column)
        keep(worksheet_set_column(worksheet, lxw_col_t(column), lxw_col_t(column), sheet.widths[column] / 7.0, nullptr));
    for (int column = 0; column < sheet.captions.size(); ++column)
        keep(xlsxCell(worksheet, 0, column, TOxalGridExportCell::ofText(sheet.captions[column]), formats.bold));
    // Stops at the first row after an error, including one left by the widths or captions.
    for (int line = 0; line < sheet.lines.size() && status == LXW_NO_ERROR; ++line) {
        const TOxalGridExportLine &l = sheet.lines[line];
        for (int column = 0; column < l.cells.size(); ++column) {
            const TOxalGridExportCell &cell = l.cells[column];
            keep(xlsxCell(worksheet, line + 1, column, cell, l.group ? formats.bold : formats.of(cell)));
        }
    }
    return status;
}

} // namespace

bool Oxal_WriteGridXlsx(const TOxalGridExportSheet &sheet, const QString &fileName, QString &error)
{
    // The sheet's numbers are printed into its XML when the book closes.
    const TOxalCNumericLocale cNumbers;
    lxw_workbook *workbook = workbook_new(QFile::encodeName(fileName).constData());
    if (!workbook) {
        error = QStringLiteral("The workbook could not be created");
        return false;
    }
    XlsxFormats formats = xlsxFormats(workbook);
    const lxw_error filled = xlsxSheet(workbook_add_worksheet(workbook, nullptr), formats, sheet);
    // Called even when filling failed, because it also frees the workbook with its formats.
    // Neither may be used afterwards.
    const lxw_error closed = workbook_close(workbook);
    // An error from filling came first and takes precedence over one from closing.
    const lxw_error status = filled != LXW_NO_ERROR ? filled : closed;
    if (status == LXW_NO_ERROR)
        return true;
    error = QString::fromUtf8(lxw_strerror(status));
    if (filled != LXW_NO_ERROR) // a sheet cut short is no export
        QFile::remove(fileName);
    return false;
}
