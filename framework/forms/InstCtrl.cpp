/*
 * Lets one copy of a program run and passes the command line of later starts to it over a local
 * socket. The constructor looks for a listening copy: if one answers, it sends its process ID and
 * arguments and ends the process, otherwise it listens itself. In the first copy a connection goes
 * through acceptConnection, readHandOver and, by a queued call, deliverHandOvers. They share
 * m_handOversUnderWay, raised on acceptance and lowered either by endHandOver or after delivery.
 */
#include "InstCtrl.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QWidget>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

// Held jointly by the socket's two handlers and the m_received queue, so a complete hand-over
// outlives the connection it came on.
struct TOneInstance::PendingHandOver
{
    QByteArray received;
    qint64 processId = 0;
    QString commandLine;
    bool complete = false;
};

namespace {

int oneInstanceCopiesInProcess = 0;

constexpr char acceptedReply = 'A';
constexpr char refusedReply = 'R';
constexpr qsizetype handOverHeaderBytes = 12;

QString quotedArgument(const QString &argument)
{
    const bool needsQuotes = argument.isEmpty() || argument.contains(u' ') || argument.contains(u'\t');
    return needsQuotes ? u'"' + argument + u'"' : argument;
}

QString ownCommandLine()
{
    QStringList quoted;
    for (const QString &argument : QCoreApplication::arguments())
        quoted.append(quotedArgument(argument));
    return quoted.join(u' ');
}

QByteArray handOverMessage(qint64 processId, const QString &commandLine)
{
    const QByteArray text = commandLine.toUtf8().left(TOneInstance::MaxCommandLineBytes);
    QByteArray message(handOverHeaderBytes, '\0');
    qToLittleEndian<qint64>(processId, message.data());
    // The length counts the closing zero: a 5-byte text gives 6, and the message is 12 + 6 = 18
    // bytes.
    qToLittleEndian<quint32>(quint32(text.size() + 1), message.data() + 8);
    return message + text + '\0';
}

// The command line of a complete message, or nothing when the message is
// not (yet) whole; `broken` when it can never become a valid one.
std::optional<QString> commandLineOf(const QByteArray &message, bool &broken)
{
    broken = false;
    if (message.size() < handOverHeaderBytes)
        return std::nullopt;
    const quint32 length = qFromLittleEndian<quint32>(message.constData() + 8);
    // Judged from the header alone, so an impossible length ends the hand-over without waiting for
    // its text. A length of 1 is valid and means an empty command line.
    if (length < 1 || length > TOneInstance::MaxCommandLineBytes + 1) {
        broken = true;
        return std::nullopt;
    }
    if (message.size() < handOverHeaderBytes + qsizetype(length))
        return std::nullopt;
    const QByteArray text = message.mid(handOverHeaderBytes, length - 1);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString commandLine = decoder(text);
    // Exactly the announced bytes may be there: with length 6, an 18-byte message can pass and a
    // 19-byte one is broken. The stateless decoder also reports a character cut off at the end.
    broken = message.size() > handOverHeaderBytes + qsizetype(length) || message.back() != '\0' ||
             decoder.hasError() || text.contains('\0');
    return broken ? std::nullopt : std::optional<QString>(commandLine);
}

void refuseHandOver(QLocalSocket *socket)
{
    socket->write(&refusedReply, 1);
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromServer();
}

} // namespace

TOneInstance::TOneInstance(QObject *owner, const QString &programPath)
    : QObject(owner)
{
    const auto *window = qobject_cast<QWidget *>(owner);
    if (!window || !window->isWindow())
        throw EOxalOneInstanceError("AOwner must be TForm or descendant");
    if (oneInstanceCopiesInProcess > 0)
        throw EOxalOneInstanceError(QStringLiteral("Only one copy of %1 can be used on one application")
                                        .arg(QString::fromLatin1(metaObject()->className()))
                                        .toStdString());
    // Raised only after the checks have passed, because a throwing constructor runs no destructor
    // to lower it again.
    ++oneInstanceCopiesInProcess;
    listenOrHandOver(GuardSocketPath(programPath.isEmpty() ? QCoreApplication::applicationFilePath() : programPath));
}

TOneInstance::~TOneInstance()
{
    --oneInstanceCopiesInProcess;
}

void TOneInstance::SetMaxNewInstances(int count)
{
    m_maxNewInstances = std::clamp(count, -128, 127);
}

QString TOneInstance::About() const
{
    return QStringLiteral("TOneInstance: one running copy of the program per workstation");
}

bool TOneInstance::IsFirstInstance() const
{
    return m_server && m_server->isListening();
}

QString TOneInstance::GuardName(const QString &programPath)
{
    const quint32 size = quint32(QFileInfo(programPath).size());
    return QStringLiteral("TOneInstance::%1").arg(size);
}

