/*
 * Converts a workbook's sheets cell by cell into grid export sheets and passes them, with their
 * names, to the grid exports' writer, whose result and error text go back to the caller.
 */
#include "Vell_ScriptWorkbookXls.h"

#include <Oxal_GridExportSheet.h>
#include <Oxal_GridWriters.h>
#include <Oxal_Workbook.h>

#include <QList>
#include <QString>

#include <cmath>

namespace {

TOxalGridExportCell exportCell(const TOxalWorkbook &book, const TOxalWorkbookCell &cell)
{
    using C = TOxalGridExportCell;
    C out;
    switch (cell.kind) {
    case TOxalWorkbookCell::Number:
        out.number = cell.number;
        out.kind = C::Number;
        if (book.isDateTimeFormat(cell.format)) {
            out.number = book.days1900(cell.number);
            // The whole part is the day, the fraction the time: 0.5 gives Time, 45000 Date and
            // 45000.5 DateTime. Day 0 is tested first, so 0 itself is a Time.
            const double day = std::floor(out.number);
            out.kind = day == 0 ? C::Time : (out.number == day ? C::Date : C::DateTime);
        }
        return out;
    case TOxalWorkbookCell::Text:
    case TOxalWorkbookCell::Error:
        return C::ofText(cell.text);
    case TOxalWorkbookCell::Boolean:
        return C::ofText(cell.flag ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    case TOxalWorkbookCell::Empty:
        break;
    }
    return out;
}

TOxalGridExportSheet exportSheet(const TOxalWorkbook &book, const TOxalWorkbookSheet &sheet)
{
    TOxalGridExportSheet out;
    const int lastColumn = sheet.lastColumn();
    // Rows and columns count from 1, and each line gets lastColumn cells.
    for (int row = 1; row <= sheet.lastRow(); ++row) {
        TOxalGridExportLine line;
        for (int column = 1; column <= lastColumn; ++column)
            line.cells.append(exportCell(book, sheet.cell(column, row)));
        out.lines.append(std::move(line));
    }
    return out;
}

} // namespace

bool Vell_WriteWorkbookXls(const TOxalWorkbook &book, const QString &fileName, QString &error)
{
    QList<TOxalGridExportSheet> sheets;
    for (const TOxalWorkbookSheet &sheet : book.sheets)
        sheets.append(exportSheet(book, sheet));
    // These entries point into sheets, so that list must be complete first: a later append could
    // move its elements.
    QList<TOxalGridBookSheet> named;
    for (qsizetype i = 0; i < sheets.size(); ++i)
        named.append({book.sheets[i].name, &sheets[i]});
    return Oxal_WriteGridXlsBook(named, fileName, error);
}
