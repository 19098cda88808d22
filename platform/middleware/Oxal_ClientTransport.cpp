#include "Oxal_ClientTransport.h"

#include "Oxal_Frame.h"

#include <QCborMap>
#include <QHash>
#include <QMutex>
#include <QTcpSocket>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <mutex>

#include <poll.h>
#include <sys/socket.h>

namespace {

// How long a one-way request or a message may take to go into the socket.
constexpr int SendTimeoutMs = 30000;

TOxalReply transportFailure(qint64 id, const QString &reason)
{
    TOxalReply reply = TOxalReply::failure(id, reason);
    reply.transportFailure = true;
    return reply;
}

} // namespace

// Everything that touches the socket runs on `thread`; the public side talks
// to it through queued calls and the table of pending replies.
class TOxalClientTransport::Worker : public QObject
{
public:
    Worker()
    {
        thread.setObjectName(QStringLiteral("OxalTransport"));
        moveToThread(&thread);
        thread.start();
    }

    ~Worker() override
    {
        runBlocking([this] { closeSocket(); });
        thread.quit();
        thread.wait();
    }

    template<typename F> void runBlocking(F &&f)
    {
        QMetaObject::invokeMethod(this, std::forward<F>(f), Qt::BlockingQueuedConnection);
    }

    ConnectResult open(const QString &host, quint16 port, int timeoutMs)
    {
        closeSocket();
        socket = new QTcpSocket(this);
        socket->connectToHost(host, port);
        if (!socket->waitForConnected(timeoutMs)) {
            ConnectResult result{classify(socket->error()), socket->errorString()};
            closeSocket();
            return result;
        }
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); // requests are small: no Nagle delay
        {
            std::lock_guard lock(writeMutex);
            descriptor = int(socket->socketDescriptor());
        }
        reader = TOxalFrameReader();
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this] { readFrames(); });
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this] { lose(QStringLiteral("connection lost")); });
        connected = true;
        return {};
    }

    void closeSocket()
    {
        connected = false;
        if (!socket)
            return;
        {
            std::lock_guard lock(writeMutex); // no caller is writing into the socket as it closes
            descriptor = -1;
        }
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
        socket = nullptr;
        failPending(QStringLiteral("disconnected"));
    }

    // Sends `frame` from the calling thread straight into the socket, which
    // the receiving thread only reads: handing it over to that thread would
    // cost a thread switch on every request. False when the connection is
    // gone or the frame could not all go within `timeoutMs`; the connection
    // is then beyond use, and is closed.
    bool send(const QByteArray &frame, int timeoutMs)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        std::lock_guard lock(writeMutex);
        qsizetype sent = 0;
        while (descriptor >= 0 && sent < frame.size()) {
            const ssize_t n = ::send(descriptor, frame.constData() + sent, size_t(frame.size() - sent), MSG_NOSIGNAL);
            if (n > 0) {
                sent += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && left.count() > 0) {
                pollfd writable{descriptor, POLLOUT, 0};
                ::poll(&writable, 1, int(left.count()));
                continue;
            }
            break;
        }
        if (sent == frame.size())
            return true;
        if (descriptor >= 0)
            QMetaObject::invokeMethod(this, [this] { lose(QStringLiteral("the request could not be sent")); });
        return false;
    }

    std::shared_ptr<std::promise<TOxalReply>> expect(qint64 id, ReplyValue form)
    {
        auto promise = std::make_shared<std::promise<TOxalReply>>();
        QMutexLocker lock(&pendingMutex);
        pending.insert(id, {promise, form});
        return promise;
    }

    void forget(qint64 id)
    {
        QMutexLocker lock(&pendingMutex);
        pending.remove(id);
    }

    void failPending(const QString &reason)
    {
        QHash<qint64, Pending> failed;
        {
            QMutexLocker lock(&pendingMutex);
            failed.swap(pending);
        }
        for (auto it = failed.begin(); it != failed.end(); ++it)
            it.value().promise->set_value(transportFailure(it.key(), reason));
    }

    static ConnectError classify(QAbstractSocket::SocketError error)
    {
        switch (error) {
        case QAbstractSocket::ConnectionRefusedError: return ConnectError::Refused;
        case QAbstractSocket::HostNotFoundError: return ConnectError::HostNotFound;
        case QAbstractSocket::SocketTimeoutError: return ConnectError::TimedOut;
        default: return ConnectError::Other;
        }
    }

    void readFrames()
    {
        reader.append(socket->readAll());
        for (;;) {
            QByteArray body;
            quint8 flags = 0;
            QString error;
            TOxalFrameReader::Result result = reader.nextBody(body, flags, &error);
            if (result == TOxalFrameReader::Frame)
                result = Oxal_UnpackFrameBody(flags, body, reader.maxFrameSize(), &error);
            if (result == TOxalFrameReader::NeedMore)
                return;
            QCborMap payload;
            if (result == TOxalFrameReader::Frame && !deliverEncoded(body))
                result = Oxal_ParseFramePayload(body, payload, &error);
            if (result == TOxalFrameReader::Error) {
                lose(QStringLiteral("bad frame from the server: %1").arg(error));
                return;
            }
            if (!payload.isEmpty())
                dispatch(payload);
            if (!socket)
                return;
        }
    }

    // A reply whose caller reads its value from the bytes goes to it without
    // a tree of its value built first; false leaves the frame to dispatch.
    bool deliverEncoded(const QByteArray &body)
    {
        if (!awaitsEncoded())
            return false;
        TOxalReply reply;
        if (!TOxalReply::fromEncoded(body, reply))
            return false;
        std::shared_ptr<std::promise<TOxalReply>> promise;
        {
            QMutexLocker lock(&pendingMutex);
            const auto it = pending.constFind(reply.id);
            if (it == pending.cend() || it->form != ReplyValue::Encoded)
                return false;
            promise = it->promise;
            pending.erase(it);
        }
        promise->set_value(std::move(reply));
        return true;
    }

    bool awaitsEncoded()
    {
        QMutexLocker lock(&pendingMutex);
        return std::any_of(pending.cbegin(), pending.cend(),
                           [](const Pending &p) { return p.form == ReplyValue::Encoded; });
    }

    void dispatch(const QCborMap &payload)
    {
        if (Oxal_PayloadKind(payload) == TOxalPayloadKind::Message) {
            TOxalMessage message;
            if (TOxalMessage::fromCbor(payload, message) && messageHandler)
                messageHandler(message);
            return;
        }
        TOxalReply reply;
        if (!TOxalReply::fromCbor(payload, reply))
            return;
        std::shared_ptr<std::promise<TOxalReply>> promise;
        {
            QMutexLocker lock(&pendingMutex);
            promise = pending.take(reply.id).promise;
        }
        if (promise)
            promise->set_value(std::move(reply));
    }

    void lose(const QString &reason)
    {
        const bool wasConnected = connected;
        failPending(reason);
        closeSocket();
        if (wasConnected && lostHandler)
            lostHandler(reason);
    }

    QThread thread;
    QTcpSocket *socket = nullptr;
    // The socket's descriptor for the senders, -1 when closed.
    std::mutex writeMutex;
    int descriptor = -1;
    TOxalFrameReader reader;
    std::atomic<bool> connected{false};
    std::atomic<bool> compress{false};
    std::atomic<qint64> nextId{0};
    QMutex pendingMutex;
    struct Pending
    {
        std::shared_ptr<std::promise<TOxalReply>> promise;
        ReplyValue form = ReplyValue::Decoded;
    };
    QHash<qint64, Pending> pending;
    QMutex sessionMutex;
    QString session;
    MessageHandler messageHandler;
    LostHandler lostHandler;
};

