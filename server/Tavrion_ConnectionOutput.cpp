#include "Tavrion_ConnectionOutput.h"

#include "Tavrion_UnsentBytes.h"

#include <QTcpSocket>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

TTavrionConnectionOutput::TTavrionConnectionOutput(QTcpSocket *socket, qint64 maxUnread,
                                                   std::shared_ptr<TTavrionUnsentBytes> unsent,
                                                   std::function<void()> wake)
    : m_socket(socket)
    , m_maxUnread(maxUnread)
    , m_unsent(std::move(unsent))
    , m_wake(std::move(wake))
    , m_descriptor(::fcntl(int(socket->socketDescriptor()), F_DUPFD_CLOEXEC, 0))
{
}

TTavrionConnectionOutput::~TTavrionConnectionOutput()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_unsent->add(-m_counted);
}

void TTavrionConnectionOutput::recount()
{
    const qint64 held = m_inSocket + m_waiting.size();
    m_unsent->add(held - std::exchange(m_counted, held));
    m_taken.notify_all();
}

void TTavrionConnectionOutput::wakeNetworkThread(std::unique_lock<std::mutex> &lock)
{
    if (std::exchange(m_wakeAsked, true))
        return;
    lock.unlock();
    m_wake();
}

void TTavrionConnectionOutput::send(const QByteArray &frame)
{
    if (queue(frame))
        m_wake();
}

void TTavrionConnectionOutput::sendAside(const QByteArray &frame)
{
    queue(frame);
}

bool TTavrionConnectionOutput::queue(const QByteArray &frame)
{
    std::lock_guard lock(m_mutex);
    if (m_descriptor < 0 || m_stalled)
        return false;
    const qsizetype sent = m_waiting.isEmpty() && m_inSocket == 0 ? sendNow(frame) : 0;
    if (sent == frame.size())
        return false;
    if (m_inSocket + m_waiting.size() + frame.size() - sent > m_maxUnread)
        m_stalled = true;
    else
        m_waiting.append(QByteArrayView(frame).sliced(sent));
    recount();
    return !std::exchange(m_wakeAsked, true);
}

bool TTavrionConnectionOutput::awaitRoom(qint64 window, qint64 stallMs)
{
    std::unique_lock lock(m_mutex);
    qint64 held = m_inSocket + m_waiting.size();
    while (m_descriptor >= 0 && !m_stalled && held >= window) {
        if (m_taken.wait_for(lock, std::chrono::milliseconds(stallMs)) == std::cv_status::timeout
            && m_inSocket + m_waiting.size() >= held) {
            m_stalled = true;
            wakeNetworkThread(lock);
            return false;
        }
        held = std::min(held, m_inSocket + m_waiting.size()); // a wait counts from the last byte taken
    }
    return m_descriptor >= 0 && !m_stalled;
}

// As much as the system takes without waiting. A broken connection takes
// the whole frame: the network thread sees it end and ends the connection.
qsizetype TTavrionConnectionOutput::sendNow(const QByteArray &frame)
{
    qsizetype sent = 0;
    while (sent < frame.size()) {
        const ssize_t n = ::send(m_descriptor, frame.constData() + sent, size_t(frame.size() - sent),
                                 MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n > 0)
            sent += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return sent;
        else
            return frame.size();
    }
    return sent;
}

bool TTavrionConnectionOutput::drain()
{
    QByteArray taken;
    {
        std::lock_guard lock(m_mutex);
        m_wakeAsked = false;
        if (m_stalled)
            return false;
        if (m_descriptor < 0 || m_waiting.isEmpty())
            return true;
        taken.swap(m_waiting);
        m_inSocket += taken.size(); // nothing goes past these bytes until the socket has them
    }
    m_socket->write(taken);
    m_socket->flush();
    written();
    return true;
}

void TTavrionConnectionOutput::written()
{
    std::lock_guard lock(m_mutex);
    m_inSocket = m_socket->bytesToWrite();
    recount();
}

void TTavrionConnectionOutput::close(bool flush)
{
    QByteArray taken;
    {
        std::lock_guard lock(m_mutex);
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = -1;
        if (flush && !m_stalled)
            taken.swap(m_waiting);
        m_inSocket += taken.size();
        m_waiting = QByteArray(); // what is not flushed goes now, not when the connection does
        recount();
    }
    if (!taken.isEmpty())
        m_socket->write(taken);
}
