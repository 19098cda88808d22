#pragma once

#include "Tavrion_Admission.h"
#include "Tavrion_Lobby.h"
#include "Tavrion_Relay.h"
#include "Tavrion_ServerOptions.h"
#include "Tavrion_Sessions.h"
#include "Tavrion_TableGrants.h"

#include <QObject>
#include <QSet>

class QTcpServer;
class QTcpSocket;
class QTimer;
class TTavrionConnection;

// Threads started from now on wait in Qt's own poll loop instead of GLib's,
// which takes tens of microseconds more for every wake-up: one request
// wakes the server's threads several times. Call before the threads it
// should cover start (before QCoreApplication for the main thread).
void Tavrion_UsePlainEventLoops();

// Memory that replies and connections freed goes back to the system rather
// than staying with the process: blocks of a reply's size are mapped on their
// own, and the heaps' free tops are given back. (By default the first large
// block freed raises the size that is mapped, and the memory of many large
// replies stays after their readers have left.) For the whole process.
void Tavrion_ReturnFreedMemory();

// The application server: prepares the database, listens, and keeps one
// TTavrionConnection per client. It lives on the thread that created it (the
// network thread), which must run an event loop.
class TTavrionServer : public QObject
{
    Q_OBJECT
public:
    explicit TTavrionServer(const TTavrionServerOptions &options, QObject *parent = nullptr);
    ~TTavrionServer() override;

    // Prepares the Firebird root and the database, then listens. False with
    // the reason in `error`.
    bool start(QString *error = nullptr);
    // Closes every connection (their nodes leave) and stops listening.
    void stop();

    quint16 port() const;
    int connectionCount() const { return int(m_connections.size()); }

private:
    void acceptConnections();
    int openConnections() const;
    void closeQuietConnections();
    void refuse(QTcpSocket *socket, const QString &reason);
    void forget(TTavrionConnection *connection);
    void endSessions();
    bool warmGrants(QString *error);
    void clearUnfinishedBackups();

    TTavrionServerOptions m_options;
    TTavrionSessions m_sessions;
    TTavrionTableGrants m_grants;
    TTavrionRelay m_relay;
    TTavrionAdmission m_admission;
    TTavrionLobby m_lobby;
    QTcpServer *m_listener;
    QSet<TTavrionConnection *> m_connections;
    QTimer *m_sessionSweep;
    // Once connections have ended, the free memory inside the heaps goes back too.
    QTimer *m_trim;
    QTimer *m_quietSweep;
};
