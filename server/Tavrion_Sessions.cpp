/*
 * Keeps the logged-in sessions in one table under m_mutex, each entry stamped with its last use.
 * Opening adds an entry, and each successful lookup renews the stamp. A session that idles out or
 * is ended for its user is only marked, so its entry goes on holding the node until close()
 * removes it. Both ways put the token in m_ended, which takeEnded() empties.
 */
#include "Tavrion_Sessions.h"

#include <QByteArray>
#include <QDateTime>
#include <QRandomGenerator>

#include <utility>

namespace {

QString newToken()
{
    // Eight words of 32 bits are 32 bytes, so a token has 64 hex digits.
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

} // namespace

TTavrionSessions::TTavrionSessions(qint64 idleLimitMs, TTavrionLoginDelays loginDelays)
    : m_idleLimitMs(idleLimitMs)
    , m_throttle(loginDelays)
{
}

QString TTavrionSessions::open(TTavrionSession session, const QString &replacing, int maxOfUser, Refusal *refusal)
{
    QMutexLocker lock(&m_mutex);
    int ofUser = 0;
    // The session being replaced counts neither for the node nor for the cap. An ended entry still
    // blocks its node but no longer uses up one of the user's places.
    for (const Entry &other : std::as_const(m_sessions)) {
        if (other.session.token == replacing)
            continue;
        if (other.session.nodeId == session.nodeId) {
            if (refusal)
                *refusal = Refusal::NodeInUse;
            return {};
        }
        if (!other.ended && other.session.userId == session.userId)
            ++ofUser;
    }
    if (maxOfUser > 0 && ofUser >= maxOfUser) {
        if (refusal)
            *refusal = Refusal::UserAtCap;
        return {};
    }
    do
        session.token = newToken();
    while (m_sessions.contains(session.token));
    m_sessions.insert(session.token, {session, QDateTime::currentMSecsSinceEpoch()});
    return session.token;
}

void TTavrionSessions::close(const QString &token)
{
    QMutexLocker lock(&m_mutex);
    // A session that had already ended is listed again here, so takeEnded() can hand over the same
    // token twice.
    if (m_sessions.remove(token))
        m_ended.append(token);
}

void TTavrionSessions::closeUser(qint64 userId, const QString &keep)
{
    QMutexLocker lock(&m_mutex);
    for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
        if (it->session.userId == userId && it.key() != keep)
            end(it.key(), *it);
}

std::unique_lock<std::mutex> TTavrionSessions::lockNodeRows(const QString &nodeId)
{
    // Different nodes can share one of the 64 mutexes, so a thread that holds one must not ask for
    // a second.
    return std::unique_lock(m_nodeRowLocks[qHash(nodeId) % m_nodeRowLocks.size()]);
}

bool TTavrionSessions::nodeInUse(const QString &nodeId) const
{
    QMutexLocker lock(&m_mutex);
    return std::any_of(m_sessions.cbegin(), m_sessions.cend(),
                       [&](const Entry &entry) { return entry.session.nodeId == nodeId; });
}

std::optional<TTavrionSession> TTavrionSessions::find(const QString &token)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QMutexLocker lock(&m_mutex);
    const auto it = m_sessions.find(token);
    if (it == m_sessions.end() || it->ended)
        return std::nullopt;
    if (idleTooLong(*it, now)) {
        end(it.key(), *it);
        return std::nullopt;
    }
    it->lastUsedMs = now;
    return it->session;
}

QStringList TTavrionSessions::takeEnded()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QMutexLocker lock(&m_mutex);
    for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
        if (!it->ended && idleTooLong(*it, now))
            end(it.key(), *it);
    return std::exchange(m_ended, {});
}

void TTavrionSessions::end(const QString &token, Entry &entry)
{
    // Marking twice lists the token once; the caller holds m_mutex.
    if (std::exchange(entry.ended, true))
        return;
    m_ended.append(token);
}

bool TTavrionSessions::idleTooLong(const Entry &entry, qint64 now) const
{
    return m_idleLimitMs > 0 && now - entry.lastUsedMs > m_idleLimitMs;
}
