#include "Oxal_GridExportSheet.h"

#include "Oxal_GridColumn.h"
#include "Oxal_GridTableView.h"

namespace {

TOxalGridExportCell::Kind exportCellKind(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
        return TOxalGridExportCell::Number;
    case QMetaType::QDate: return TOxalGridExportCell::Date;
    case QMetaType::QDateTime: return TOxalGridExportCell::DateTime;
    case QMetaType::QTime: return TOxalGridExportCell::Time;
    default: return TOxalGridExportCell::Text;
    }
}

// Spreadsheets count time from 30 December 1899; a time of day stands on that date.
QDateTime exportWhen(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDate: return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QTime: return QDateTime(QDate(1899, 12, 30), value.toTime());
    default: return value.toDateTime();
    }
}

// Days from 30 December 1899 with the time as their fraction: how workbooks
// store dates (right from March 1900 on, which is all an office keeps).
double exportDayCount(const QDateTime &when)
{
    return double(QDate(1899, 12, 30).daysTo(when.date())) + when.time().msecsSinceStartOfDay() / 86400000.0;
}

TOxalGridExportCell exportCell(const TOxalGridTableView &view, int row, int column)
{
    TOxalGridExportCell cell;
    const QVariant value = view.value(row, column);
    if (view.column(column)->onGetDataText) {
        cell.text = view.dataText(row, column);
        cell.kind = cell.text.isEmpty() ? TOxalGridExportCell::Empty : TOxalGridExportCell::Text;
        return cell;
    }
    if (const QString description = view.pictureDescription(row, column, value); !description.isEmpty()) {
        cell.text = description;
        cell.kind = TOxalGridExportCell::Text;
        return cell;
    }
    if (value.isNull())
        return cell;
    cell.kind = exportCellKind(value);
    // The grid paints a line break as the line separator; files get the break.
    cell.text = view.displayTextOf(row, column, value).replace(QChar::LineSeparator, u'\n');
    cell.when = exportWhen(value);
    cell.number = cell.kind == TOxalGridExportCell::Number ? value.toDouble() : exportDayCount(cell.when);
    const bool invalid = (cell.kind >= TOxalGridExportCell::Date && !cell.when.isValid());
    if (invalid || (cell.kind == TOxalGridExportCell::Text && cell.text.isEmpty()))
        cell.kind = cell.text.isEmpty() ? TOxalGridExportCell::Empty : TOxalGridExportCell::Text;
    return cell;
}

} // namespace

TOxalGridExportSheet Oxal_GridExportSheet(const TOxalGridTableView &view, const TOxalGridExportOptions &options)
{
    TOxalGridExportSheet sheet;
    const QList<int> columns = Oxal_GridExportColumns(view);
    for (int column : columns) {
        const TOxalGridColumn &c = *view.column(column);
        sheet.captions.append(c.caption.isEmpty() ? c.fieldName : c.caption);
        sheet.widths.append(c.width);
    }
    for (const TOxalGridExportRow &row : Oxal_GridExportRows(view, options)) {
        TOxalGridExportLine line;
        line.group = row.group;
        line.level = row.level;
        if (row.group)
            line.cells.append(TOxalGridExportCell::ofText(view.groupRowText(row.index)));
        else
            for (int column : columns)
                line.cells.append(exportCell(view, row.index, column));
        sheet.lines.append(line);
    }
    return sheet;
}
