#pragma once

#include "Tavrion_ClientDatabase.h"
#include "Tavrion_KeptQuery.h"
#include "Tavrion_Sessions.h"

#include <Oxal_FbAttachment.h>

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

class TOxalFbResultBudget;
class TTavrionReplyParts;
struct TOxalReply;
class TTavrionTableGrants;
struct TTavrionServerOptions;

// The read of the session's account and the rights version, which every
// request of a logged-in client asks first (see checkAccount()).
const QString &Tavrion_AccountQuery();

// What a handler may use: the connection's own database attachments (opened
// at the first use), the session of the request and the server-wide tables.
// The owner attachment is for the server's own work; client statements run
// on the client attachment.
class TTavrionRequestContext
{
public:
    TTavrionRequestContext(const TTavrionServerOptions &options, TTavrionSessions &sessions, TTavrionTableGrants &grants);

    const TTavrionServerOptions &options() const { return m_options; }
    TTavrionSessions &sessions() { return m_sessions; }
    TOxalFbAttachment &database();
    // Whether the server's own attachment is open (it may have been lost since).
    bool isAttached() const { return m_database && m_database->isAttached(); }
    // The first row of one of the server's own read-only queries on the
    // owner attachment, prepared at its first use and kept (see
    // TTavrionKeptQuery): asked often, it costs one fetch.
    QList<QVariant> ownRow(const QString &sql, const QList<QVariant> &parameters = {});
    // The attachment for the statements the session's user sends, with his
    // privileges; refuses a request without a session.
    TOxalFbAttachment &clientDatabase();
    // The tables and columns the client's write-backs read, kept for the
    // client attachment (call after clientDatabase()).
    TTavrionTableColumns &clientTableColumns() { return m_clientDatabase.tableColumns(); }
    // Runs `work` on the client statement of `sql` in `transaction` (one of
    // clientDatabase()), prepared once for the attachment; a failure drops
    // the statement before it passes on, so the next request prepares anew.
    template<typename Work> auto withClientStatement(TOxalFbTransaction &transaction, const QString &sql, Work &&work)
    {
        TTavrionStatementCache &cache = m_clientDatabase.statements();
        TOxalFbStatement &statement = cache.statement(transaction, sql);
        try {
            return work(statement);
        } catch (...) {
            cache.forget(sql);
            throw;
        }
    }
    // The same for a read, in the client attachment's kept read transaction
    // (see TTavrionClientDatabase::readTransaction); a failed read ends it.
    template<typename Work> auto withClientRead(const QString &sql, Work &&work)
    {
        clientDatabase();
        try {
            return withClientStatement(m_clientDatabase.readTransaction(), sql, std::forward<Work>(work));
        } catch (...) {
            m_clientDatabase.endReadTransaction();
            throw;
        }
    }
    void dropDatabase();
    // Ends the statement running on either attachment; from any thread.
    void cancelRunning() const noexcept;
    // What the results of one reply to a client's statements may take:
    // beyond its first part a reply draws on the server's budget of unsent
    // bytes, and is refused while that is spent. A reply written into
    // `parts` that go to the client as they fill holds one part at a time
    // instead, and only its rows and its whole size are bounded.
    TOxalFbResultBudget replyBudget(TTavrionReplyParts *parts = nullptr);
    // What a large reply's value is written into: it goes in parts when the
    // request waits for its reply and the server sends parts.
    std::unique_ptr<TTavrionReplyParts> replyParts();
    // The request answered from now on, whose reply may go in parts.
    void beginReply(qint64 id, bool inParts);
    // Whether parts of this request's reply have gone: the reply itself is the last.
    bool sentParts() const { return m_sentParts; }
    // Hands a part of a reply to the client and waits for room for the
    // next; false when the client has gone.
    void setPartSender(std::function<bool(const TOxalReply &)> sender) { m_partSender = std::move(sender); }
    // The reply has been handed to the connection, which counts what of it
    // waits: what its building drew goes back to the budget.
    void replyQueued();

    // The session the current request presented; empty before the login.
    const std::optional<TTavrionSession> &session() const { return m_session; }
    void setSession(std::optional<TTavrionSession> session) { m_session = std::move(session); }
    // A session whose user has since been deactivated, or may no longer
    // connect, ends with every other session of his: throws "not logged in".
    // The same read takes the rights version that the client attachment
    // of this request is checked against.
    void checkAccount();
    // A login accepted: the session becomes the connection's own and the
    // request's, and the user's own attachment opens now, while his
    // workstation waits for the login anyway, rather than at his first
    // query. A context shared by connections that have not logged in keeps
    // it for takeAcceptedLogin() instead.
    void acceptLogin(const TTavrionSession &session);
    // Makes the context one of those shared contexts.
    void setShared() { m_shared = true; }
    std::optional<TTavrionSession> takeAcceptedLogin() { return std::exchange(m_acceptedLogin, std::nullopt); }
    // A login accepted on a shared context becomes this connection's own.
    void adoptLogin(const TTavrionSession &session) noexcept;
    // The connection a login was accepted for has gone before it took the
    // session: the session, its login row and locks go.
    void dropLogin(const TTavrionSession &session) noexcept;

    // The session that a login of this connection opened; the connection's
    // node leaves with it.
    const std::optional<TTavrionSession> &ownSession() const { return m_ownSession; }
    // Called on the worker's thread with the new session when a login of this
    // connection is accepted.
    void setLoginObserver(std::function<void(const TTavrionSession &)> observer) { m_loginObserver = std::move(observer); }

    // The client's network address, and the server's log.
    const QString &clientAddress() const { return m_clientAddress; }
    void setClientAddress(const QString &address) { m_clientAddress = address; }
    void log(const QString &text) const;
    // "ADDRESS" or "ADDRESS (user NAME)": who a log line is about.
    QString clientText() const;

    // Removes the node's login row and locks and closes its session: the node left.
    void endOwnSession() noexcept;
    // The server ended the session `token` (idle, its user shut out): when it
    // is this connection's own, its login row and locks go at once; the node
    // stays the connection's until it closes or logs in again.
    void ownSessionEnded(const QString &token) noexcept;

private:
    void setOwnSession(const TTavrionSession &session);
    // A failure here is left to the first query, which meets it again and answers it.
    void openForLogin(const TTavrionSession &session) noexcept;
    void removeLoginRowAndLocks(const QString &nodeId) noexcept;

    const TTavrionServerOptions &m_options;
    TTavrionSessions &m_sessions;
    // Guards m_database against a cancel from another thread.
    mutable std::mutex m_databaseMutex;
    std::optional<TOxalFbAttachment> m_database;
    QHash<QString, std::shared_ptr<TTavrionKeptQuery>> m_keptQueries; // after m_database: they go first
    // The read transaction started on a spare attachment, for the first kept query.
    std::unique_ptr<TOxalFbTransaction> m_spareReads; // after m_database: it goes first
    TTavrionClientDatabase m_clientDatabase; // after m_database: it goes first
    qint64 m_rightsVersion = -1;
    std::optional<TTavrionSession> m_session;
    std::optional<TTavrionSession> m_ownSession;
    std::function<void(const TTavrionSession &)> m_loginObserver;
    QString m_clientAddress;
    qint64 m_replyBytes = 0; // drawn on the budget of unsent bytes by the reply being built
    qint64 m_replyId = 0;
    bool m_replyInParts = false;
    bool m_sentParts = false;
    std::function<bool(const TOxalReply &)> m_partSender;
    bool m_shared = false;
    std::optional<TTavrionSession> m_acceptedLogin;
};
