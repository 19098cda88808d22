#include "Tavrion_Server.h"

#include "Tavrion_AttachmentPool.h"
#include "Tavrion_BackupFile.h"
#include "Tavrion_Connection.h"
#include "Tavrion_DatabaseLocation.h"
#include "Tavrion_DatabaseSetup.h"
#include "Tavrion_LargeReplyTurns.h"
#include "Tavrion_UnsentBytes.h"

#include <Oxal_FbAttachment.h>
#include <Oxal_FbError.h>
#include <Oxal_Frame.h>
#include <Oxal_WireForms.h>

#include <algorithm>
#include <QRandomGenerator>
#include <QTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <Oxal_ErrorOut.h>

#include <malloc.h>

void Tavrion_UsePlainEventLoops()
{
    qputenv("QT_NO_GLIB", "1");
}

void Tavrion_ReturnFreedMemory()
{
    constexpr int MappedFrom = 128 * 1024;
    ::mallopt(M_MMAP_THRESHOLD, MappedFrom);
    ::mallopt(M_TRIM_THRESHOLD, MappedFrom);
}

namespace {

constexpr int TrimAfterMs = 1000;

// Often enough that an ended session lets go within a quarter of the idle
// limit, at most a second late.
int sessionSweepMs(const TTavrionServerOptions &options)
{
    constexpr int MostMs = 1000;
    const qint64 quarter = qint64(options.sessionIdleSeconds) * 1000 / 4;
    return quarter > 0 ? int(std::clamp<qint64>(quarter, 100, MostMs)) : MostMs;
}

// Known to this process alone: it sets the password at every start.
QString newClientPassword()
{
    quint32 words[6];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toBase64());
}

} // namespace

TTavrionServer::TTavrionServer(const TTavrionServerOptions &options, QObject *parent)
    : QObject(parent)
    , m_options(options)
    , m_sessions(qint64(options.sessionIdleSeconds) * 1000, options.loginDelays)
    , m_grants(options.clientUser)
    , m_admission(options.beforeLoginCap(), options.maxBeforeLoginPerAddress)
    , m_lobby(m_options, m_sessions, m_grants)
    , m_listener(new QTcpServer(this))
    , m_sessionSweep(new QTimer(this))
    , m_trim(new QTimer(this))
    , m_quietSweep(new QTimer(this))
{
    m_options.backupTurn = std::make_shared<std::mutex>();
    m_options.attachments = std::make_shared<TTavrionAttachmentPool>(m_options, m_grants);
    m_options.unsent = std::make_shared<TTavrionUnsentBytes>(
        options.maxUnsentBytes > 0 ? options.maxUnsentBytes : Tavrion_DefaultUnsentBudget());
    m_options.largeReplies = std::make_shared<TTavrionLargeReplyTurns>(Tavrion_DefaultLargeReplyTurns());
    // Queued: the listener takes a batch of connections and goes back to the
    // event loop before they are served, so that a crowd that connects again
    // as fast as it is closed cannot keep the network thread accepting.
    connect(m_listener, &QTcpServer::newConnection, this, &TTavrionServer::acceptConnections, Qt::QueuedConnection);
    connect(m_sessionSweep, &QTimer::timeout, this, &TTavrionServer::endSessions);
    m_sessionSweep->setInterval(sessionSweepMs(options));
    m_quietSweep->setInterval(std::max(1, options.beforeLoginQuietMs / 4));
    connect(m_quietSweep, &QTimer::timeout, this, &TTavrionServer::closeQuietConnections);
    m_trim->setSingleShot(true);
    m_trim->setInterval(TrimAfterMs);
    connect(m_trim, &QTimer::timeout, this, [] { ::malloc_trim(0); });
}

TTavrionServer::~TTavrionServer()
{
    stop();
    // Connections that ended and wait for their deletion hold places of the
    // admission, which goes before the children would.
    qDeleteAll(findChildren<TTavrionConnection *>(Qt::FindDirectChildrenOnly));
}

bool TTavrionServer::start(QString *error)
{
    if (!m_options.logFile.isEmpty()) {
        m_options.log = std::make_shared<TTavrionLog>();
        if (!m_options.log->openFile(m_options.logFile, error))
            return false;
    }
    if (!Tavrion_PrepareEngine(m_options, error))
        return false;
    if (!TTavrionDatabaseLocation::parse(m_options.database).isEmbedded() && m_options.clientPassword.isEmpty())
        m_options.clientPassword = newClientPassword();
    if (!Tavrion_PrepareDatabase(m_options, error) || !warmGrants(error))
        return false;
    clearUnfinishedBackups();
    // Before listening, as the grants: the clients that reconnect to a
    // restarted server all log in at once.
    m_options.attachments->start(m_options.spareWarmUpSeconds * 1000);
    // Connections the kernel holds until the server takes them: more than
    // the queue takes wait a second for the kernel's retry, and a crowd that
    // connects again as fast as it is closed would keep filling a short one.
    m_listener->setListenBacklogSize(std::max(m_options.maxConnections + m_options.beforeLoginCap(), 128));
    if (!m_listener->listen(m_options.listenAddress, m_options.port))
        return Oxal_Fail(error, QStringLiteral("cannot listen on %1 port %2: %3")
                                    .arg(m_options.listenAddress.toString())
                                    .arg(m_options.port)
                                    .arg(m_listener->errorString()));
    m_sessionSweep->start();
    m_options.log->write(QStringLiteral("server started: database %1, port %2").arg(m_options.database, QString::number(port())));
    return true;
}

