#include "Oxal_FbMetadata.h"

#include "Oxal_FbQuery.h"
#include "Oxal_TableImage.h"

// Firebird 3 names have at most 31 characters; a longer one names nothing
// (and would not fit the metadata's name columns as a parameter).
constexpr qsizetype maxNameLength = 31;

static std::optional<QString> storedName(TOxalFbTransaction &transaction, const QString &sql,
                                         const QString &name)
{
    if (name.size() > maxNameLength)
        return std::nullopt;
    for (const QString &candidate : {name, name.toUpper()}) {
        const TOxalTableImage found = Oxal_FbQueryImage(transaction, sql, {candidate});
        if (!found.rows.isEmpty())
            return found.rows.first().first().toString();
    }
    return std::nullopt;
}

std::optional<QString> Oxal_FbFindTable(TOxalFbTransaction &transaction, const QString &name)
{
    return storedName(transaction,
                      QStringLiteral("select rdb$relation_name from rdb$relations "
                                     "where rdb$relation_name = ?"),
                      name);
}

QStringList Oxal_FbTableColumns(TOxalFbTransaction &transaction, const QString &table)
{
    const TOxalTableImage found = Oxal_FbQueryImage(
        transaction,
        QStringLiteral("select rdb$field_name from rdb$relation_fields "
                       "where rdb$relation_name = ? order by rdb$field_position"),
        {table});
    QStringList columns;
    columns.reserve(found.rows.size());
    for (const QList<QVariant> &row : found.rows)
        columns.append(row.first().toString());
    return columns;
}

std::optional<QString> Oxal_FbFindGenerator(TOxalFbTransaction &transaction, const QString &name)
{
    return storedName(transaction,
                      QStringLiteral("select rdb$generator_name from rdb$generators "
                                     "where rdb$generator_name = ?"),
                      name);
}

std::optional<qint64> Oxal_FbNextGeneratorValue(TOxalFbTransaction &transaction, const QString &name,
                                                qint64 step)
{
    const std::optional<QString> generator = Oxal_FbFindGenerator(transaction, name);
    if (!generator)
        return std::nullopt;
    const TOxalTableImage next = Oxal_FbQueryImage(
        transaction,
        QStringLiteral("select gen_id(%1, cast(? as bigint)) from rdb$database")
            .arg(Oxal_FbQuoteIdentifier(*generator)),
        {step});
    return next.rows.first().first().toLongLong();
}

QString Oxal_FbQuoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
