#include "Tavrion_Connection.h"

#include "Tavrion_Handlers.h"
#include "Tavrion_Lobby.h"
#include "Tavrion_Log.h"
#include "Tavrion_Relay.h"
#include "Tavrion_RequestError.h"
#include "Tavrion_RequestWorker.h"
#include "Tavrion_ServerOptions.h"

#include <Oxal_AsyncReplies.h>
#include <Oxal_Protocol.h>
#include <Oxal_WireForms.h>

#include <QCborMap>
#include <QPointer>
#include <QSemaphore>
#include <QTcpSocket>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <utility>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace {
// How long a closing connection may take to hand over its last reply.
constexpr int FlushGraceMs = 5000;
// A login is small: before one, a larger frame is refused.
constexpr qsizetype MaxFrameBeforeLogin = 64 * 1024;
// Requests a connection may have waiting; beyond them it is answered busy.
constexpr int MaxQueuedRequests = 64;
// What the socket reads ahead of the frames being handled.
constexpr qint64 ReadAhead = 4 * 1024 * 1024;
// What one read from the socket's buffer takes at most.
constexpr qsizetype ReadChunk = 64 * 1024;
// The parts of a reply that may wait for the client.
constexpr int PartsAhead = 4;
// The subjects of asynchronous replies, which only the server sends.
const QString AsyncReplyPrefix = QStringLiteral("RES.");

void setKeepAlive(QTcpSocket *socket, const TTavrionServerOptions &options)
{
    socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    const int descriptor = int(socket->socketDescriptor());
    const int idle = options.keepAliveIdleSeconds, interval = options.keepAliveIntervalSeconds,
              probes = options.keepAliveProbes;
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes);
}
}

TTavrionConnection::TTavrionConnection(QTcpSocket *socket, const TTavrionServerOptions &options,
                                       TTavrionSessions &sessions, TTavrionTableGrants &grants, TTavrionRelay &relay,
                                       TTavrionLobby &lobby, TTavrionAdmission::Ticket ticket, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_address(Tavrion_AddressText(socket->peerAddress()))
    , m_options(options)
    , m_sessions(sessions)
    , m_grants(grants)
    , m_relay(relay)
    , m_publications(options.maxPublicationsPerSecond)
    , m_lobby(lobby)
    , m_ticket(std::move(ticket))
    , m_output(std::make_shared<TTavrionConnectionOutput>(socket, options.maxUnreadBytes, options.unsent, [this] {
        QMetaObject::invokeMethod(this, [this] { drainOutput(); });
    }))
    , m_compress(options.compress)
{
    m_socket->setParent(this);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_socket->setReadBufferSize(ReadAhead);
    setKeepAlive(m_socket, options);
    m_reader.setMaxFrameSize(MaxFrameBeforeLogin);
    m_thread.setObjectName(QStringLiteral("TavrionConnection"));
    m_asyncThread.setObjectName(QStringLiteral("TavrionAsync"));

    m_heard.start();
    m_ticket.hold(this);
    connect(m_socket, &QTcpSocket::readyRead, this, [this] {
        m_heard.restart();
        readFrames();
    });
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this] { m_output->written(); });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        logEnd(QStringLiteral("left"));
        close();
        finishWhenDone();
    });
    m_relay.add(this);
    if (options.loginTimeoutSeconds > 0)
        QTimer::singleShot(int(std::min<qint64>(qint64(options.loginTimeoutSeconds) * 1000, INT_MAX)), this,
                           &TTavrionConnection::loginTimeOut);
}

TTavrionConnection::~TTavrionConnection()
{
    closeAndWait();
    if (m_inflateDone.valid())
        m_inflateDone.wait();
    delete m_worker;
    delete m_asyncWorker;
}

TTavrionRequestWorker *TTavrionConnection::startWorker(QThread &thread, bool &done,
                                                       std::function<void(const TTavrionSession &)> onLogin)
{
    // Only the worker that may log in has replies that wait for its login.
    TTavrionRequestWorker::ReplyHandler onReply = [this](const TOxalReply &reply) { sendReply(reply); };
    if (onLogin)
        onReply = [this](const TOxalReply &reply) { sendWorkerReply(reply); };
    auto *worker = new TTavrionRequestWorker(
        m_options, m_sessions, m_grants, std::move(onReply), std::move(onLogin),
        [this](const TOxalMessage &message) {
            QMetaObject::invokeMethod(this, [this, message] { m_relay.publish(message); });
        });
    worker->setClientAddress(m_address);
    worker->moveToThread(&thread);
    done = false;
    connect(&thread, &QThread::finished, this, [this, &done] {
        done = true;
        finishWhenDone();
    });
    // Nothing is handed to the worker before its thread has its event loop
    // in place: posting into a thread still starting up has crashed the server.
    QSemaphore running;
    const QMetaObject::Connection started =
        connect(&thread, &QThread::started, &thread, [&running] { running.release(); }, Qt::DirectConnection);
    thread.start();
    if (thread.isRunning())
        running.acquire();
    disconnect(started);
    return worker;
}