TOxalClientTransport::TOxalClientTransport()
    : m_worker(std::make_unique<Worker>())
{
}

TOxalClientTransport::~TOxalClientTransport() = default;

void TOxalClientTransport::setMessageHandler(MessageHandler handler)
{
    m_worker->runBlocking([this, &handler] { m_worker->messageHandler = std::move(handler); });
}

void TOxalClientTransport::setConnectionLostHandler(LostHandler handler)
{
    m_worker->runBlocking([this, &handler] { m_worker->lostHandler = std::move(handler); });
}

void TOxalClientTransport::setCompression(bool on)
{
    m_worker->compress = on;
}

bool TOxalClientTransport::compression() const
{
    return m_worker->compress;
}

TOxalClientTransport::ConnectResult TOxalClientTransport::connectToServer(const QString &host, quint16 port, int timeoutMs)
{
    ConnectResult result;
    m_worker->runBlocking([&] { result = m_worker->open(host, port, timeoutMs); });
    return result;
}

void TOxalClientTransport::disconnectFromServer()
{
    m_worker->runBlocking([this] { m_worker->closeSocket(); });
    setSession(QString());
}

bool TOxalClientTransport::isConnected() const
{
    return m_worker->connected;
}

void TOxalClientTransport::setSession(const QString &session)
{
    QMutexLocker lock(&m_worker->sessionMutex);
    m_worker->session = session;
}

QString TOxalClientTransport::session() const
{
    QMutexLocker lock(&m_worker->sessionMutex);
    return m_worker->session;
}

namespace {

// Waits in slices so that the caller can keep its windows painted; the
// time-out counts from the start of the wait, whatever the slices do.
bool waitForReply(std::future<TOxalReply> &reply, int timeoutMs, const std::function<void()> &whileWaiting)
{
    if (!whileWaiting)
        return reply.wait_for(std::chrono::milliseconds(timeoutMs)) == std::future_status::ready;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    const auto slice = std::chrono::milliseconds(TOxalClientTransport::WaitSliceMs);
    while (reply.wait_for(std::min<std::chrono::steady_clock::duration>(slice, deadline - std::chrono::steady_clock::now()))
           != std::future_status::ready) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        whileWaiting();
    }
    return true;
}

} // namespace

TOxalReply TOxalClientTransport::call(TOxalRequest request, int timeoutMs, const std::function<void()> &whileWaiting,
                                      ReplyValue form)
{
    request.id = ++m_worker->nextId;
    request.session = session();
    if (!isConnected())
        return transportFailure(request.id, QStringLiteral("not connected"));
    std::future<TOxalReply> reply = m_worker->expect(request.id, form)->get_future();
    if (!m_worker->send(Oxal_EncodeRequestFrame(request, compression()), timeoutMs)) {
        m_worker->forget(request.id);
        return transportFailure(request.id, QStringLiteral("the request could not be sent"));
    }
    if (!waitForReply(reply, timeoutMs, whileWaiting)) {
        m_worker->forget(request.id);
        return transportFailure(request.id, QStringLiteral("time-out waiting for the server"));
    }
    return reply.get();
}

TOxalReply TOxalClientTransport::send(TOxalRequest request)
{
    request.id = ++m_worker->nextId;
    request.session = session();
    if (!isConnected())
        return transportFailure(request.id, QStringLiteral("not connected"));
    if (!m_worker->send(Oxal_EncodeRequestFrame(request, compression()), SendTimeoutMs))
        return transportFailure(request.id, QStringLiteral("the request could not be sent"));
    return TOxalReply::success(request.id, QCborValue());
}

bool TOxalClientTransport::publish(const TOxalMessage &message)
{
    return isConnected() && m_worker->send(Oxal_EncodeFrame(message.toCbor(), compression()), SendTimeoutMs);
}
