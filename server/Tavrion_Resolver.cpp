#include "Tavrion_Resolver.h"

#include "Tavrion_RequestError.h"
#include "Tavrion_TableColumns.h"

#include <Oxal_FbError.h>
#include <Oxal_FbMetadata.h>
#include <Oxal_FbStatement.h>
#include <Oxal_IsoDateTime.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>

#include <QByteArray>

#include <utility>

namespace {

constexpr int Inserted = 1;
constexpr int Modified = 2;
constexpr int Deleted = 4;

QString rowText(const TOxalTableImage &image, const QList<QVariant> &row)
{
    QStringList parts;
    for (qsizetype i = 0; i < image.fields.size() && i < row.size(); ++i)
        parts.append(image.fields.at(i).name + QLatin1Char('=')
                     + (row.at(i).isNull() ? QStringLiteral("NULL") : row.at(i).toString()));
    return parts.join(QStringLiteral("; "));
}

QString whereClause(const QStringList &keyColumns)
{
    QStringList conditions;
    for (const QString &column : keyColumns)
        conditions.append(Oxal_FbQuoteIdentifier(column) + QStringLiteral(" = ?"));
    return QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
}

// The statement of one change: which of the target's columns it names, by
// their places in the target.
QString statementText(int kind, const QString &table, const QStringList &quotedColumns, const QList<int> &columns,
                      const QString &where)
{
    QStringList named;
    for (int column : columns)
        named.append(quotedColumns.at(column));
    if (kind == Inserted && named.isEmpty())
        return QStringLiteral("insert into %1 default values").arg(table);
    if (kind == Inserted) {
        const QStringList marks(named.size(), QStringLiteral("?"));
        return QStringLiteral("insert into %1 (%2) values (%3)").arg(table, named.join(u','), marks.join(u','));
    }
    if (kind == Deleted)
        return QStringLiteral("delete from %1").arg(table) + where;
    return QStringLiteral("update %1 set %2 = ?").arg(table, named.join(QStringLiteral(" = ?,"))) + where;
}

} // namespace

// One table that a delta writes to: which fields of the image go to which
// of its columns, and which of them find a stored row.
struct TTavrionResolver::Target
{
    QString table;
    QList<int> fields;
    QStringList columns;
    QList<int> keyFields;
    QStringList keyColumns;
    // Made once for the delta's changes: the names as statements write them,
    // and each statement by its kind and the columns it names.
    QString quotedTable;
    QStringList quotedColumns;
    QString where;
    QHash<QByteArray, TOxalFbStatement *> statements;
    // By the image's field: whether it holds timestamps, which a delta keeps
    // as their texts.
    QList<bool> timestampFields;
    // The last statement, which the rows of a delta mostly share, found
    // again without a look-up.
    int lastKind = 0;
    QList<int> lastColumns;
    TOxalFbStatement *lastStatement = nullptr;
    // One change's columns and values, kept so that a delta of many rows
    // allocates them once.
    QList<int> changeColumns;
    QList<QVariant> changeValues;
};

TTavrionResolver::TTavrionResolver(TOxalFbTransaction &transaction, Mode mode, TTavrionTableColumns &metadata)
    : m_transaction(transaction)
    , m_mode(mode)
    , m_metadata(metadata)
{
}

TTavrionResolver::~TTavrionResolver() = default;

bool TTavrionResolver::apply(const TOxalResolveDelta &delta, TOxalTableImage &errors)
{
    if (!delta.executeSql.isEmpty())
        run(delta.executeSql, delta.executeParameters);
    if (delta.kinds.isEmpty())
        return true;
    QList<Target> targets = targetsOf(delta);
    for (Target &target : targets)
        prepare(target, delta.after.fields);
    for (qsizetype i = 0; i < delta.kinds.size(); ++i) {
        const QList<QVariant> &after = delta.after.rows.at(i);
        const QList<QVariant> &before = delta.before.rows.at(i);
        try {
            if (delta.kinds.at(i) == Inserted)
                checkInsertable(delta, targets, after);
            for (Target &target : targets)
                applyChange(target, delta.kinds.at(i), after, before);
        } catch (const EOxalFbError &error) {
            if (error.isConnectionLost())
                throw;
            const QList<QVariant> &shown = delta.kinds.at(i) == Deleted ? before : after;
            errors.rows.append({error.message(), rowText(delta.after, shown)});
            return false;
        } catch (const ETavrionRequestError &error) {
            errors.rows.append({error.message(), rowText(delta.after, after)});
            return false;
        }
    }
    return true;
}

