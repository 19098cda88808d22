#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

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
};

// The sessions of all connections, by token; any worker thread may ask.
class TTavrionSessions
{
public:
    // Makes a new unguessable token for `session` and stores it.
    QString open(TTavrionSession session);
    void close(const QString &token);
    std::optional<TTavrionSession> find(const QString &token) const;

private:
    mutable QMutex m_mutex;
    QHash<QString, TTavrionSession> m_sessions;
};
