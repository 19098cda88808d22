#pragma once

#include <QHash>
#include <QString>

#include <list>
#include <memory>
#include <utility>

class TOxalFbStatement;
class TOxalFbTransaction;

// The client statements one attachment has prepared, by their text, so that
// the queries a window repeats skip the database's prepare and the checks
// that follow it: most of what a small query costs. The least recently used
// goes first past the bound. It must go before its attachment; it goes with
// it when the user's rights or the metadata change (the client attachment
// is replaced then), so nothing prepared under older grants or columns runs.
class TTavrionStatementCache
{
public:
    explicit TTavrionStatementCache(int capacity = 64);
    ~TTavrionStatementCache();
    TTavrionStatementCache(const TTavrionStatementCache &) = delete;
    TTavrionStatementCache &operator=(const TTavrionStatementCache &) = delete;

    // The statement of `sql`, bound to `transaction`; prepared and checked as
    // every client statement is when it is not held yet (and then throws
    // what that throws).
    TOxalFbStatement &statement(TOxalFbTransaction &transaction, const QString &sql);
    // A statement whose run failed is prepared afresh when asked again.
    void forget(const QString &sql);
    void clear() noexcept;

    int size() const { return int(m_index.size()); }
    // How many statements were prepared since the cache was made.
    qint64 prepared() const { return m_prepared; }

private:
    using Entry = std::pair<QString, std::unique_ptr<TOxalFbStatement>>;

    const int m_capacity;
    std::list<Entry> m_recent; // the most recent first
    QHash<QString, std::list<Entry>::iterator> m_index;
    qint64 m_prepared = 0;
};