QList<TTavrionResolver::Target> TTavrionResolver::targetsOf(const TOxalResolveDelta &delta)
{
    return m_mode == Mode::ByTable ? QList<Target>{byTable(delta)} : byOrigin(delta);
}

TTavrionResolver::Target TTavrionResolver::byTable(const TOxalResolveDelta &delta)
{
    Target target;
    target.table = checkedTable(delta.table);
    for (qsizetype i = 0; i < delta.after.fields.size(); ++i) {
        const TOxalImageField &field = delta.after.fields.at(i);
        // a column joined in from another table is not this table's
        if (!field.table.isEmpty() && field.table.compare(target.table, Qt::CaseInsensitive) != 0)
            continue;
        const std::optional<QString> column = storedColumn(target.table, field.name);
        if (!column)
            continue;
        target.fields.append(int(i));
        target.columns.append(*column);
    }
    for (const QString &key : delta.keyFields) {
        const int at = int(target.fields.indexOf(delta.after.fieldIndex(key)));
        if (key.isEmpty() || at < 0)
            throw ETavrionRequestError(QStringLiteral("key field %1 is not a column of %2").arg(key, target.table));
        target.keyFields.append(target.fields.at(at));
        target.keyColumns.append(target.columns.at(at));
    }
    return target;
}

QList<TTavrionResolver::Target> TTavrionResolver::byOrigin(const TOxalResolveDelta &delta)
{
    QList<Target> targets;
    auto targetFor = [&targets](const QString &table) -> Target & {
        for (Target &target : targets)
            if (target.table == table)
                return target;
        Target target;
        target.table = table;
        targets.append(target);
        return targets.last();
    };
    for (qsizetype i = 0; i < delta.after.fields.size(); ++i) {
        const QString &origin = delta.after.fields.at(i).origin;
        if (origin.isEmpty())
            continue;
        const qsizetype dot = origin.indexOf(QLatin1Char('.'));
        if (dot <= 0)
            throw ETavrionRequestError(QStringLiteral("origin %1 names no table and column").arg(origin));
        const QString table = checkedTable(origin.left(dot));
        const QString column = checkedColumn(table, origin.mid(dot + 1));
        Target &target = targetFor(table);
        target.fields.append(int(i));
        target.columns.append(column);
        if (delta.keyFields.contains(delta.after.fields.at(i).name, Qt::CaseInsensitive)) {
            target.keyFields.append(int(i));
            target.keyColumns.append(column);
        }
    }
    return targets;
}

void TTavrionResolver::prepare(Target &target, const QList<TOxalImageField> &fields)
{
    for (const TOxalImageField &field : fields)
        target.timestampFields.append(field.type == QLatin1String("timestamp"));
    target.quotedTable = Oxal_FbQuoteIdentifier(target.table);
    for (const QString &column : std::as_const(target.columns))
        target.quotedColumns.append(Oxal_FbQuoteIdentifier(column));
    if (!target.keyColumns.isEmpty())
        target.where = whereClause(target.keyColumns);
}

QString TTavrionResolver::checkedTable(const QString &name)
{
    const std::optional<QString> table = m_metadata.table(m_transaction, name);
    if (!table)
        throw ETavrionRequestError(QStringLiteral("the database has no table %1").arg(name));
    return *table;
}

QString TTavrionResolver::checkedColumn(const QString &table, const QString &name)
{
    if (const std::optional<QString> column = storedColumn(table, name))
        return *column;
    throw ETavrionRequestError(QStringLiteral("the table %1 has no column %2").arg(table, name));
}

// Kept columns may be older than the table: a name they lack is looked for
// once more in what the database has now.
std::optional<QString> TTavrionResolver::storedColumn(const QString &table, const QString &name)
{
    const auto find = [&name](const QStringList &columns) -> std::optional<QString> {
        if (columns.contains(name))
            return name;
        if (columns.contains(name.toUpper()))
            return name.toUpper();
        return std::nullopt;
    };
    if (const std::optional<QString> column = find(m_metadata.columns(m_transaction, table)))
        return column;
    if (m_reread.contains(table))
        return std::nullopt;
    m_reread.insert(table);
    return find(m_metadata.reread(m_transaction, table));
}

