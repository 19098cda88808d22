/*
 * Answers table names and column lists from two hashes and asks the metadata only on a miss or a
 * reread.
 */
#include "Tavrion_TableColumns.h"

#include <Oxal_FbMetadata.h>

std::optional<QString> TTavrionTableColumns::table(TOxalFbTransaction &transaction, const QString &name)
{
    if (const auto known = m_tables.constFind(name); known != m_tables.constEnd())
        return *known;
    const std::optional<QString> stored = Oxal_FbFindTable(transaction, name);
    // A name not found is left uncached, so the next call asks again.
    if (stored)
        m_tables.insert(name, *stored);
    return stored;
}

const QStringList &TTavrionTableColumns::columns(TOxalFbTransaction &transaction, const QString &table)
{
    if (const auto known = m_columns.constFind(table); known != m_columns.constEnd())
        return *known;
    return reread(transaction, table);
}

const QStringList &TTavrionTableColumns::reread(TOxalFbTransaction &transaction, const QString &table)
{
    // The caller gets a reference into m_columns, which a later insertion or clear() can
    // invalidate.
    QStringList &columns = m_columns[table];
    columns = Oxal_FbTableColumns(transaction, table);
    return columns;
}

void TTavrionTableColumns::clear() noexcept
{
    m_tables.clear();
    m_columns.clear();
}
