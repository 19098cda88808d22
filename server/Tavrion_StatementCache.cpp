/*
 * Hands out prepared statements by their text, a list keeping them in order of use and a hash
 * pointing into that list for the lookup.
 */
#include "Tavrion_StatementCache.h"

#include "Tavrion_ClientStatements.h"

#include <Oxal_FbStatement.h>

TTavrionStatementCache::TTavrionStatementCache(int capacity)
    : m_capacity(capacity)
{
}

TTavrionStatementCache::~TTavrionStatementCache()
{
    clear();
}

TOxalFbStatement &TTavrionStatementCache::statement(TOxalFbTransaction &transaction, const QString &sql)
{
    if (const auto found = m_index.constFind(sql); found != m_index.cend()) {
        // Splicing relinks the node without moving it, so the iterator held in m_index stays
        // valid.
        m_recent.splice(m_recent.begin(), m_recent, *found);
        TOxalFbStatement &statement = *m_recent.front().second;
        statement.bindTo(transaction);
        return statement;
    }
    // Prepared before any eviction, so a throw leaves the cache unchanged.
    std::unique_ptr<TOxalFbStatement> prepared = Tavrion_PrepareClientStatement(transaction, sql);
    ++m_prepared;
    if (m_index.size() >= m_capacity) {
        // The hash key goes first, since its text is read from the node that pop_back destroys.
        m_index.remove(m_recent.back().first);
        m_recent.pop_back();
    }
    m_recent.emplace_front(sql, std::move(prepared));
    m_index.insert(sql, m_recent.begin());
    return *m_recent.front().second;
}

void TTavrionStatementCache::forget(const QString &sql)
{
    const auto found = m_index.find(sql);
    if (found == m_index.end())
        return;
    m_recent.erase(*found);
    m_index.erase(found);
}

void TTavrionStatementCache::clear() noexcept
{
    m_index.clear();
    m_recent.clear();
}
