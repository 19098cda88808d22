#include "Tavrion_KeptQuery.h"

#include <Oxal_FbError.h>
#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>

TOxalFbTransactionOptions Tavrion_OwnReadOptions()
{
    TOxalFbTransactionOptions options;
    options.readOnly = true;
    return options;
}

TTavrionKeptQuery::TTavrionKeptQuery(QString sql)
    : m_sql(std::move(sql))
{
}

TTavrionKeptQuery::~TTavrionKeptQuery()
{
    drop();
}

QList<QVariant> TTavrionKeptQuery::fetch(const TOxalFbAttachment &owner, const QList<QVariant> &parameters)
{
    try {
        return fetchOnce(owner, parameters);
    } catch (const EOxalFbError &) {
        // A Firebird server shutting down may fail the closing of the last
        // cursor quietly and leave it open on its side: a read that only
        // reads is asked once more on a statement prepared anew.
        drop();
    }
    try {
        return fetchOnce(owner, parameters);
    } catch (...) {
        drop();
        throw;
    }
}

QList<QVariant> TTavrionKeptQuery::fetchOnce(const TOxalFbAttachment &owner, const QList<QVariant> &parameters)
{
    if (!m_statement) {
        if (!m_transaction)
            m_transaction = std::make_unique<TOxalFbTransaction>(owner, Tavrion_OwnReadOptions());
        m_statement = std::make_unique<TOxalFbStatement>(*m_transaction, m_sql);
    }
    m_statement->execute(parameters);
    QList<QVariant> row;
    if (!m_statement->fetch(row))
        return {};
    QList<QVariant> rest;
    while (m_statement->fetch(rest)) {
    }
    return row;
}

void TTavrionKeptQuery::adopt(std::unique_ptr<TOxalFbTransaction> started) noexcept
{
    if (!m_statement)
        m_transaction = std::move(started);
}

void TTavrionKeptQuery::drop() noexcept
{
    m_statement.reset();
    m_transaction.reset();
}
