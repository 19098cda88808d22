#pragma once

#include <QByteArray>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class QTcpSocket;
class TTavrionUnsentBytes;

// What one connection sends, from the network thread and from its workers.
// A frame goes into the socket at once from the thread that made it while
// nothing waits before it: a reply then costs no hand-over to the network
// thread. Otherwise it waits, in order, for the network thread to pass it to
// the socket, which writes it as the client reads. Frames never interleave.
// What waits counts in the server's budget of unsent bytes until it is sent
// or dropped.
class TTavrionConnectionOutput
{
public:
    // `wake` asks the network thread to call drain(); it is called from any
    // thread, at most once until that drain.
    TTavrionConnectionOutput(QTcpSocket *socket, qint64 maxUnread, std::shared_ptr<TTavrionUnsentBytes> unsent,
                             std::function<void()> wake);
    ~TTavrionConnectionOutput();
    TTavrionConnectionOutput(const TTavrionConnectionOutput &) = delete;
    TTavrionConnectionOutput &operator=(const TTavrionConnectionOutput &) = delete;

    // Any thread. A frame that would take the client's unread output past
    // the limit is dropped and the client counts as stalled.
    void send(const QByteArray &frame);
    // A worker: waits until less than `window` bytes wait for the client, so
    // that a reply in parts holds no more. A client that takes nothing for
    // `stallMs` counts as stalled. False when the output is closed or stalled.
    bool awaitRoom(qint64 window, qint64 stallMs);
    // Any thread, also one that may outlive the connection (it holds the
    // output): as send(), but what the socket does not take at once waits
    // for a drain() that the caller asks of the network thread itself.
    void sendAside(const QByteArray &frame);
    // The network thread: hands what waits to the socket. False when the
    // client has stalled: it must be dropped.
    bool drain();
    // The network thread, when the socket has written some of what it holds.
    void written();
    // The network thread: nothing more goes out; what waits goes to the
    // socket first when `flush`.
    void close(bool flush);

private:
    // True when what waits needs a drain() no one has asked for yet.
    bool queue(const QByteArray &frame);
    qsizetype sendNow(const QByteArray &frame);
    // With the mutex held, after what waits has changed.
    void recount();
    // With the mutex held: the network thread is asked to drain, once.
    void wakeNetworkThread(std::unique_lock<std::mutex> &lock);

    QTcpSocket *m_socket;
    const qint64 m_maxUnread;
    // Shared: an output a pending reply still holds may outlive its server.
    const std::shared_ptr<TTavrionUnsentBytes> m_unsent;
    qint64 m_counted = 0; // of m_waiting and m_inSocket, in m_unsent
    std::function<void()> m_wake;
    std::mutex m_mutex;
    std::condition_variable m_taken; // the client took some of what waits, or the output closed
    // A descriptor of the socket's own, closed only here: the socket may
    // close its descriptor (the client left) while a worker still sends, and
    // the number could meanwhile name another file.
    int m_descriptor;
    // Frames that wait for the network thread, and what the socket itself holds.
    QByteArray m_waiting;
    qint64 m_inSocket = 0;
    bool m_wakeAsked = false;
    bool m_stalled = false;
};