QString TOneInstance::GuardSocketPath(const QString &programPath)
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u'/' + GuardName(programPath);
}

// Two copies starting together must not both remove the other's socket, so
// the look for a running copy and the listening happen under a lock file.
void TOneInstance::listenOrHandOver(const QString &socketPath)
{
    QLockFile startLock(socketPath + QStringLiteral(".lock"));
    // Waits at most the default 3000 ms, since no caller can set the timeout before the
    // constructor runs; the start goes on even without the lock.
    startLock.tryLock(int(MsgTransportTimeout));
    QLocalSocket firstCopy;
    firstCopy.connectToServer(socketPath);
    if (firstCopy.waitForConnected(int(MsgTransportTimeout))) {
        // Released by hand because handOverAndExit never returns and ends the process without
        // running destructors.
        startLock.unlock();
        handOverAndExit(firstCopy);
    }
    // Nothing answers there: the socket of a copy that crashed.
    QLocalServer::removeServer(socketPath);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(socketPath)) {
        qWarning("no single-instance guard at %s: %s", qPrintable(socketPath), qPrintable(m_server->errorString()));
        m_server.reset();
        return;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &TOneInstance::acceptConnection);
}

// A first copy that takes too long costs this start its command line, not
// its end.
void TOneInstance::handOverAndExit(QLocalSocket &socket)
{
    // One time limit for writing and waiting together: if sending takes 1000 of 3000 ms, the
    // answer gets 2000.
    const QDeadlineTimer deadline(MsgTransportTimeout);
    socket.write(handOverMessage(QCoreApplication::applicationPid(), ownCommandLine()));
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(int(deadline.remainingTime()))) {
    }
    // The answer is awaited but not read, so acceptance, refusal and a timeout all end in exit
    // code 0.
    socket.waitForReadyRead(int(deadline.remainingTime()));
    std::fflush(nullptr);
    std::_Exit(0);
}

void TOneInstance::acceptConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // With a limit of 1, a second start is refused until the first has been handled; a limit
        // of 0 refuses every start.
        if (m_maxNewInstances >= 0 && m_handOversUnderWay >= m_maxNewInstances) {
            refuseHandOver(socket);
            continue;
        }
        ++m_handOversUnderWay;
        auto pending = std::make_shared<PendingHandOver>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, pending] { readHandOver(socket, pending); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, pending] { endHandOver(socket, pending); });
        // Bytes may have arrived before readyRead was connected, and no further signal need come
        // for them.
        readHandOver(socket, pending);
    }
}

void TOneInstance::readHandOver(QLocalSocket *socket, const std::shared_ptr<PendingHandOver> &pending)
{
    if (pending->complete)
        return;
    // The longest valid message has 12 + 1048576 + 1 bytes; room for one more lets commandLineOf
    // notice a message that is too long.
    pending->received += socket->read(handOverHeaderBytes + MaxCommandLineBytes + 2 - pending->received.size());
    bool broken = false;
    const std::optional<QString> commandLine = commandLineOf(pending->received, broken);
    if (broken) {
        // Aborting emits disconnected, so endHandOver frees the socket and the slot.
        socket->abort();
        return;
    }
    if (!commandLine)
        return;
    pending->complete = true;
    pending->processId = qFromLittleEndian<qint64>(pending->received.constData());
    pending->commandLine = *commandLine;
    pending->received.clear();
    socket->write(&acceptedReply, 1);
    socket->flush();
    m_received.append(pending);
    // Queued so that the handler runs from the event loop and not inside the socket's signal.
    QMetaObject::invokeMethod(this, &TOneInstance::deliverHandOvers, Qt::QueuedConnection);
}

void TOneInstance::endHandOver(QLocalSocket *socket, const std::shared_ptr<PendingHandOver> &pending)
{
    socket->deleteLater();
    // A complete hand-over keeps its slot here, as deliverHandOvers gives it back; lowering it in
    // both places would count it twice.
    if (!pending->complete)
        --m_handOversUnderWay;
}

// One hand-over at a time, also when a handler waits in an event loop of
// its own (a message box) while more arrive.
void TOneInstance::deliverHandOvers()
{
    if (m_delivering)
        return;
    m_delivering = true;
    // Runs also when a handler throws, so delivery is not blocked for good and the rest of the
    // queue gets a new call.
    const auto finished = qScopeGuard([this] {
        m_delivering = false;
        if (!m_received.isEmpty())
            QMetaObject::invokeMethod(this, &TOneInstance::deliverHandOvers, Qt::QueuedConnection);
    });
    while (!m_received.isEmpty()) {
        const std::shared_ptr<PendingHandOver> pending = m_received.takeFirst();
        const auto handled = qScopeGuard([this] { --m_handOversUnderWay; });
        if (OnNewInstanceLoad)
            OnNewInstanceLoad(pending->processId, pending->commandLine);
    }
}
