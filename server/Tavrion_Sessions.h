#pragma once

#include "Tavrion_LoginThrottle.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <array>
#include <mutex>
#include <optional>

// A logged-in node: who the login accepted, from where.
struct TTavrionSession
{
    QString token;
    qint64 userId = 0;
    QString userName;
    QString nodeId;
    QString station;
    QString ip;
    QString applCode;

    // How the log names the session after its connection's address.
    QString logName() const
    {
        return QStringLiteral(" (user %1, workstation %2, node %3)").arg(userName, station, nodeId);
    }
};

// The sessions of all connections, by token; any worker thread may ask. A
// session that ended while its connection stays (idle, its user logged out
// by the server) keeps its node until the connection closes it; the server
// collects the ended ones with takeEnded() to end what hangs on them.
class TTavrionSessions
{
public:
    // A session not asked for in `idleLimitMs` ends (0: never).
    explicit TTavrionSessions(qint64 idleLimitMs = 0, TTavrionLoginDelays loginDelays = {});

    // Why open() made no session.
    enum class Refusal { NodeInUse, UserAtCap };

    // Makes a new unguessable token for `session` and stores it. A node ID
    // belongs to one session, and a user holds at most `maxOfUser` sessions
    // at once (0: any number): empty when another session than `replacing`
    // holds the node or the user has that many already, and `refusal` says which.
    QString open(TTavrionSession session, const QString &replacing = {}, int maxOfUser = 0,
                 Refusal *refusal = nullptr);
    void close(const QString &token);
    // Ends every session of the user but `keep`; their nodes stay theirs.
    void closeUser(qint64 userId, const QString &keep = {});
    bool nodeInUse(const QString &nodeId) const;
    // Held while a node's login row and locks are written or removed, so
    // that the removal by a session that ends and the login row of the next
    // session of the same node (a workstation that reconnects at once) come
    // one after the other, never at once on the same row. Removing, ask
    // nodeInUse() while holding it.
    std::unique_lock<std::mutex> lockNodeRows(const QString &nodeId);
    // The session, which counts as used; none when it ended or stayed idle too long.
    std::optional<TTavrionSession> find(const QString &token);
    // Ends the sessions idle too long, and hands over the tokens of every
    // session that ended or closed since the last call.
    QStringList takeEnded();

    TTavrionLoginThrottle &loginThrottle() { return m_throttle; }

private:
    struct Entry
    {
        TTavrionSession session;
        qint64 lastUsedMs = 0;
        bool ended = false;
    };

    void end(const QString &token, Entry &entry);
    bool idleTooLong(const Entry &entry, qint64 now) const;

    const qint64 m_idleLimitMs;
    std::array<std::mutex, 64> m_nodeRowLocks; // by a hash of the node ID
    mutable QMutex m_mutex;
    QHash<QString, Entry> m_sessions;
    QStringList m_ended;
    TTavrionLoginThrottle m_throttle;
};
