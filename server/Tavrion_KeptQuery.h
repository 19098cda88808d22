#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class TOxalFbAttachment;
class TOxalFbStatement;
class TOxalFbTransaction;
struct TOxalFbTransactionOptions;

// The transaction a kept query reads in: read-only, read committed.
TOxalFbTransactionOptions Tavrion_OwnReadOptions();

// A one-row query that a worker asks before many requests: prepared once in
// a read-only, read-committed transaction of its own on the owner
// attachment, so that each asking costs one fetch and still sees the latest
// committed rows.
class TTavrionKeptQuery
{
public:
    explicit TTavrionKeptQuery(QString sql);
    ~TTavrionKeptQuery();
    TTavrionKeptQuery(const TTavrionKeptQuery &) = delete;
    TTavrionKeptQuery &operator=(const TTavrionKeptQuery &) = delete;

    // The first row; empty when there is none.
    QList<QVariant> fetch(const TOxalFbAttachment &owner, const QList<QVariant> &parameters = {});
    // Before `owner` goes.
    void drop() noexcept;
    // Reads in `started` (of Tavrion_OwnReadOptions(), on the attachment the
    // query will be asked on) rather than starting a transaction of its own.
    void adopt(std::unique_ptr<TOxalFbTransaction> started) noexcept;

private:
    QList<QVariant> fetchOnce(const TOxalFbAttachment &owner, const QList<QVariant> &parameters);

    QString m_sql;
    std::unique_ptr<TOxalFbTransaction> m_transaction;
    std::unique_ptr<TOxalFbStatement> m_statement;
};