// A new row is never answered as stored while nothing was written: by table
// its fields must name columns of the table (a row of NULLs then takes the
// columns' defaults); by origin, where the row may span several tables, one
// of them at least must get a value.
void TTavrionResolver::checkInsertable(const TOxalResolveDelta &delta, const QList<Target> &targets,
                                       const QList<QVariant> &row) const
{
    if (m_mode == Mode::ByTable) {
        if (targets.first().fields.isEmpty())
            throw ETavrionRequestError(QStringLiteral("none of the fields of %1 is a column of %2")
                                           .arg(delta.name, targets.first().table));
        return;
    }
    for (const Target &target : targets)
        for (int field : target.fields)
            if (!row.at(field).isNull())
                return;
    throw ETavrionRequestError(QStringLiteral("the new row of %1 has no value for any of its tables").arg(delta.name));
}

void TTavrionResolver::applyChange(Target &target, qint64 kind, const QList<QVariant> &after,
                                   const QList<QVariant> &before)
{
    QList<int> &columns = target.changeColumns;
    QList<QVariant> &values = target.changeValues;
    columns.resize(0);
    values.resize(0);
    if (kind == Inserted) {
        // NULLs are left out, so that the columns' defaults and triggers apply
        for (qsizetype i = 0; i < target.fields.size(); ++i) {
            if (after.at(target.fields.at(i)).isNull())
                continue;
            columns.append(int(i));
            values.append(databaseValue(target, after, target.fields.at(i)));
        }
        // By origin a table of which the row holds nothing is not written;
        // by table an all-NULL row goes in with the defaults alone.
        if (!columns.isEmpty() || m_mode == Mode::ByTable)
            statementFor(target, int(kind), columns).execute(values);
        return;
    }
    if (kind != Modified && kind != Deleted)
        throw ETavrionRequestError(QStringLiteral("unknown change kind %1").arg(kind));
    if (target.keyFields.isEmpty())
        throw ETavrionRequestError(QStringLiteral("no key fields to find the rows of %1").arg(target.table));
    if (kind == Modified) {
        for (qsizetype i = 0; i < target.fields.size(); ++i) {
            const int field = target.fields.at(i);
            if (after.at(field) == before.at(field) && after.at(field).isNull() == before.at(field).isNull())
                continue;
            columns.append(int(i));
            values.append(databaseValue(target, after, field));
        }
        if (columns.isEmpty())
            return;
    }
    for (int key : target.keyFields)
        values.append(databaseValue(target, before, key));
    TOxalFbStatement &statement = statementFor(target, int(kind), columns);
    statement.execute(values);
    if (statement.affectedRows() == 0)
        throw ETavrionRequestError(QStringLiteral("the row of %1 is no longer there: another user changed or deleted it")
                                       .arg(target.table));
}

QVariant TTavrionResolver::databaseValue(const Target &target, const QList<QVariant> &row, int field)
{
    const QVariant &value = row.at(field);
    if (target.timestampFields.at(field) && value.typeId() == QMetaType::QString)
        return Oxal_ParseIsoDateTime(value.toString());
    return value;
}

// Rows that change the same columns share one statement, found without
// writing its text again.
TOxalFbStatement &TTavrionResolver::statementFor(Target &target, int kind, const QList<int> &columns)
{
    if (target.lastStatement && target.lastKind == kind && target.lastColumns == columns)
        return *target.lastStatement;
    QByteArray shape(1, char(kind));
    shape.append(reinterpret_cast<const char *>(columns.constData()), columns.size() * qsizetype(sizeof(int)));
    TOxalFbStatement *&statement = target.statements[shape];
    if (!statement)
        statement = &prepared(statementText(kind, target.quotedTable, target.quotedColumns, columns, target.where));
    target.lastKind = kind;
    target.lastColumns = columns;
    target.lastStatement = statement;
    return *statement;
}

TOxalFbStatement &TTavrionResolver::prepared(const QString &sql)
{
    std::shared_ptr<TOxalFbStatement> &statement = m_statements[sql];
    if (!statement)
        statement = std::make_shared<TOxalFbStatement>(m_transaction, sql);
    return *statement;
}

qint64 TTavrionResolver::run(const QString &sql, const QList<QVariant> &parameters)
{
    TOxalFbStatement &statement = prepared(sql);
    statement.execute(parameters);
    return statement.affectedRows();
}
