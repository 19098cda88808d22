#include "Oxal_ClientTransport.h"

#include "Oxal_CborWalk.h"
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
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// How long a one-way request or a message may take to go into the socket.
constexpr int SendTimeoutMs = 30000;
// The most one read takes from the socket: a large reply comes in several,
// and the reader role changes hands between them.
constexpr qsizetype ReadChunkSize = 256 * 1024;
// The most that the parts of one reply may join into: far beyond any result
// a window shows, short of what would take the workstation's memory.
constexpr qsizetype MaxJoinedReply = qsizetype(4) * 1024 * 1024 * 1024;

TOxalReply transportFailure(qint64 id, const QString &reason)
{
    TOxalReply reply = TOxalReply::failure(id, reason);
    reply.transportFailure = true;
    return reply;
}

TOxalClientTransport::ConnectError classify(QAbstractSocket::SocketError error)
{
    using ConnectError = TOxalClientTransport::ConnectError;
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return ConnectError::Refused;
    case QAbstractSocket::HostNotFoundError: return ConnectError::HostNotFound;
    case QAbstractSocket::SocketTimeoutError: return ConnectError::TimedOut;
    default: return ConnectError::Other;
    }
}

// Rounded up, so that a wait for `until` never ends just before it.
int millisecondsUntil(Clock::time_point until)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    return int(std::clamp<qint64>(left.count(), 0, INT_MAX));
}

// True when `descriptor` has something to read (or has hung up) before `until`.
bool readableBefore(int descriptor, Clock::time_point until)
{
    pollfd readable{descriptor, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&readable, 1, millisecondsUntil(until));
        if (ready >= 0 || errno != EINTR)
            return ready > 0;
    }
}

} // namespace

