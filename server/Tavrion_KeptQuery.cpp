#include "Tavrion_KeptQuery.h"

#include <Oxal_FbStatement.h>
#include <Oxal_FbTransaction.h>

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
    if (!m_statement) {
        TOxalFbTransactionOptions options;
        options.readOnly = true;
        m_transaction = std::make_unique<TOxalFbTransaction>(owner, options);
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

void TTavrionKeptQuery::drop() noexcept
{
    m_statement.reset();
    m_transaction.reset();
}
