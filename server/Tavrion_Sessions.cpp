#include "Tavrion_Sessions.h"

#include <QByteArray>
#include <QDateTime>
#include <QRandomGenerator>

namespace {

QString newToken()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

} // namespace

TTavrionSessions::TTavrionSessions(qint64 idleLimitMs)
    : m_idleLimitMs(idleLimitMs)
{
}

QString TTavrionSessions::open(TTavrionSession session, const QString &replacing)
{
    QMutexLocker lock(&m_mutex);
    for (const Entry &other : std::as_const(m_sessions))
        if (other.session.nodeId == session.nodeId && other.session.token != replacing)
            return {};
    do
        session.token = newToken();
    while (m_sessions.contains(session.token));
    m_sessions.insert(session.token, {session, QDateTime::currentMSecsSinceEpoch()});
    return session.token;
}

void TTavrionSessions::close(const QString &token)
{
    QMutexLocker lock(&m_mutex);
    m_sessions.remove(token);
}

void TTavrionSessions::closeUser(qint64 userId, const QString &keep)
{
    QMutexLocker lock(&m_mutex);
    for (auto it = m_sessions.begin(); it != m_sessions.end(); ++it)
        if (it->session.userId == userId && it.key() != keep)
            it->ended = true;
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
    if (m_idleLimitMs > 0 && now - it->lastUsedMs > m_idleLimitMs) {
        it->ended = true;
        return std::nullopt;
    }
    it->lastUsedMs = now;
    return it->session;
}
