// The statement texts the updatable query writes its table back with. Table
// and column names are written as they are: they are the script's own table
// and the columns of its own SELECT.
#include "Oxal_QueryUpd.h"

#include "Oxal_DbConnection.h"
#include "Oxal_Transaction.h"

#include <Oxal_Field.h>

namespace {

// A column list line is closed after its 101st name and then after every
// further 100.
constexpr int queryUpdSqlFirstLineNames = 101;
constexpr int queryUpdSqlLineNames = 100;

const QString queryUpdSqlAssign = QStringLiteral("%1 = :%1");
const QString queryUpdSqlAndAssign = QStringLiteral("and %1 = :%1");

bool queryUpdSqlIsBlobLike(const TOxalField &field)
{
    return field.type() == TOxalFieldType::Blob || field.type() == TOxalFieldType::Memo;
}

// `prefix` leads every name ("" for the names, ":" for the parameters); a
// continuation line begins with the separator; ")" closes the last line.
QStringList queryUpdSqlNameLines(const QList<const TOxalField *> &columns, const QString &prefix)
{
    const QString separator = QStringLiteral(", ") + prefix;
    QStringList lines;
    QString line;
    int onLine = 0;
    for (const TOxalField *column : columns) {
        const int limit = lines.isEmpty() ? queryUpdSqlFirstLineNames : queryUpdSqlLineNames;
        if (onLine == limit) {
            lines.append(line);
            line.clear();
            onLine = 0;
        }
        line += (onLine == 0 && lines.isEmpty() ? prefix : separator) + column->name();
        ++onLine;
    }
    lines.append(line + u')');
    return lines;
}

QStringList queryUpdSqlNames(const QList<const TOxalField *> &columns)
{
    QStringList names;
    for (const TOxalField *column : columns)
        names.append(column->name());
    return names;
}

bool queryUpdSqlSameValue(const TOxalField &current, const TOxalField &before)
{
    if (current.type() == TOxalFieldType::Blob)
        return current.isNull() == before.isNull() && current.asBytes() == before.asBytes();
    return current.value() == before.value();
}

} // namespace

bool TOxalQueryUpd::isReadOnlyColumn(const QString &name) const
{
    return FSQL_ReadOnlyFields.contains(name, Qt::CaseInsensitive);
}

QList<const TOxalField *> TOxalQueryUpd::writableColumns() const
{
    QList<const TOxalField *> columns;
    for (int index = 0; index < fieldCount(); ++index) {
        const TOxalField *column = field(index);
        if (column->kind() == TOxalFieldKind::Data && !isReadOnlyColumn(column->name()))
            columns.append(column);
    }
    return columns;
}

// With `Insert_NullIgnore` a column whose value in `nullSource` is null is
// left out, unless it is a blob or a memo.
QList<const TOxalField *> TOxalQueryUpd::insertColumns(const TOxalDataSet &nullSource) const
{
    QList<const TOxalField *> columns = writableColumns();
    if (!FInsert_NullIgnore)
        return columns;
    columns.removeIf([&](const TOxalField *column) {
        return !queryUpdSqlIsBlobLike(*column) && nullSource.fieldByName(column->name()).isNull();
    });
    return columns;
}

QStringList TOxalQueryUpd::keyLines(const QString &first, const QString &others) const
{
    QStringList lines;
    for (const QString &name : FKeyFields_Arr)
        lines.append((lines.isEmpty() ? first : others).arg(name));
    return lines;
}

void TOxalQueryUpd::makeInsertText(const TOxalDataSet &nullSource, const QString &head, QStringList &text,
                                   QStringList &builtColumns) const
{
    const QList<const TOxalField *> columns = insertColumns(nullSource);
    builtColumns = queryUpdSqlNames(columns);
    text = QStringList{head.arg(FUpDTable)};
    text += queryUpdSqlNameLines(columns, QString());
    text.append(QStringLiteral("values ("));
    text += queryUpdSqlNameLines(columns, QStringLiteral(":"));
}

void TOxalQueryUpd::Make_InsertSQL()
{
    makeInsertText(*FOxalDelta, QStringLiteral("insert into %1 ("), FSQL_Insert, FInsertSQL_Columns);
    FInsertSQL_Created = true;
}

void TOxalQueryUpd::Make_InsertAllSQL()
{
    makeInsertText(*this, QStringLiteral("insert into %1 ("), FSQL_Insert, FInsertSQL_Columns);
    FInsertSQL_Created = true;
}

int TOxalQueryUpd::makeUpdateText(const QList<const TOxalField *> &columns)
{
    FUpdateSQL_created = true;
    FUpdateSQL_Columns = queryUpdSqlNames(columns);
    FSQL_update.clear();
    if (columns.isEmpty())
        return 0;
    FSQL_update.append(QStringLiteral("update %1 set").arg(FUpDTable));
    for (const TOxalField *column : columns)
        FSQL_update.append((FSQL_update.size() == 1 ? queryUpdSqlAssign : QStringLiteral(", %1 = :%1"))
                               .arg(column->name()));
    FSQL_update.append(QStringLiteral("where"));
    FSQL_update += keyLines(queryUpdSqlAssign, queryUpdSqlAndAssign);
    return int(columns.size());
}

// The columns whose current value differs from the delta row's, the value
// before the first edit: blobs by their bytes, others as values (two nulls
// are equal).
QList<const TOxalField *> TOxalQueryUpd::changedColumns() const
{
    QList<const TOxalField *> changed = writableColumns();
    changed.removeIf([&](const TOxalField *column) {
        return queryUpdSqlSameValue(*column, FOxalDelta->fieldByName(column->name()));
    });
    return changed;
}

int TOxalQueryUpd::Make_UpdateSQL()
{
    return makeUpdateText(changedColumns());
}

int TOxalQueryUpd::Make_UpdateAllSQL()
{
    return makeUpdateText(writableColumns());
}

void TOxalQueryUpd::Make_DeleteSQL()
{
    FSQL_delete = QStringList{QStringLiteral("delete from %1 where").arg(FUpDTable)};
    FSQL_delete += keyLines(queryUpdSqlAssign, queryUpdSqlAndAssign);
    FDeleteSQL_Created = true;
}

void TOxalQueryUpd::Make_UpdateInsertSQL()
{
    makeInsertText(*this, QStringLiteral("update or insert into %1 ("), FSQL_UpdateInsert, FUpdateInsertSQL_Columns);
    FSQL_UpdateInsert.append(QStringLiteral("matching ("));
    FSQL_UpdateInsert += keyLines(QStringLiteral("%1"), QStringLiteral(",%1"));
    FSQL_UpdateInsert.append(QStringLiteral(")"));
    FUpdateInsertSQL_created = true;
}

// A text built once per write-back serves a later row only when that row
// writes the same columns; other rows get a text of their own.
bool TOxalQueryUpd::insertTextFits(const TOxalDataSet &nullSource) const
{
    return FInsertSQL_Created && queryUpdSqlNames(insertColumns(nullSource)) == FInsertSQL_Columns;
}

bool TOxalQueryUpd::updateInsertTextFits() const
{
    return FUpdateInsertSQL_created && queryUpdSqlNames(insertColumns(*this)) == FUpdateInsertSQL_Columns;
}

bool TOxalQueryUpd::updateTextFits(const QList<const TOxalField *> &columns) const
{
    return FUpdateSQL_created && queryUpdSqlNames(columns) == FUpdateSQL_Columns;
}
