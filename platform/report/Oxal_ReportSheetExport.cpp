#include "Oxal_ReportSheetExport.h"

#include "Oxal_ReportCells.h"
#include "Oxal_ReportCellValue.h"
#include "Oxal_ReportFileWrite.h"

#include <Oxal_GridExportSheet.h>
#include <Oxal_GridWriters.h>

namespace {

// Amounts and dates as the workbook's numbers, so that they add up and sort;
// the rest as printed.
TOxalGridExportCell sheetCell(const QString &text)
{
    if (text.isEmpty())
        return {};
    const TOxalReportCellValue value = Oxal_ReportCellValue(text);
    TOxalGridExportCell cell = TOxalGridExportCell::ofText(text);
    switch (value.kind) {
    case TOxalReportCellValue::Text: break;
    case TOxalReportCellValue::Number:
        cell.kind = TOxalGridExportCell::Number;
        cell.number = value.number;
        cell.numberFormat = value.numberFormat();
        break;
    case TOxalReportCellValue::Date:
        cell.kind = TOxalGridExportCell::Date;
        cell.when = QDateTime(value.date, QTime(0, 0));
        cell.number = double(QDate(1899, 12, 30).daysTo(value.date)); // the workbooks' day count
        break;
    }
    return cell;
}

// The grid's writers print the captions bold on the first row: the report's
// first line, its title, takes their place.
TOxalGridExportSheet gridSheet(const TOxalReportCells &cells)
{
    TOxalGridExportSheet sheet;
    for (double width : cells.columnWidths())
        sheet.widths << qRound(width);
    const QList<QStringList> rows = cells.rows();
    for (int row = 0; row < rows.size(); ++row) {
        if (row == 0) {
            sheet.captions = rows.first();
            continue;
        }
        TOxalGridExportLine line;
        for (const QString &text : rows.at(row))
            line.cells << sheetCell(text);
        sheet.lines << line;
    }
    return sheet;
}

bool failed(const QString &fileName, const QString &reason, QString &error)
{
    error = Oxal_ReportUnwritableFile(fileName, reason);
    return false;
}

} // namespace

bool Oxal_WriteReportXls(const TOxalReportCells &cells, const QString &fileName, QString &error)
{
    QString reason;
    return Oxal_WriteGridXls(gridSheet(cells), fileName, reason) || failed(fileName, reason, error);
}

bool Oxal_WriteReportXlsx(const TOxalReportCells &cells, const QString &fileName, QString &error)
{
    QString reason;
    return Oxal_WriteGridXlsx(gridSheet(cells), fileName, reason) || failed(fileName, reason, error);
}