// Threads are started at a connection's first request, so that a client that
// never sends a sound one costs no thread at all.
TTavrionRequestWorker *TTavrionConnection::workerFor(const QString &callKind)
{
    if (callKind == OxalCallKind::Async) {
        if (!m_asyncWorker)
            m_asyncWorker = startWorker(m_asyncThread, m_asyncWorkerDone, {});
        return m_asyncWorker;
    }
    if (!m_worker)
        m_worker = startWorker(m_thread, m_workerDone, [this](const TTavrionSession &session) {
            m_loginToPass = true;
            QMetaObject::invokeMethod(this, [this, session] { loggedIn(session); });
        });
    return m_worker;
}

void TTavrionConnection::stopWorker(TTavrionRequestWorker *worker)
{
    worker->abandon();
    QMetaObject::invokeMethod(worker, [worker] {
        worker->finish();
        QThread::currentThread()->quit();
    });
}

bool TTavrionConnection::takes(const QString &subject) const
{
    return m_loggedIn && !m_closing && m_subscriptions.accepts(subject)
        && (!subject.startsWith(AsyncReplyPrefix) || isOwnReply(subject));
}

// "RES." cluster ".SRV." node "." function, with this node and one function.
bool TTavrionConnection::isOwnReply(const QString &subject) const
{
    const QString own = Oxal_AsyncReplySubject(m_options.cluster, m_nodeId, QString());
    return subject.startsWith(own) && !QStringView(subject).mid(own.size()).contains(u'.');
}

void TTavrionConnection::deliver(const QByteArray &frame)
{
    write(frame);
}

void TTavrionConnection::sessionsEnded(const QSet<QString> &tokens)
{
    if (!m_loggedIn || m_closing || !tokens.contains(m_sessionToken))
        return;
    m_loggedIn = false;
    m_options.log->write(QStringLiteral("client %1%2: its session ended").arg(m_address, m_who));
    if (m_worker)
        QMetaObject::invokeMethod(m_worker, [worker = m_worker, token = m_sessionToken] { worker->sessionEnded(token); });
}

// Any thread: the network thread's own frames and the workers' replies.
void TTavrionConnection::write(const QByteArray &frame)
{
    m_output->send(frame);
}

void TTavrionConnection::drainOutput()
{
    if (m_closing || m_output->drain())
        return;
    logEnd(QStringLiteral("dropped: it left more than %1 bytes unread of what the server sends, or took nothing of "
                          "a reply in parts for %2 s")
               .arg(m_options.maxUnreadBytes)
               .arg(m_options.maxReaderStallSeconds));
    close(false);
}

void TTavrionConnection::close(bool flush)
{
    if (!m_closing) {
        m_closing = true;
        m_output->close(flush);
        m_relay.remove(this);
        if (m_worker)
            stopWorker(m_worker);
        if (m_asyncWorker)
            stopWorker(m_asyncWorker);
        cancelUntilWorkersEnd();
    }
    if (!flush) {
        m_socket->abort();
    } else if (m_socket->state() != QAbstractSocket::UnconnectedState) {
        m_socket->disconnectFromHost();
        QTimer::singleShot(FlushGraceMs, this, [this] {
            m_socket->abort();
            finishWhenDone();
        });
    }
    finishWhenDone();
}

void TTavrionConnection::closeAndWait()
{
    logEnd(QStringLiteral("disconnected: the server stops"));
    close(false);
    waitForWorker(m_thread, m_worker);
    waitForWorker(m_asyncThread, m_asyncWorker);
}

// A statement may start between two cancels, so cancelling goes on until
// the worker has ended.
void TTavrionConnection::waitForWorker(QThread &thread, const TTavrionRequestWorker *worker)
{
    constexpr int CancelEveryMs = 100;
    while (!thread.wait(worker ? CancelEveryMs : ULONG_MAX))
        worker->cancel();
}

