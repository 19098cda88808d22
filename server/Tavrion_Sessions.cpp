#include "Tavrion_Sessions.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace {

QString newToken()
{
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
}

} // namespace

QString TTavrionSessions::open(TTavrionSession session)
{
    QMutexLocker lock(&m_mutex);
    do
        session.token = newToken();
    while (m_sessions.contains(session.token));
    m_sessions.insert(session.token, session);
    return session.token;
}

void TTavrionSessions::close(const QString &token)
{
    QMutexLocker lock(&m_mutex);
    m_sessions.remove(token);
}

std::optional<TTavrionSession> TTavrionSessions::find(const QString &token) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_sessions.constFind(token);
    if (it == m_sessions.constEnd())
        return std::nullopt;
    return *it;
}