void TTavrionServer::stop()
{
    m_sessionSweep->stop();
    m_quietSweep->stop();
    const bool wasListening = m_listener->isListening();
    m_listener->close();
    const QSet<TTavrionConnection *> connections = std::exchange(m_connections, {});
    for (TTavrionConnection *connection : connections)
        connection->closeAndWait();
    qDeleteAll(connections);
    m_lobby.stop();
    m_options.attachments->stop();
    if (wasListening)
        m_options.log->write(QStringLiteral("server stopped"));
}

// What a backup left when the server was stopped while it ran; the earlier
// backup of that name is still in its place. (A Firebird server's folder is
// on its own host.)
void TTavrionServer::clearUnfinishedBackups()
{
    if (!TTavrionDatabaseLocation::parse(m_options.database).isEmbedded())
        return;
    for (const QString &name : Tavrion_ClearUnfinishedBackups(m_options.backupFolder))
        m_options.log->write(QStringLiteral("removed the unfinished backup %1").arg(name));
}

bool TTavrionServer::warmGrants(QString *error)
{
    try {
        m_grants.ensureForEveryone(TOxalFbAttachment::attach(m_options.database, m_options.owner));
    } catch (const EOxalFbError &failure) {
        return Oxal_Fail(error, QStringLiteral("the users' privileges could not be prepared: %1").arg(failure.message()));
    }
    return true;
}

quint16 TTavrionServer::port() const
{
    return m_listener->serverPort();
}

// A newcomer for whom the server has no place gets that of a connection
// that has not logged in, when there is one to close: places held without a
// login never keep a login out.
void TTavrionServer::acceptConnections()
{
    while (QTcpSocket *socket = m_listener->nextPendingConnection()) {
        QString refusal;
        TTavrionAdmission::Ticket ticket = m_admission.enter(socket->peerAddress(), &refusal);
        if (ticket && openConnections() >= m_options.maxConnections && !m_admission.makeRoom()) {
            ticket = {};
            refusal = QStringLiteral("the server serves %1 connections already").arg(m_options.maxConnections);
        }
        if (!ticket) {
            refuse(socket, refusal);
            continue;
        }
        auto *connection = new TTavrionConnection(socket, m_options, m_sessions, m_grants, m_relay, m_lobby,
                                                  std::move(ticket), this);
        connect(connection, &TTavrionConnection::finished, this, &TTavrionServer::forget);
        m_connections.insert(connection);
        if (m_admission.isCrowded() && !m_quietSweep->isActive())
            m_quietSweep->start();
    }
}

// Those closing have given up their place already.
int TTavrionServer::openConnections() const
{
    return int(std::count_if(m_connections.cbegin(), m_connections.cend(),
                             [](const TTavrionConnection *connection) { return !connection->isClosing(); }));
}

// While the places before login run short, a connection that sends nothing
// gives its place up long before the login time-out: an honest client sends
// its login as soon as it has connected.
void TTavrionServer::closeQuietConnections()
{
    if (!m_admission.isCrowded())
        return m_quietSweep->stop();
    m_admission.closeQuiet(m_options.beforeLoginQuietMs);
}

// One connection too many gets the reason and is closed; the others go on.
void TTavrionServer::refuse(QTcpSocket *socket, const QString &reason)
{
    m_options.log->write(QStringLiteral("connection from %1 refused: %2")
                             .arg(Tavrion_AddressText(socket->peerAddress()), reason));
    socket->setParent(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->write(Oxal_EncodeFrame(TOxalReply::failure(0, reason).toCbor(), false));
    socket->disconnectFromHost();
    QTimer::singleShot(5000, socket, [socket] { socket->abort(); socket->deleteLater(); });
}

// An ended session's node stops hearing notices and frees its locks within
// a sweep, not only when its connection closes.
void TTavrionServer::endSessions()
{
    const QStringList ended = m_sessions.takeEnded();
    if (ended.isEmpty())
        return;
    const QSet<QString> tokens(ended.cbegin(), ended.cend());
    for (TTavrionConnection *connection : std::as_const(m_connections))
        connection->sessionsEnded(tokens);
}

void TTavrionServer::forget(TTavrionConnection *connection)
{
    if (m_connections.remove(connection))
        connection->deleteLater();
    m_trim->start(); // once a burst of ends is over
}