// What a client that left had asked for is of use to nobody: a statement
// that returns nothing until its end would otherwise hold a core, an
// attachment and the connection's place for as long as it runs. A statement
// may start between two cancels, so cancelling goes on from the network
// thread, without waiting there, until both workers have ended.
void TTavrionConnection::cancelUntilWorkersEnd()
{
    constexpr int CancelEveryMs = 100;
    const auto cancelRunning = [this] {
        if (m_worker && !m_workerDone)
            m_worker->cancel();
        if (m_asyncWorker && !m_asyncWorkerDone)
            m_asyncWorker->cancel();
        return !m_workerDone || !m_asyncWorkerDone;
    };
    if (!cancelRunning())
        return;
    auto *again = new QTimer(this);
    connect(again, &QTimer::timeout, this, [again, cancelRunning] {
        if (!cancelRunning())
            again->deleteLater();
    });
    again->start(CancelEveryMs);
}

void TTavrionConnection::finishWhenDone()
{
    if (m_finished || !m_workerDone || !m_asyncWorkerDone || m_socket->state() != QAbstractSocket::UnconnectedState)
        return;
    m_finished = true;
    Q_EMIT finished(this);
}

void TTavrionConnection::readFrames()
{
    if (m_inflating || m_inLobby)
        return; // read on when the frame being inflated, or the lobby's answer, is done
    takeSocketBytes();
    while (!m_closing && !m_inflating && !m_inLobby) {
        QByteArray body;
        quint8 flags = 0;
        QString error;
        const TOxalFrameReader::Result result = m_reader.nextBody(body, flags, &error);
        if (result == TOxalFrameReader::NeedMore)
            return;
        if (result == TOxalFrameReader::Error)
            return refuse(error);
        if (flags & OxalFrameCompressed)
            return inflateAside(flags, std::move(body));
        if (Oxal_UnpackFrameBody(flags, body, m_reader.maxFrameSize(), &error) != TOxalFrameReader::Frame)
            return refuse(error);
        // A request's arguments stay as their bytes, for its worker to read:
        // the network thread serves every client and must not decode rows.
        TOxalRequest request;
        if (TOxalRequest::fromEncoded(body, request)) {
            guarded(false, [&] { handleRequest(request); });
            continue;
        }
        QCborMap payload;
        if (Oxal_ParseFramePayload(body, payload, &error) != TOxalFrameReader::Frame)
            return refuse(error);
        take(payload, false);
    }
}

// readAll() takes a block of its reading size from the allocator at every
// read, even of nothing, too large for the thread's own cache of small ones:
// each such allocation locks the network thread's heap, which the threads
// that free its requests lock too. One block of the thread's serves every
// connection's reads instead.
void TTavrionConnection::takeSocketBytes()
{
    thread_local QByteArray chunk(ReadChunk, Qt::Uninitialized);
    for (qint64 read; (read = m_socket->read(chunk.data(), chunk.size())) > 0;)
        m_reader.append(QByteArrayView(chunk.constData(), read));
}

