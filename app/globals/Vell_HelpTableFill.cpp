#include "Vell_HelpTableFill.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"

#include <QDateTime>

namespace {

QVariant zeroValue(TOxalFieldType type)
{
    switch (type) {
    case TOxalFieldType::Date:
    case TOxalFieldType::DateTime:
        // The zero date of the stored date-time form: 30 December 1899.
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    case TOxalFieldType::Time:
        return QTime(0, 0);
    case TOxalFieldType::String:
    case TOxalFieldType::WideString:
    case TOxalFieldType::FixedChar:
    case TOxalFieldType::Memo:
        return QString();
    case TOxalFieldType::Blob:
        return QByteArray();
    case TOxalFieldType::Boolean:
        return false;
    default:
        return 0;
    }
}

void checkLoaded(TOxalDataSet &table, bool loaded)
{
    if (!loaded)
        throw TOxalDataSetError(table.objectName() + QStringLiteral(": ") + table.lastError());
}

} // namespace

void Vell_AppendMappedRows(TOxalDataSet &table, const TOxalDataSet &query, std::span<const TVell_ColumnMap> map)
{
    QList<int> targets;
    QList<int> sources;
    QList<QVariant> zeros;
    for (const TVell_ColumnMap &column : map) {
        const TOxalField &target = table.fieldByName(column.cache);
        targets.append(target.index());
        sources.append(column.source.isEmpty() ? -1 : query.fieldByName(column.source).index());
        zeros.append(zeroValue(target.type()));
    }
    QList<QList<QVariant>> rows;
    const int count = query.isActive() ? query.recordCount() : 0;
    rows.reserve(count);
    for (int position = 0; position < count; ++position) {
        QList<QVariant> values;
        values.reserve(sources.size());
        for (int i = 0; i < sources.size(); ++i)
            values.append(sources[i] < 0 ? zeros[i] : query.valueAt(position, sources[i]));
        rows.append(values);
    }
    checkLoaded(table, table.appendStoredRows(rows, targets));
}

void Vell_FillDesignedTable(TOxalDataSet &table, const TOxalDataSet &query, std::span<const TVell_ColumnMap> map)
{
    if (table.isActive())
        table.emptyTable();
    else
        table.open();
    Vell_AppendMappedRows(table, query, map);
}

void Vell_FillByName(TOxalDataSet &table, const TOxalDataSet &query)
{
    if (table.isActive())
        table.emptyTable();
    else
        table.open();
    if (query.isActive())
        table.appendRowsFrom(query);
}

void Vell_FillOpenTable(TOxalDataSet &table, const TOxalDataSet &query, const QString &indexName,
                        const QString &indexFields)
{
    table.copyFrom(query);
    if (indexName.isEmpty())
        return;
    table.addIndex(indexName, indexFields);
    table.setIndexName(indexName);
}

void Vell_DeleteRows(TOxalDataSet &table, const std::function<bool(int position)> &selected)
{
    if (!table.isActive())
        return;
    // The rows first, in one pass: a locate per row would make a large
    // list's reload quadratic.
    QList<TOxalBookmark> rows;
    for (int position = 0; position < table.recordCount(); ++position) {
        if (selected(position))
            rows.append(table.bookmarkAt(position));
    }
    // A cache writes nothing back: deleted rows are not kept for a change log.
    const bool logging = table.logChanges();
    table.setLogChanges(false);
    table.disableControls();
    for (const TOxalBookmark &row : rows) {
        if (table.gotoBookmark(row))
            table.deleteRecord();
    }
    table.enableControls();
    table.setLogChanges(logging);
}

void Vell_DeleteRowsWhere(TOxalDataSet &table, const QString &column, int value)
{
    const int key = table.fieldByName(column).index();
    Vell_DeleteRows(table, [&table, key, value](int position) {
        return !table.isNullAt(position, key) && table.valueAt(position, key).toInt() == value;
    });
}