// Whoever holds the reader role reads the socket and hands out what arrives:
// a waiting caller, which so takes its own reply without a thread switch, or
// else the receiving thread, so that messages arrive while the client is
// idle. Messages and the loss of the connection go to their handlers on the
// receiving thread, in the order they came, through its queue of jobs.
//
// The receiving thread alone opens and closes the socket; it closes it once
// no reader holds it, so that its number is never reused under a poll. It
// watches the socket only while no caller holds the role: a caller that
// takes it takes the socket out of the thread's wait set, which wakes no one,
// rather than have the thread woken by every reply that is not its to read.
class TOxalClientTransport::Worker
{
public:
    Worker()
        : wakeUps(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
        , waitSet(::epoll_create1(EPOLL_CLOEXEC))
        , chunk(ReadChunkSize, Qt::Uninitialized)
        , thread(QThread::create([this] { receive(); }))
    {
        epoll_event wakeUp{EPOLLIN, {}};
        wakeUp.data.fd = wakeUps;
        ::epoll_ctl(waitSet, EPOLL_CTL_ADD, wakeUps, &wakeUp);
        thread->setObjectName(QStringLiteral("OxalTransport"));
        thread->start(); // a QThread, not a bare one: the QTcpSocket that connects needs its event dispatcher
    }

    ~Worker()
    {
        runOnReceivingThread([this] { close(); });
        {
            Lock lock(mutex);
            stopping = true;
        }
        wake();
        thread->wait();
        ::close(waitSet);
        ::close(wakeUps);
    }

    // Runs `job` on the receiving thread and waits for it to finish.
    void runOnReceivingThread(const std::function<void()> &job)
    {
        if (QThread::currentThread() == thread.get()) {
            job();
            return;
        }
        std::promise<void> done;
        {
            Lock lock(mutex);
            queue(lock, [&] {
                job();
                done.set_value();
            });
        }
        done.get_future().wait();
    }

    // On the receiving thread. The QTcpSocket only makes the connection, for
    // its errors and their texts; the transport reads and writes its own
    // copy of the descriptor.
    ConnectResult open(const QString &host, quint16 port, int timeoutMs)
    {
        close();
        QTcpSocket connection;
        connection.connectToHost(host, port);
        if (!connection.waitForConnected(timeoutMs))
            return {classify(connection.error()), connection.errorString()};
        connection.setSocketOption(QAbstractSocket::LowDelayOption, 1); // requests are small: no Nagle delay
        const int own = ::fcntl(int(connection.socketDescriptor()), F_DUPFD_CLOEXEC, 0);
        if (own < 0)
            return {ConnectError::Other, QString::fromLocal8Bit(std::strerror(errno))};
        ::fcntl(own, F_SETFL, ::fcntl(own, F_GETFL) | O_NONBLOCK);
        Lock lock(mutex);
        socket = own;
        reader = TOxalFrameReader();
        {
            std::lock_guard write(writeMutex);
            descriptor = own;
            ++generation;
        }
        connected = true;
        watchSocket(lock);
        return {};
    }

    // A wanted disconnect, on the receiving thread: pending calls fail, the
    // connection-lost handler is not called.
    void close()
    {
        Lock lock(mutex);
        end(lock, QStringLiteral("disconnected"), false);
        closeEnded(lock);
    }

    // Sends `frame` from the calling thread straight into the socket:
    // handing it over to another thread would cost a thread switch on every
    // request. False when the connection is gone or the frame could not all
    // go within `timeoutMs`; the connection is then beyond use, and ends.
    bool send(const QByteArray &frame, int timeoutMs)
    {
        bool broken = false;
        quint64 brokenConnection = 0;
        {
            std::lock_guard lock(writeMutex);
            if (sendAll(frame, Clock::now() + std::chrono::milliseconds(timeoutMs)))
                return true;
            broken = descriptor >= 0;
            brokenConnection = generation;
        }
        if (broken)
            loseIfCurrent(brokenConnection, QStringLiteral("the request could not be sent"));
        return false;
    }

    // False when not connected: no reply could ever come.
    bool expect(qint64 id, ReplyValue form, bool inPieces)
    {
        Lock lock(mutex);
        if (!connected)
            return false;
        Pending expected;
        expected.form = inPieces ? ReplyValue::Encoded : form;
        expected.inPieces = inPieces;
        pending.insert(id, expected);
        return true;
    }

    void forget(qint64 id)
    {
        Lock lock(mutex);
        pending.remove(id);
    }

    // Waits in slices so that the caller can keep its windows painted; the
    // time-out counts from the start of the wait, whatever the slices do.
    // Nothing when the time-out passed.
    // A value that comes in parts goes to `readPiece` as they arrive.
    std::optional<TOxalReply> awaitReply(qint64 id, int timeoutMs, const std::function<void()> &whileWaiting,
                                         const PieceReader &readPiece)
    {
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        Clock::time_point sliceEnd = nextSliceEnd(deadline, whileWaiting);
        Lock lock(mutex);
        for (;;) {
            if (readPiece && !handArrived(lock, id, readPiece)) {
                pending.remove(id); // the parts still to come are dropped
                passRoleOn(lock);
                return TOxalReply::failure(id, QStringLiteral("the reply was refused as it came"));
            }
            if (isAnswered(id))
                return takeReply(lock, id);
            const Clock::time_point now = Clock::now();
            if (now >= deadline) {
                pending.remove(id);
                passRoleOn(lock);
                return std::nullopt;
            }
            if (now >= sliceEnd) {
                // whileWaiting may run the event loop for long, and even make
                // a call of its own: the role is not held meanwhile
                passRoleOn(lock);
                lock.unlock();
                whileWaiting();
                lock.lock();
                sliceEnd = nextSliceEnd(deadline, whileWaiting);
            } else if (!roleTaken && connected) {
                readAsLeader(lock, id, sliceEnd);
            } else {
                ++roleWaiters;
                changed.wait_until(lock, sliceEnd);
                --roleWaiters;
            }
        }
    }

    std::atomic<bool> connected{false};
    std::atomic<bool> compress{false};
    std::atomic<qint64> nextId{0};
    QMutex sessionMutex;
    QString session;
    // Used on the receiving thread only.
    MessageHandler messageHandler;
    LostHandler lostHandler;

    bool onReceivingThread() const { return QThread::currentThread() == thread.get(); }

private:
    using Lock = std::unique_lock<std::mutex>;
    struct Pending
    {
        ReplyValue form = ReplyValue::Decoded;
        bool answered = false;
        TOxalReply reply;
        QByteArray parts;           // of a value that comes in parts, so far
        qsizetype joinedBytes = 0;  // of its parts
        bool inPieces = false;      // its parts go to the caller as they come,
        QList<QByteArray> arrived;  // these not yet taken
    };

    // The receiving thread: it runs the queued jobs, closes an ended
    // connection and reads the socket while no caller holds the reader role.
    void receive()
    {
        Lock lock(mutex);
        for (;;) {
            runJobs(lock);
            if (stopping)
                return;
            closeEnded(lock);
            lock.unlock();
            const bool socketReady = waitForWork();
            lock.lock();
            if (socketReady && connected && !roleTaken)
                readAsReceiver(lock);
        }
    }

    void runJobs(Lock &lock)
    {
        while (!jobs.empty()) {
            const std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    void queue(Lock &, std::function<void()> job)
    {
        jobs.push_back(std::move(job));
        wake();
    }

    void wake()
    {
        const quint64 one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wakeUps, &one, sizeof one);
    }

    // Sleeps until a wake-up or, while it is watched, until the socket has
    // something to read; true for the latter.
    bool waitForWork()
    {
        epoll_event events[2];
        int ready = 0;
        do
            ready = ::epoll_wait(waitSet, events, 2, -1);
        while (ready < 0 && errno == EINTR);
        bool socketReady = false;
        for (int i = 0; i < ready; ++i) {
            if (events[i].data.fd != wakeUps) {
                socketReady = true;
                continue;
            }
            quint64 count = 0;
            [[maybe_unused]] const ssize_t read = ::read(wakeUps, &count, sizeof count);
        }
        return socketReady;
    }

    void watchSocket(Lock &)
    {
        if (socketWatched || !connected)
            return;
        epoll_event readable{EPOLLIN, {}};
        readable.data.fd = socket;
        socketWatched = ::epoll_ctl(waitSet, EPOLL_CTL_ADD, socket, &readable) == 0;
    }

    // Out of the set rather than watched for nothing: a socket that hung up
    // would be reported again and again.
    void unwatchSocket(Lock &)
    {
        if (!socketWatched)
            return;
        ::epoll_ctl(waitSet, EPOLL_CTL_DEL, socket, nullptr);
        socketWatched = false;
    }

    // The role is free: to a caller that waits for it, else back to the
    // receiving thread.
    void passRoleOn(Lock &lock)
    {
        if (roleTaken)
            return;
        if (roleWaiters > 0)
            changed.notify_all();
        else
            watchSocket(lock);
    }

    void readAsReceiver(Lock &lock)
    {
        roleTaken = true;
        lock.unlock();
        readAvailable();
        lock.lock();
        roleTaken = false;
        passRoleOn(lock);
    }

    // Holds the role until `id` is answered, `until` passes or the
    // connection ends.
    void readAsLeader(Lock &lock, qint64 id, Clock::time_point until)
    {
        roleTaken = true;
        unwatchSocket(lock);
        lock.unlock();
        while (readableBefore(socket, until) && readAvailable() && !callerHasWork(id)) {
        }
        lock.lock();
        roleTaken = false;
        passRoleOn(lock);
    }

    // Whether the caller of `id` has something to do: its reply came, or a
    // part of it for its reader.
    bool callerHasWork(qint64 id)
    {
        Lock lock(mutex);
        const auto it = pending.constFind(id);
        return it != pending.cend() && (it->answered || !it->arrived.isEmpty());
    }

    // The parts that arrived, each to `readPiece` in turn, with the mutex
    // released meanwhile, so that the socket is read while the caller reads
    // them; false when the reader refused one.
    bool handArrived(Lock &lock, qint64 id, const PieceReader &readPiece)
    {
        for (;;) {
            const auto it = pending.find(id);
            if (it == pending.end() || it->arrived.isEmpty())
                return true;
            const QList<QByteArray> pieces = std::exchange(it->arrived, {});
            passRoleOn(lock);
            lock.unlock();
            const bool read = std::all_of(pieces.cbegin(), pieces.cend(), readPiece);
            lock.lock();
            if (!read)
                return false;
        }
    }

    // Under the mutex.
    bool isAnswered(qint64 id) const
    {
        const auto it = pending.constFind(id);
        return it != pending.cend() && it->answered;
    }

    TOxalReply takeReply(Lock &lock, qint64 id)
    {
        TOxalReply reply = pending.take(id).reply;
        passRoleOn(lock);
        return reply;
    }

    static Clock::time_point nextSliceEnd(Clock::time_point deadline, const std::function<void()> &whileWaiting)
    {
        if (!whileWaiting)
            return deadline;
        return std::min(Clock::now() + std::chrono::milliseconds(WaitSliceMs), deadline);
    }

    // One read from the socket and the frames it completes, by the holder of
    // the role; false when the connection ended.
    bool readAvailable()
    {
        ssize_t received = 0;
        do
            received = ::recv(socket, chunk.data(), size_t(chunk.size()), 0);
        while (received < 0 && errno == EINTR);
        if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        if (received <= 0) {
            lose(QStringLiteral("connection lost"));
            return false;
        }
        reader.append(QByteArrayView(chunk.constData(), received));
        return takeFrames();
    }

    bool takeFrames()
    {
        for (;;) {
            QByteArray body;
            quint8 flags = 0;
            QString error;
            TOxalFrameReader::Result result = reader.nextBody(body, flags, &error);
            if (result == TOxalFrameReader::Frame)
                result = Oxal_UnpackFrameBody(flags, body, reader.maxFrameSize(), &error);
            if (result == TOxalFrameReader::NeedMore)
                return true;
            QCborMap payload;
            if (result == TOxalFrameReader::Frame && !deliverEncoded(body))
                result = Oxal_ParseFramePayload(body, payload, &error);
            if (result == TOxalFrameReader::Error) {
                lose(QStringLiteral("bad frame from the server: %1").arg(error));
                return false;
            }
            if (!payload.isEmpty())
                dispatch(payload);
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
        Lock lock(mutex);
        const auto it = pending.find(reply.id);
        if (it == pending.end() || (it->form != ReplyValue::Encoded && it->parts.isEmpty()))
            return false;
        receive(*it, std::move(reply));
        return true;
    }

    bool awaitsEncoded()
    {
        Lock lock(mutex);
        return std::any_of(pending.cbegin(), pending.cend(), [](const Pending &p) {
            return (p.form == ReplyValue::Encoded || !p.parts.isEmpty()) && !p.answered;
        });
    }

    void dispatch(const QCborMap &payload)
    {
        if (Oxal_PayloadKind(payload) == TOxalPayloadKind::Message) {
            TOxalMessage message;
            if (!TOxalMessage::fromCbor(payload, message))
                return;
            Lock lock(mutex);
            queue(lock, [this, message] {
                // A copy: the handler may replace itself, or end the transport.
                const MessageHandler handler = messageHandler;
                if (handler)
                    handler(message);
            });
            return;
        }
        TOxalReply reply;
        if (!TOxalReply::fromCbor(payload, reply))
            return;
        Lock lock(mutex);
        const auto it = pending.find(reply.id);
        if (it != pending.end())
            receive(*it, std::move(reply));
    }

    // A part joins those before it and the last one makes the reply, its
    // value as the joined bytes; any other reply ends the parts.
    void receive(Pending &entry, TOxalReply reply)
    {
        if (!reply.isPart || entry.answered)
            return answer(entry, std::move(reply));
        entry.joinedBytes += reply.encodedValue.size();
        if (entry.joinedBytes > MaxJoinedReply)
            return answer(entry, TOxalReply::failure(reply.id, QStringLiteral("the server's reply is larger than %1 bytes")
                                                                   .arg(MaxJoinedReply)));
        if (entry.inPieces) {
            entry.arrived.append(std::exchange(reply.encodedValue, QByteArray()));
            changed.notify_all();
        } else {
            entry.parts.append(reply.encodedValue);
        }
        if (!reply.lastPart)
            return;
        if (!entry.inPieces)
            reply.encodedValue = std::exchange(entry.parts, QByteArray());
        reply.isPart = reply.lastPart = false;
        answer(entry, std::move(reply));
    }

    void answer(Pending &entry, TOxalReply reply)
    {
        if (entry.answered)
            return;
        entry.parts = QByteArray();
        if (reply.isError())
            entry.arrived.clear();
        entry.reply = std::move(reply);
        entry.answered = true;
        changed.notify_all();
    }

    void lose(const QString &reason)
    {
        Lock lock(mutex);
        end(lock, reason, true);
    }

    // A sender found connection `which` broken; meanwhile the connection may
    // have ended and a new one opened, which must not end for it.
    void loseIfCurrent(quint64 which, const QString &reason)
    {
        Lock lock(mutex);
        {
            std::lock_guard write(writeMutex);
            if (which != generation)
                return;
        }
        end(lock, reason, true);
    }

    // Once per connection: every pending call fails with `reason`, and a
    // reader or sender that waits on the socket wakes to find it shut.
    void end(Lock &lock, const QString &reason, bool reportLoss)
    {
        if (!connected)
            return;
        connected = false;
        unwatchSocket(lock);
        ::shutdown(socket, SHUT_RDWR);
        {
            std::lock_guard write(writeMutex);
            descriptor = -1;
        }
        for (auto it = pending.begin(); it != pending.end(); ++it)
            answer(it.value(), transportFailure(it.key(), reason));
        if (reportLoss) {
            queue(lock, [this, reason] {
                const LostHandler handler = lostHandler;
                if (handler)
                    handler(reason);
            });
        }
        wake(); // for the receiving thread to close the socket
    }

    // On the receiving thread: an ended connection's socket goes once its
    // reader, woken by the shutdown, has let the role go.
    void closeEnded(Lock &lock)
    {
        if (connected || socket < 0)
            return;
        ++roleWaiters;
        changed.wait(lock, [this] { return !roleTaken; });
        --roleWaiters;
        ::close(socket);
        socket = -1;
    }

    // Under writeMutex.
    bool sendAll(const QByteArray &frame, Clock::time_point deadline)
    {
        qsizetype sent = 0;
        while (descriptor >= 0 && sent < frame.size()) {
            const ssize_t n = ::send(descriptor, frame.constData() + sent, size_t(frame.size() - sent), MSG_NOSIGNAL);
            if (n > 0) {
                sent += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && left.count() > 0) {
                pollfd writable{descriptor, POLLOUT, 0};
                ::poll(&writable, 1, int(left.count()));
                continue;
            }
            break;
        }
        return sent == frame.size();
    }

    const int wakeUps;
    // What the receiving thread sleeps on: wakeUps and, while watched, the socket.
    const int waitSet;
    // What a read takes the bytes into, by the holder of the reader role.
    QByteArray chunk;
    std::unique_ptr<QThread> thread;

    // The state of the reading side.
    std::mutex mutex;
    // A reply answered, or the reader role let go.
    std::condition_variable changed;
    int socket = -1;
    bool roleTaken = false;
    int roleWaiters = 0;
    bool socketWatched = false;
    bool stopping = false;
    QHash<qint64, Pending> pending;
    std::deque<std::function<void()>> jobs;
    // Used by the holder of the reader role only.
    TOxalFrameReader reader;

    // The socket's descriptor for the senders, -1 when the connection ended,
    // and which connection it is.
    std::mutex writeMutex;
    int descriptor = -1;
    quint64 generation = 0;
};

// A value joined from parts, decoded for a caller that wants it so: here, on
// the caller's thread, not while the transport reads for everyone.
TOxalReply TOxalClientTransport::decodedJoin(TOxalReply reply)
{
    QCborParserError error;
    if (Oxal_CborNestingWithin(reply.encodedValue, OxalMaxCborNesting))
        reply.value = QCborValue::fromCbor(reply.encodedValue, &error);
    else
        error.error.c = QCborError::NestingTooDeep;
    if (error.error != QCborError::NoError)
        return transportFailure(reply.id, QStringLiteral("bad reply from the server: %1").arg(error.errorString()));
    reply.encodedValue.clear();
    return reply;
}

// A reply that came whole, for a caller that reads its value in pieces.
TOxalReply TOxalClientTransport::handWhole(TOxalReply reply, const PieceReader &readPiece)
{
    if (reply.isError())
        return reply;
    if (reply.encodedValue.isEmpty() && !reply.value.isUndefined())
        reply.encodedValue = reply.value.toCbor();
    if (!reply.encodedValue.isEmpty() && !readPiece(reply.encodedValue))
        return TOxalReply::failure(reply.id, QStringLiteral("the reply was refused as it came"));
    reply.encodedValue.clear();
    reply.value = QCborValue();
    return reply;
}

TOxalClientTransport::TOxalClientTransport()
    : m_worker(std::make_unique<Worker>())
{
}

TOxalClientTransport::~TOxalClientTransport()
{
    if (!m_worker->onReceivingThread())
        return;
    // Ended from one of its own handlers, on the receiving thread, which
    // cannot wait for itself: nothing more reaches the owner's handlers, and
    // the rest ends on a thread of its own once the running handler returns.
    m_worker->messageHandler = nullptr;
    m_worker->lostHandler = nullptr;
    std::thread([worker = std::move(m_worker)]() mutable { worker.reset(); }).detach();
}

void TOxalClientTransport::setMessageHandler(MessageHandler handler)
{
    m_worker->runOnReceivingThread([this, &handler] { m_worker->messageHandler = std::move(handler); });
}

void TOxalClientTransport::setConnectionLostHandler(LostHandler handler)
{
    m_worker->runOnReceivingThread([this, &handler] { m_worker->lostHandler = std::move(handler); });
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
    m_worker->runOnReceivingThread([&] { result = m_worker->open(host, port, timeoutMs); });
    return result;
}

void TOxalClientTransport::disconnectFromServer()
{
    m_worker->runOnReceivingThread([this] { m_worker->close(); });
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

TOxalReply TOxalClientTransport::call(TOxalRequest request, int timeoutMs, const std::function<void()> &whileWaiting,
                                      ReplyValue form, const PieceReader &readPiece)
{
    request.id = ++m_worker->nextId;
    request.session = session();
    if (!m_worker->expect(request.id, form, bool(readPiece)))
        return transportFailure(request.id, QStringLiteral("not connected"));
    if (!m_worker->send(Oxal_EncodeRequestFrame(request, compression()), timeoutMs)) {
        m_worker->forget(request.id);
        return transportFailure(request.id, QStringLiteral("the request could not be sent"));
    }
    std::optional<TOxalReply> reply = m_worker->awaitReply(request.id, timeoutMs, whileWaiting, readPiece);
    if (!reply)
        return transportFailure(request.id, QStringLiteral("time-out waiting for the server"));
    if (readPiece)
        return handWhole(std::move(*reply), readPiece);
    if (form == ReplyValue::Decoded && !reply->encodedValue.isEmpty())
        return decodedJoin(std::move(*reply));
    return std::move(*reply);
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