// Inflating may take seconds (a small frame can hold hundreds of megabytes):
// it runs on the thread pool, so that the network thread goes on serving
// every other client meanwhile.
void TTavrionConnection::inflateAside(quint8 flags, QByteArray body)
{
    m_inflating = true;
    auto done = std::make_shared<std::promise<void>>();
    m_inflateDone = done->get_future();
    QThreadPool::globalInstance()->start([this, flags, body = std::move(body), max = m_reader.maxFrameSize(), done]() mutable {
        QCborMap payload;
        QString error;
        bool ok = false;
        try {
            ok = Oxal_DecodeFrameBody(flags, std::move(body), max, payload, &error) == TOxalFrameReader::Frame;
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        QMetaObject::invokeMethod(this, [this, ok, payload, error] { inflated(ok, payload, error); });
        done->set_value();
    });
}

void TTavrionConnection::inflated(bool ok, const QCborMap &payload, const QString &error)
{
    m_inflating = false;
    if (!ok)
        return refuse(error);
    take(payload, true);
    readFrames();
}

void TTavrionConnection::take(const QCborMap &payload, bool compressed)
{
    guarded(compressed, [&] { handlePayload(payload); });
}

template<typename Work> void TTavrionConnection::guarded(bool compressed, Work &&work)
{
    if (m_closing)
        return;
    m_compress = m_compress || compressed; // a client that deflates gets deflated frames from then on
    try {
        work();
    } catch (const std::exception &e) { // even running out of memory drops one client, not the server
        refuse(QString::fromUtf8(e.what()));
    }
}

void TTavrionConnection::handlePayload(const QCborMap &payload)
{
    QString error;
    switch (Oxal_PayloadKind(payload)) {
    case TOxalPayloadKind::Request: {
        TOxalRequest request;
        if (!TOxalRequest::fromCbor(payload, request, &error))
            return refuse(error);
        return handleRequest(request);
    }
    case TOxalPayloadKind::Message: {
        TOxalMessage message;
        if (!TOxalMessage::fromCbor(payload, message, &error))
            return refuse(error);
        return publish(message);
    }
    case TOxalPayloadKind::Reply:
        return refuse(QStringLiteral("a client does not send replies"));
    }
}

void TTavrionConnection::handleRequest(const TOxalRequest &request)
{
    if (Tavrion_IsConnectionFunction(request.service, request.function))
        return subscribe(request);
    if (!request.session.isEmpty() && m_sessions.find(request.session))
        trust(); // a session opened on another of the client's connections
    if (!m_admitted)
        return askLobby(request);
    if (m_queuedRequests >= MaxQueuedRequests) {
        if (request.kind != OxalCallKind::OneWay)
            sendReply(TOxalReply::failure(request.id, QStringLiteral("the server is busy with %1 earlier requests of "
                                                                     "this connection").arg(m_queuedRequests.load())));
        return;
    }
    TTavrionRequestWorker *worker = workerFor(request.kind);
    ++m_queuedRequests;
    QMetaObject::invokeMethod(worker, [this, worker, request] {
        worker->run(request);
        --m_queuedRequests;
    });
}

void TTavrionConnection::askLobby(const TOxalRequest &request)
{
    m_inLobby = true;
    const auto send = [output = m_output, compress = m_compress.load()](const TOxalReply &reply) {
        output->sendAside(Oxal_EncodeReplyFrame(reply, compress));
    };
    m_lobby.run(request, m_address, send, [connection = QPointer(this), request](const TTavrionLobbyAnswer &answer) {
        return connection && connection->lobbyAnswered(request, answer);
    });
}

// False when the connection is closing: a session the lobby opened for it
// is not taken.
bool TTavrionConnection::lobbyAnswered(const TOxalRequest &request, const TTavrionLobbyAnswer &answer)
{
    if (m_closing)
        return false;
    if (answer.waitMs > 0) {
        m_waitingTurn = true;
        QTimer::singleShot(answer.waitMs, this, [this, request] {
            m_waitingTurn = false;
            if (!m_closing)
                askLobby(request);
        });
        return true;
    }
    if (answer.login) {
        takeLobbyLogin(*answer.login, *answer.reply);
        lobbyDone();
        return true;
    }
    drainOutput(); // the lobby sent the reply; what the socket did not take goes from here
    lobbyDone();
    return true;
}

// The client hears of its login once the connection counts it and the
// worker has the session: from then on it may send large frames and hear
// messages.
void TTavrionConnection::takeLobbyLogin(const TTavrionSession &session, const TOxalReply &reply)
{
    loggedIn(session);
    TTavrionRequestWorker *worker = workerFor(OxalCallKind::Wait);
    QMetaObject::invokeMethod(worker, [worker, session, reply] { worker->takeLogin(session, reply); });
}

void TTavrionConnection::lobbyDone()
{
    m_inLobby = false;
    if (m_loginTimedOut && !m_admitted)
        return loginTimeOut();
    readFrames();
}

// A connection that does not log in soon is closed, so that connections
// held open without a login cannot keep the office's users out. A login on
// its way through the lobby is let finish.
void TTavrionConnection::loginTimeOut()
{
    if (m_admitted || m_closing)
        return;
    m_loginTimedOut = true;
    if (!m_inLobby)
        refuse(QStringLiteral("no login within %1 s of connecting").arg(m_options.loginTimeoutSeconds));
}

// Patterns are kept from the start, so that a node may subscribe before it
// logs in; messages reach it only after the login.
void TTavrionConnection::subscribe(const TOxalRequest &request)
{
    const TOxalFunctionDef *definition = Oxal_FindFunction(request.service, request.function);
    QString error;
    QCborArray args;
    if (!request.decodedArgs(args))
        return sendReply(TOxalReply::failure(request.id, QStringLiteral("request arguments are not an array")));
    if (!Oxal_ArgsMatch(*definition, args, &error))
        return sendReply(TOxalReply::failure(request.id, error));
    QStringList patterns;
    for (const QCborValue &pattern : std::as_const(args))
        patterns.append(pattern.toString());
    m_subscriptions.setPatterns(patterns);
    sendReply(TOxalReply::success(request.id, qint64(patterns.size())));
}

// Nobody hears a node before it has logged in, and no node may pass a
// message of its own for the server's reply to another.
void TTavrionConnection::publish(const TOxalMessage &message)
{
    if (!m_loggedIn)
        return;
    if (message.subject.startsWith(AsyncReplyPrefix, Qt::CaseInsensitive)) {
        m_options.log->write(QStringLiteral("client %1%2 published \"%3\", a subject only the server sends: dropped")
                                 .arg(m_address, m_who, message.subject));
        return;
    }
    if (!m_publications.admit()) {
        if (m_publications.firstRefusalOfItsSecond())
            m_options.log->write(QStringLiteral("client %1%2 published more than %3 messages in a second: the rest of that "
                                                "second's are refused")
                                     .arg(m_address, m_who).arg(m_options.maxPublicationsPerSecond));
        return refusePublication(QString::fromLatin1(TavrionTooManyPublications));
    }
    if (!m_relay.publish(message, m_options.unsent.get())) {
        m_options.log->write(QStringLiteral("client %1%2 published \"%3\", whose copies for its subscribers pass the "
                                            "budget of unsent bytes: refused")
                                 .arg(m_address, m_who, message.subject));
        refusePublication(QString::fromLatin1(TavrionBusySending));
    }
}

// A message has no id to answer: the refusal goes as an error reply of id 0,
// which a client that waits for no such reply passes over.
void TTavrionConnection::refusePublication(const QString &reason)
{
    sendReply(TOxalReply::failure(0, reason));
}

// The reply to a login goes after the login has reached the network thread:
// a client that has it may at once send large frames and hear messages.
void TTavrionConnection::sendWorkerReply(const TOxalReply &reply)
{
    if (!std::exchange(m_loginToPass, false))
        return sendReply(reply);
    QMetaObject::invokeMethod(this, [this, frame = Oxal_EncodeReplyFrame(reply, m_compress)] { write(frame); });
}

void TTavrionConnection::sendReply(const TOxalReply &reply)
{
    write(Oxal_EncodeReplyFrame(reply, m_compress));
    // On the worker: the parts of a reply go only as fast as the client takes them.
    if (reply.isPart && !reply.lastPart)
        m_output->awaitRoom(PartsAhead * m_options.replyPartBytes, m_options.maxReaderStallSeconds * 1000LL);
}

void TTavrionConnection::refuse(const QString &error)
{
    logEnd(QStringLiteral("dropped: %1").arg(error));
    sendReply(TOxalReply::failure(0, error));
    close();
}

// What the client has sent and the network thread has not read yet may well
// be its login: the socket is read only once the connections being accepted
// are in.
bool TTavrionConnection::loginInCheck() const
{
    return (m_inLobby && !m_waitingTurn) || hasUnreadBytes();
}

// A client whose request waits in the lobby waits for the server, not the
// other way round.
qint64 TTavrionConnection::quietMs() const
{
    return m_inLobby || hasUnreadBytes() ? 0 : m_heard.elapsed();
}

bool TTavrionConnection::hasUnreadBytes() const
{
    int pending = 0;
    return m_socket->bytesAvailable() > 0
        || (::ioctl(int(m_socket->socketDescriptor()), FIONREAD, &pending) == 0 && pending > 0);
}

// The admission has taken the connection's place back for a newcomer.
void TTavrionConnection::closeForRoom(const QString &reason)
{
    if (!m_closing)
        refuse(reason);
}

void TTavrionConnection::loggedIn(const TTavrionSession &session)
{
    m_loggedIn = true;
    m_nodeId = session.nodeId;
    m_sessionToken = session.token;
    m_who = session.logName();
    trust();
}

void TTavrionConnection::trust()
{
    m_admitted = true;
    m_ticket.release();
    m_reader.setMaxFrameSize(OxalMaxFrameSize);
}

void TTavrionConnection::logEnd(const QString &how)
{
    if (m_endLogged || m_closing)
        return;
    m_endLogged = true;
    m_options.log->write(QStringLiteral("client %1%2 %3").arg(m_address, m_who, how));
}
