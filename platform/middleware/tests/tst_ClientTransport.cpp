/*
 * Tests the client transport over a loopback connection on which the test itself plays the server.
 * The usual path is to connect, accept the peer, start a blocking call on a second thread, read
 * its request from the socket, and write reply frames that carry the id just seen. The caller is
 * joined before its reply is looked at, since the join is what makes the other thread's result
 * visible. Handlers run on a thread of the transport, so what they record is locked or atomic and
 * is waited for, not expected at once.
 */
#include "Oxal_ClientTransport.h"
#include "Oxal_Frame.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

// The client end against a peer that this test drives by hand, for what a
// correct server never does: stay silent, vanish mid-call, send garbage.
class TestClientTransport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void replyArrivesForItsCall();
    void encodedCallTakesItsValueAsBytes();
    void silentPeerTimesOut();
    void vanishingPeerFailsThePendingCall();
    void garbageFromThePeerDropsTheConnection();
    void wantedDisconnectIsNotALoss();
    void refusedConnection();

    // A waiting caller reads the socket itself; what is not its own goes on.
    void messagesKeepTheirOrderOnTheReceivingThread();
    void idleTransportStillReceivesMessages_data();
    void idleTransportStillReceivesMessages();
    void messageArrivesWhileTheCallerIsBetweenSlices();
    void concurrentCallersEachGetTheirOwnReply_data();
    void concurrentCallersEachGetTheirOwnReply();
    void nestedCallFromWhileWaiting();
    void peerEndingTheConnectionFailsEveryPendingCall_data();
    void peerEndingTheConnectionFailsEveryPendingCall();
    void timeOutWhileReadingLeavesTheConnectionUsable_data();
    void timeOutWhileReadingLeavesTheConnectionUsable();
    void wantedDisconnectEndsACallInProgress();
    void transportEndedFromItsOwnHandler_data();
    void transportEndedFromItsOwnHandler();
    void sendFailingAsTheConnectionIsReplacedSparesTheNewOne();

    // A caller that reads its value in pieces.
    void piecesReachTheCallerAsTheyCome();
    void refusedPieceEndsOnlyItsCall();

private:
    QTcpSocket *acceptPeer();
    TOxalRequest request(const QString &function) const;

    QTcpServer m_listener;
    // The peer of the current connection, deleted by cleanup. A test that accepts a second one
    // first deletes the old one or takes it over, because acceptPeer overwrites the pointer.
    QTcpSocket *m_peer = nullptr;
};

void TestClientTransport::init()
{
    // Port 0 lets the system choose a free port; the tests ask the listener for it.
    QVERIFY(m_listener.listen(QHostAddress::LocalHost, 0));
}

void TestClientTransport::cleanup()
{
    delete m_peer;
    // Cleared so that a test which accepts no peer does not make the next cleanup delete the old
    // one again.
    m_peer = nullptr;
    m_listener.close();
}

QTcpSocket *TestClientTransport::acceptPeer()
{
    // The client can be connected before this runs, since the system completes the handshake while
    // the connection waits in the listener's queue. Null after five seconds without one, which the
    // tests check.
    if (!m_listener.waitForNewConnection(5000))
        return nullptr;
    m_peer = m_listener.nextPendingConnection();
    return m_peer;
}

TOxalRequest TestClientTransport::request(const QString &function) const
{
    // The id and the session are left unset: the transport fills them in, as
    // replyArrivesForItsCall verifies on the peer's side.
    TOxalRequest r;
    r.kind = OxalCallKind::Wait;
    r.service = QStringLiteral("ADVFSERVICE");
    r.function = function;
    return r;
}

namespace {

// Reads the next request the client sent; false when none comes within a
// minute.
bool readRequest(QTcpSocket &peer, TOxalFrameReader &reader, TOxalRequest &out)
{
    // Bounds the whole wait, however many short reads it takes, so that a broken client fails the
    // test instead of hanging it.
    const QDeadlineTimer hangGuard(60000);
    QCborMap payload;
    // The reader is asked before the socket, since an earlier read may have brought this request
    // along. For the same reason one reader must serve all requests of a connection: a new one
    // would lose the bytes already taken in.
    while (reader.next(payload) != TOxalFrameReader::Frame) {
        // A slice of 100 ms without data is no failure while the peer is still connected; the loop
        // simply waits again.
        if (hangGuard.hasExpired() || (!peer.waitForReadyRead(100) && peer.state() != QAbstractSocket::ConnectedState))
            return false;
        reader.append(peer.readAll());
    }
    return TOxalRequest::fromCbor(payload, out);
}

void writeFrame(QTcpSocket &peer, const QCborMap &payload, bool compressed = false)
{
    peer.write(Oxal_EncodeFrame(payload, compressed));
    // The tests run no event loop between their steps, so the bytes are pushed out here instead of
    // waiting in the socket's buffer.
    peer.flush();
}

QCborMap message(const QString &subject)
{
    return TOxalMessage{subject, {1}}.toCbor();
}

// Answers `count` requests with their own arguments, the requests that came
// together in reverse order, so that the replies do not come in the order of
// the calls.
bool echoRequests(QTcpSocket &peer, int count, bool compressed)
{
    TOxalFrameReader reader;
    while (count > 0) {
        // Starts with one empty request, which readRequest fills; those that arrived with it are
        // appended below.
        QList<TOxalRequest> batch(1);
        if (!readRequest(peer, reader, batch.first()))
            return false;
        // Picks up what has come in meanwhile without waiting, so that a batch grows when several
        // callers send at about the same time.
        reader.append(peer.readAll());
        QCborMap payload;
        TOxalRequest next;
        while (reader.next(payload) == TOxalFrameReader::Frame && TOxalRequest::fromCbor(payload, next))
            batch.append(next);
        QByteArray replies;
        // Requests 1, 2 and 3 read together are answered 3, 2, 1, in a single write. A transport
        // that matched replies by order instead of by id would give them to the wrong callers.
        for (auto it = batch.crbegin(); it != batch.crend(); ++it)
            replies += Oxal_EncodeFrame(TOxalReply::success(it->id, it->args).toCbor(), compressed);
        peer.write(replies);
        peer.flush();
        // Counts requests, not rounds of the loop: with 400 expected, a batch of 3 leaves 397.
        count -= int(batch.size());
    }
    return true;
}

// What the handlers of a transport saw, and on which threads.
class TReceived
{
public:
    TOxalClientTransport::MessageHandler messageHandler()
    {
        return [this](const TOxalMessage &message) {
            // Handlers append on the transport's thread while the test polls from its own, so each
            // access to the lists takes the lock.
            QMutexLocker lock(&m_mutex);
            m_subjects.append(message.subject);
            m_threads.append(QThread::currentThread());
        };
    }

    TOxalClientTransport::LostHandler lostHandler()
    {
        return [this](const QString &reason) {
            QMutexLocker lock(&m_mutex);
            m_losses.append(reason);
            m_threads.append(QThread::currentThread());
        };
    }

    QStringList subjects() const
    {
        QMutexLocker lock(&m_mutex);
        // Returns a copy made under the lock, so that a polling comparison works on a list that no
        // longer changes.
        return m_subjects;
    }

    QStringList losses() const
    {
        QMutexLocker lock(&m_mutex);
        return m_losses;
    }

    // True when every handler ran on one thread, none of `others`.
    bool ranOnOneThreadApartFrom(const QList<QThread *> &others) const
    {
        QMutexLocker lock(&m_mutex);
        // An empty list gives false: a test in which no handler ran must not pass as one where
        // they ran on the right thread.
        return !m_threads.isEmpty() && std::all_of(m_threads.cbegin(), m_threads.cend(), [&](QThread *thread) {
            return thread == m_threads.first() && !others.contains(thread);
        });
    }

private:
    // Mutable because the const getters lock it too.
    mutable QMutex m_mutex;
    QStringList m_subjects;
    QStringList m_losses;
    QList<QThread *> m_threads;
};

// A call on a thread of its own, which notes that thread while it lives.
class TCallerThread
{
public:
    explicit TCallerThread(std::function<TOxalReply()> call)
        : m_thread([this, call] {
            // For a std::thread Qt provides a QThread object that stands for it. The tests use the
            // pointer just for comparing and do not call into it.
            m_qthread = QThread::currentThread();
            m_reply = call();
        })
    {
    }

    TOxalReply join()
    {
        // To be called once, before the object goes: a std::thread that is still joinable when
        // destroyed ends the program. After it, reading m_reply and m_qthread is free of races.
        m_thread.join();
        return m_reply;
    }

    QThread *qthread() const { return m_qthread; }

private:
    std::atomic<QThread *> m_qthread{nullptr};
    TOxalReply m_reply;
    // Must stay the last member. Members are built in the order of declaration, and the thread
    // writes to the two above as soon as it starts.
    std::thread m_thread;
};

} // namespace

void TestClientTransport::replyArrivesForItsCall()
{
    TOxalClientTransport transport;
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
    QTcpSocket *peer = acceptPeer();
    QVERIFY(peer);
    // Set before the call, since the request is expected to carry the token from the start.
    transport.setSession(QStringLiteral("token"));

    TOxalReply reply;
    // The call blocks until its reply comes, and this thread has to write that reply, hence the
    // second thread.
    std::thread caller([&] { reply = transport.call(request(QStringLiteral("F")), 5000); });
    TOxalFrameReader reader;
    TOxalRequest seen;
    QVERIFY(readRequest(*peer, reader, seen));
    // The request was built without an id, so a positive one shows that the transport numbered it.
    QVERIFY(seen.id > 0);
    QCOMPARE(seen.session, QStringLiteral("token"));
    // A reply for another id first: it must not answer this call.
    peer->write(Oxal_EncodeFrame(TOxalReply::success(seen.id + 100, 1).toCbor(), false));
    peer->write(Oxal_EncodeFrame(TOxalReply::success(seen.id, QStringLiteral("answer")).toCbor(), false));
    peer->flush();
    caller.join();
    QVERIFY2(!reply.isError(), qPrintable(reply.error));
    QCOMPARE(reply.value.toString(), QStringLiteral("answer"));
}

// Two calls in flight, one wanting its value as bytes: each gets its own form,
// through a compressed frame too, and an error stays an error.
void TestClientTransport::encodedCallTakesItsValueAsBytes()
{
    TOxalClientTransport transport;
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
    QTcpSocket *peer = acceptPeer();
    QVERIFY(peer);

    TOxalReply encoded;
    TOxalReply decoded;
    TOxalReply failed;
    using Form = TOxalClientTransport::ReplyValue;
    std::thread first([&] { encoded = transport.call(request(QStringLiteral("E")), 5000, {}, Form::Encoded); });
    TOxalFrameReader reader;
    TOxalRequest seenEncoded;
    // The first request is read before the second caller starts, so it is certain which id belongs
    // to which form.
    QVERIFY(readRequest(*peer, reader, seenEncoded));
    std::thread second([&] { decoded = transport.call(request(QStringLiteral("D")), 5000); });
    TOxalRequest seenDecoded;
    QVERIFY(readRequest(*peer, reader, seenDecoded));

    const QCborValue value(QCborArray{QCborMap{{QStringLiteral("fields"), QCborArray()}}, 7});
    // Answered in the opposite order of the calls, with one plain and one compressed frame, so
    // that neither order nor packing can decide who gets which form.
    peer->write(Oxal_EncodeFrame(TOxalReply::success(seenDecoded.id, value).toCbor(), false));
    peer->write(Oxal_EncodeFrame(TOxalReply::success(seenEncoded.id, value).toCbor(), true));
    peer->flush();
    first.join();
    second.join();
    QVERIFY2(!encoded.isError(), qPrintable(encoded.error));
    QCOMPARE(encoded.encodedValue, value.toCbor());
    // The two forms exclude each other: the encoded reply leaves value undefined, and the decoded
    // one leaves encodedValue empty.
    QVERIFY(encoded.value.isUndefined());
    QCOMPARE(decoded.value, value);
    QVERIFY(decoded.encodedValue.isEmpty());

    std::thread third([&] { failed = transport.call(request(QStringLiteral("F")), 5000, {}, Form::Encoded); });
    TOxalRequest seenFailing;
    QVERIFY(readRequest(*peer, reader, seenFailing));
    peer->write(Oxal_EncodeFrame(TOxalReply::failure(seenFailing.id, QStringLiteral("άρνηση")).toCbor(), false));
    peer->flush();
    third.join();
    QCOMPARE(failed.error, QStringLiteral("άρνηση"));
    QVERIFY(failed.encodedValue.isEmpty());
}

void TestClientTransport::silentPeerTimesOut()
{
    TOxalClientTransport transport;
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
    QVERIFY(acceptPeer());
    QElapsedTimer timer;
    timer.start();
    // The peer has nothing to do here, so the call can run on the test's own thread.
    const TOxalReply reply = transport.call(request(QStringLiteral("F")), 200);
    QVERIFY(reply.isError());
    QVERIFY(reply.transportFailure);
    QCOMPARE(reply.error, QStringLiteral("time-out waiting for the server"));
    QVERIFY(timer.elapsed() >= 190); // not before its time; a busy machine only makes it later
    // A time-out ends the call and not the connection, though both count as a transport failure.
    QVERIFY(transport.isConnected());
}

void TestClientTransport::vanishingPeerFailsThePendingCall()
{
    TOxalClientTransport transport;
    std::atomic<int> losses{0};
    transport.setConnectionLostHandler([&](const QString &) { ++losses; });
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
    QTcpSocket *peer = acceptPeer();
    QVERIFY(peer);
    TOxalReply reply;
    // The long time-out keeps the two ways of failing apart: had the loss gone unnoticed, the
    // caller would sit here for a minute.
    std::thread caller([&] { reply = transport.call(request(QStringLiteral("F")), 60000); });
    TOxalFrameReader reader;
    TOxalRequest seen;
    // Having the request in hand proves that the call is pending when the connection breaks.
    QVERIFY(readRequest(*peer, reader, seen));
    peer->abort();
    caller.join();
    QVERIFY(reply.transportFailure);
    // by the loss, not at the end of the call's time
    QCOMPARE(reply.error, QStringLiteral("connection lost"));
    // Polled, because the handler runs on another thread and may come after the call has returned.
    QTRY_COMPARE(losses.load(), 1);
    QVERIFY(!transport.isConnected());
    // A call on a connection already lost fails as well, in the same way as one caught by the
    // loss.
    QVERIFY(transport.call(request(QStringLiteral("F")), 1000).transportFailure);
}

void TestClientTransport::garbageFromThePeerDropsTheConnection()
{
    TOxalClientTransport transport;
    std::atomic<int> losses{0};
    transport.setConnectionLostHandler([&](const QString &) { ++losses; });
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
    QTcpSocket *peer = acceptPeer();
    QVERIFY(peer);
    // No call is pending, so it is the transport's own reading that has to notice this. The length
    // is given because the text contains zero bytes.
    peer->write("\x00\x00\x00\x02\x07\x07", 6); // a frame with unknown flags
    peer->flush();
    QTRY_COMPARE(losses.load(), 1);
    QVERIFY(!transport.isConnected());
}

void TestClientTransport::wantedDisconnectIsNotALoss()
{
    TOxalClientTransport transport;
    std::atomic<int> losses{0};
    transport.setConnectionLostHandler([&](const QString &) { ++losses; });
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
    QVERIFY(acceptPeer());
    transport.setSession(QStringLiteral("token"));
    transport.disconnectFromServer();
    QVERIFY(!transport.isConnected());
    // The session ends with the connection: a token left behind would go out with the calls of the
    // next one.
    QVERIFY(transport.session().isEmpty());
    // Proving that nothing happens needs a pause: a loss reported late, from the other thread,
    // would still be counted.
    QTest::qWait(100);
    QCOMPARE(losses.load(), 0);
}

void TestClientTransport::refusedConnection()
{
    // Taken before closing, since a closed listener has no port any more. The port was in use a
    // moment ago and now has nobody listening, so the connection is refused and does not time out.
    const quint16 port = m_listener.serverPort();
    m_listener.close();
    TOxalClientTransport transport;
    const TOxalClientTransport::ConnectResult result = transport.connectToServer(QStringLiteral("127.0.0.1"), port, 5000);
    QCOMPARE(result.error, TOxalClientTransport::ConnectError::Refused);
    QVERIFY(!result.text.isEmpty());
    QVERIFY(!transport.isConnected());
}

// Messages that a caller reads while it waits, and those that the receiving
// thread reads while no one waits, reach the handler on the receiving thread
// in the order they came.
void TestClientTransport::messagesKeepTheirOrderOnTheReceivingThread()
{
    TOxalClientTransport transport;
    TReceived received;
    transport.setMessageHandler(received.messageHandler());
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
    QTcpSocket *peer = acceptPeer();
    QVERIFY(peer);
    TOxalFrameReader reader;
    TOxalRequest seen;

    TCallerThread first([&] { return transport.call(request(QStringLiteral("F")), 5000); });
    QVERIFY(readRequest(*peer, reader, seen));
    // Both messages come ahead of the reply, while the caller is still waiting, so it may be the
    // caller that reads them.
    writeFrame(*peer, message(QStringLiteral("M.1")));
    writeFrame(*peer, message(QStringLiteral("M.2")));
    writeFrame(*peer, TOxalReply::success(seen.id, 1).toCbor());
    QVERIFY(!first.join().isError());

    writeFrame(*peer, message(QStringLiteral("M.3")));
    // M.3 has to be through before the next call starts. Otherwise the second caller might read
    // it, and the case of nobody waiting would go untested.
    QTRY_COMPARE(received.subjects().size(), 3);

    // a message and the reply in one read of the caller
    TCallerThread second([&] { return transport.call(request(QStringLiteral("F")), 5000); });
    QVERIFY(readRequest(*peer, reader, seen));
    peer->write(Oxal_EncodeFrame(message(QStringLiteral("M.4")), false)
                + Oxal_EncodeFrame(TOxalReply::success(seen.id, 2).toCbor(), false));
    peer->flush();
    QCOMPARE(second.join().value.toInteger(), 2);
    // The order is checked over all four, across the changes between a reading caller and a
    // reading transport.
    QTRY_COMPARE(received.subjects(),
                 QStringList({QStringLiteral("M.1"), QStringLiteral("M.2"), QStringLiteral("M.3"), QStringLiteral("M.4")}));
    // Neither the callers nor the test may have run a handler, even for messages that a caller
    // took from the socket.
    QVERIFY(received.ranOnOneThreadApartFrom({QThread::currentThread(), first.qthread(), second.qthread()}));
}

void TestClientTransport::idleTransportStillReceivesMessages_data()
{
    QTest::addColumn<bool>("compressed");
    QTest::newRow("plain frame") << false;
    QTest::newRow("compressed frame") << true;
}

void TestClientTransport::idleTransportStillReceivesMessages()
{
    QFETCH(bool, compressed);
    TOxalClientTransport transport;
    TReceived received;
    transport.setMessageHandler(received.messageHandler());
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
    QTcpSocket *peer = acceptPeer();
    QVERIFY(peer);
    writeFrame(*peer, message(QStringLiteral("IDLE.1")), compressed);
    // Waiting for the first message before sending the next makes the transport return to its idle
    // state in between, so it must take up reading more than once.
    QTRY_COMPARE(received.subjects(), QStringList{QStringLiteral("IDLE.1")});
    writeFrame(*peer, message(QStringLiteral("IDLE.2")), compressed);
    QTRY_COMPARE(received.subjects().size(), 2);
    QVERIFY(received.ranOnOneThreadApartFrom({QThread::currentThread()}));
}

// whileWaiting may keep the caller away for long (a dialog's event loop):
// what arrives meanwhile is read and handed on all the same.
void TestClientTransport::messageArrivesWhileTheCallerIsBetweenSlices()
{
    TOxalClientTransport transport;
    TReceived received;
    transport.setMessageHandler(received.messageHandler());
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
    QTcpSocket *peer = acceptPeer();
    QVERIFY(peer);
    std::atomic<bool> betweenSlices{false};
    std::atomic<bool> arrivedBetweenSlices{false};
    TCallerThread caller([&] {
        return transport.call(request(QStringLiteral("F")), 60000, [&] {
            // whileWaiting runs again and again. Once the message has been seen, further runs
            // return at once and let the call go on to its reply.
            if (arrivedBetweenSlices)
                return;
            betweenSlices = true;
            QDeadlineTimer patience(60000);
            // Holds the caller inside the callback until the handler has run. As the caller cannot
            // read meanwhile, the message must have been read by someone else.
            while (received.subjects().isEmpty() && !patience.hasExpired())
                QThread::msleep(5);
            arrivedBetweenSlices = !received.subjects().isEmpty();
            // Cleared last: when the test sees it false, arrivedBetweenSlices has already been
            // set.
            betweenSlices = false;
        });
    });
    TOxalFrameReader reader;
    TOxalRequest seen;
    QVERIFY(readRequest(*peer, reader, seen));
    // The message is sent only after the caller has gone into the callback; sent earlier, the
    // caller might have read it itself.
    QTRY_VERIFY(betweenSlices);
    writeFrame(*peer, message(QStringLiteral("M")));
    QTRY_VERIFY(!betweenSlices);
    // The reply is held back until the callback is over, so the call cannot end before the case
    // under test has happened.
    writeFrame(*peer, TOxalReply::success(seen.id, 1).toCbor());
    QVERIFY(!caller.join().isError());
    QVERIFY(arrivedBetweenSlices);
    QVERIFY(received.ranOnOneThreadApartFrom({QThread::currentThread(), caller.qthread()}));
}

void TestClientTransport::concurrentCallersEachGetTheirOwnReply_data()
{
    QTest::addColumn<int>("callers");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<bool>("compressed");
    // Each row makes 400 calls, 2 times 200 or 8 times 50, so more callers do not mean a longer
    // test.
    QTest::newRow("two callers") << 2 << 200 << false;
    QTest::newRow("eight callers") << 8 << 50 << false;
    QTest::newRow("eight callers, compressed") << 8 << 50 << true;
}

// Every second caller takes its values as bytes: whoever reads hands each
// reply over in the form its caller wants.
void TestClientTransport::concurrentCallersEachGetTheirOwnReply()
{
    QFETCH(int, callers);
    QFETCH(int, rounds);
    QFETCH(bool, compressed);
    TOxalClientTransport transport;
    transport.setCompression(compressed);
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
    QTcpSocket *peer = acceptPeer();
    QVERIFY(peer);
    // The callers only count what went wrong. The checks stay on the test's thread, where a
    // failing one can leave the test function.
    std::atomic<int> wrong{0};
    std::vector<std::thread> running;
    for (int caller = 0; caller < callers; ++caller) {
        running.emplace_back([&, caller] {
            // Callers with an odd number take bytes, the even ones a decoded value, so both forms
            // are in flight at the same time.
            const auto form = caller % 2 ? TOxalClientTransport::ReplyValue::Encoded : TOxalClientTransport::ReplyValue::Decoded;
            for (int round = 0; round < rounds; ++round) {
                TOxalRequest r = request(QStringLiteral("ECHO"));
                // The pair is unique among all calls: caller 3 in round 7 must get back 3 and 7,
                // and any mix-up between callers or rounds shows.
                r.args = {caller, round};
                const TOxalReply reply = transport.call(r, 10000, {}, form);
                // Bytes are decoded first, so that both forms are compared with the arguments in
                // the same way.
                const QCborValue value = form == TOxalClientTransport::ReplyValue::Encoded
                                             ? QCborValue::fromCbor(reply.encodedValue)
                                             : reply.value;
                if (reply.isError() || value != QCborValue(r.args))
                    ++wrong;
            }
        });
    }
    const bool answered = echoRequests(*peer, callers * rounds, compressed);
    // Joined before the first check: a failing check returns from the function, and no thread may
    // be running then.
    for (std::thread &thread : running)
        thread.join();
    QVERIFY(answered);
    QCOMPARE(wrong.load(), 0);
}

// A call made from whileWaiting reads for itself while the outer one waits;
// the outer one's reply, read by the inner call, waits for it.
void TestClientTransport::nestedCallFromWhileWaiting()
{
    TOxalClientTransport transport;
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
    QTcpSocket *peer = acceptPeer();
    QVERIFY(peer);
    TOxalReply inner;
    TCallerThread outer([&] {
        return transport.call(request(QStringLiteral("OUTER")), 10000, [&] {
            // The id is still 0 as long as there has been no inner reply. This keeps later runs of
            // the callback from starting another inner call.
            if (inner.id == 0)
                inner = transport.call(request(QStringLiteral("INNER")), 10000);
        });
    });
    TOxalFrameReader reader;
    TOxalRequest seenOuter;
    TOxalRequest seenInner;
    // The outer request comes first for certain, as the inner call is made from within the outer
    // one's wait.
    QVERIFY(readRequest(*peer, reader, seenOuter));
    QVERIFY(readRequest(*peer, reader, seenInner));
    QCOMPARE(seenInner.function, QStringLiteral("INNER"));
    // Sent first on purpose: at this moment the outer call is held up in its callback and cannot
    // take the reply, which has to be kept until the inner call is done.
    writeFrame(*peer, TOxalReply::success(seenOuter.id, QStringLiteral("outer")).toCbor());
    writeFrame(*peer, TOxalReply::success(seenInner.id, QStringLiteral("inner")).toCbor());
    const TOxalReply outerReply = outer.join();
    QVERIFY2(!inner.isError(), qPrintable(inner.error));
    QCOMPARE(inner.value.toString(), QStringLiteral("inner"));
    QVERIFY2(!outerReply.isError(), qPrintable(outerReply.error));
    QCOMPARE(outerReply.value.toString(), QStringLiteral("outer"));
}

namespace {

// How the peer behaves after its last bytes: an orderly close, an abrupt one, or none, in which
// case the client itself has to give up the connection. The test data carry it as an int, and the
// test casts it back.
enum class PeerEnding { Closes, Resets, StaysOpen };

} // namespace

void TestClientTransport::peerEndingTheConnectionFailsEveryPendingCall_data()
{
    QTest::addColumn<QByteArray>("lastBytes");
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("error");
    const QString lost = QStringLiteral("connection lost");
    const QString badFrame = QStringLiteral("bad frame from the server: ");
    QTest::newRow("closes") << QByteArray() << int(PeerEnding::Closes) << lost;
    QTest::newRow("resets") << QByteArray() << int(PeerEnding::Resets) << lost;
    // A length of 16 followed by just two bytes: the close comes while the rest is awaited, and
    // counts as a loss, not as a bad frame.
    QTest::newRow("closes within a frame") << QByteArray("\x00\x00\x00\x10\x00\xa1", 6) << int(PeerEnding::Closes) << lost;
    QTest::newRow("unknown flags") << QByteArray("\x00\x00\x00\x02\x07\x07", 6) << int(PeerEnding::StaysOpen)
                                   << badFrame + QStringLiteral("bad frame flags 7");
    // The length alone, 0x7f000000 or 2130706432 bytes, must be enough for the refusal, as no such
    // amount ever follows. The text is compared by its beginning, so the size it may name is left
    // open.
    QTest::newRow("over the size limit") << QByteArray("\x7f\x00\x00\x00\x00", 5) << int(PeerEnding::StaysOpen)
                                         << badFrame + QStringLiteral("frame of");
    QTest::newRow("not CBOR") << QByteArray("\x00\x00\x00\x02\x00\xff", 6) << int(PeerEnding::StaysOpen)
                              << badFrame + QStringLiteral("bad CBOR");
}

// Two calls in flight, one reading and one waiting for the reader: both fail
// at once, and the lost handler runs once, on the receiving thread.
void TestClientTransport::peerEndingTheConnectionFailsEveryPendingCall()
{
    QFETCH(QByteArray, lastBytes);
    QFETCH(int, ending);
    QFETCH(QString, error);
    TOxalClientTransport transport;
    TReceived received;
    transport.setConnectionLostHandler(received.lostHandler());
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
    QTcpSocket *peer = acceptPeer();
    QVERIFY(peer);
    TCallerThread first([&] { return transport.call(request(QStringLiteral("F")), 60000); });
    TCallerThread second([&] { return transport.call(request(QStringLiteral("F")), 60000); });
    TOxalFrameReader reader;
    TOxalRequest seen;
    QVERIFY(readRequest(*peer, reader, seen));
    // Both requests must be in before the connection ends, or the second call would fail for not
    // being connected instead of being interrupted. The ids do not matter, so the same variable
    // takes both.
    QVERIFY(readRequest(*peer, reader, seen));
    peer->write(lastBytes);
    peer->flush();
    if (PeerEnding(ending) == PeerEnding::Closes)
        peer->disconnectFromHost();
    else if (PeerEnding(ending) == PeerEnding::Resets)
        peer->abort();
    // The list joins both callers before the loop begins, so a failing check inside it leaves no
    // thread behind.
    for (const TOxalReply &reply : {first.join(), second.join()}) {
        QVERIFY(reply.transportFailure);
        QVERIFY2(reply.error.startsWith(error), qPrintable(reply.error));
    }
    QVERIFY(!transport.isConnected());
    QTRY_COMPARE(received.losses().size(), 1);
    QVERIFY2(received.losses().first().startsWith(error), qPrintable(received.losses().first()));
    // The count is looked at again after a pause, because a second report of the same loss might
    // come a little later.
    QTest::qWait(100);
    QCOMPARE(received.losses().size(), 1);
    QVERIFY(received.ranOnOneThreadApartFrom({QThread::currentThread(), first.qthread(), second.qthread()}));
}

void TestClientTransport::timeOutWhileReadingLeavesTheConnectionUsable_data()
{
    QTest::addColumn<bool>("withSlices");
    QTest::newRow("without slices") << false;
    QTest::newRow("with slices") << true;
}

// The time-out counts from the start of the wait, whatever the slices take;
// a reply that comes after it answers nothing.
void TestClientTransport::timeOutWhileReadingLeavesTheConnectionUsable()
{
    QFETCH(bool, withSlices);
    TOxalClientTransport transport;
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
    QTcpSocket *peer = acceptPeer();
    QVERIFY(peer);
    int slices = 0;
    const std::function<void()> slice = [&] {
        ++slices;
        // With 30 ms a slice, a transport that added up only its own waiting time would end late,
        // and one that counted slices would end at the wrong time.
        QThread::msleep(30);
    };
    QElapsedTimer timer;
    timer.start();
    const TOxalReply late = transport.call(request(QStringLiteral("SLOW")), 300, withSlices ? slice : std::function<void()>());
    QVERIFY(late.transportFailure);
    QCOMPARE(late.error, QStringLiteral("time-out waiting for the server"));
    // Five milliseconds of slack below the 300 asked for. There is no upper bound, since a busy
    // machine may take longer.
    QVERIFY2(timer.elapsed() >= 295, qPrintable(QString::number(timer.elapsed())));
    // Two slices are far fewer than the time allows, which keeps the check steady on a slow
    // machine; without a callback the count must stay 0.
    QVERIFY(withSlices ? slices >= 2 : slices == 0);
    QVERIFY(transport.isConnected());

    TOxalFrameReader reader;
    TOxalRequest seen;
    // The request of the call that has timed out is still waiting in the peer's socket. It is read
    // now to learn its id and to clear the way for the next one.
    QVERIFY(readRequest(*peer, reader, seen));
    // Written before the next call starts, so the late reply reaches the client ahead of the right
    // one. With its old id it must not answer NEXT.
    writeFrame(*peer, TOxalReply::success(seen.id, QStringLiteral("late")).toCbor());
    TCallerThread next([&] { return transport.call(request(QStringLiteral("NEXT")), 5000); });
    QVERIFY(readRequest(*peer, reader, seen));
    QCOMPARE(seen.function, QStringLiteral("NEXT"));
    writeFrame(*peer, TOxalReply::success(seen.id, QStringLiteral("next")).toCbor());
    QCOMPARE(next.join().value.toString(), QStringLiteral("next"));
}

// A disconnect from another thread wakes the caller that reads, without a
// loss; the transport then connects again as new.
void TestClientTransport::wantedDisconnectEndsACallInProgress()
{
    TOxalClientTransport transport;
    TReceived received;
    transport.setConnectionLostHandler(received.lostHandler());
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
    QTcpSocket *peer = acceptPeer();
    QVERIFY(peer);
    TCallerThread caller([&] { return transport.call(request(QStringLiteral("F")), 60000); });
    TOxalFrameReader reader;
    TOxalRequest seen;
    // Makes sure the call is really under way; a disconnect before it would test something else.
    QVERIFY(readRequest(*peer, reader, seen));
    transport.disconnectFromServer();
    const TOxalReply ended = caller.join();
    QVERIFY(ended.transportFailure);
    // The caller can tell a wanted end from a loss by the text, while transportFailure is set for
    // both.
    QCOMPARE(ended.error, QStringLiteral("disconnected"));

    // The old socket goes before acceptPeer stores the new one in the same member.
    delete m_peer;
    m_peer = nullptr;
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
    peer = acceptPeer();
    QVERIFY(peer);
    // A new connection starts a new stream of frames, so it gets a reader without leftovers from
    // the old one.
    TOxalFrameReader newReader;
    TCallerThread again([&] { return transport.call(request(QStringLiteral("F")), 5000); });
    QVERIFY(readRequest(*peer, newReader, seen));
    writeFrame(*peer, TOxalReply::success(seen.id, QStringLiteral("again")).toCbor());
    QCOMPARE(again.join().value.toString(), QStringLiteral("again"));
    // Checked at the end so that it covers both the disconnect and the new connection.
    QVERIFY(received.losses().isEmpty());
}

void TestClientTransport::transportEndedFromItsOwnHandler_data()
{
    QTest::addColumn<bool>("byLoss");
    QTest::newRow("the connection-lost handler") << true;
    QTest::newRow("the message handler") << false;
}

// The owner of a transport may end it from one of its handlers (a lost
// connection that closes the workstation): no hang, no crash, and nothing
// more reaches the owner.
void TestClientTransport::transportEndedFromItsOwnHandler()
{
    QFETCH(bool, byLoss);
    // What can go wrong here depends on how the threads happen to interleave, hence many rounds.
    for (int round = 0; round < 200; ++round) {
        // Created with new because the handler deletes it: the object must be able to end while
        // its own code is still calling out.
        auto *transport = new TOxalClientTransport;
        std::atomic<int> calls{0};
        const auto endIt = [&] {
            // Only the first handler call deletes. A later one is still counted, so it shows up in
            // the check below instead of deleting twice.
            if (calls++ == 0)
                delete transport;
        };
        // Both handlers are set before connecting, so that nothing the peer does can come too
        // early for them.
        transport->setConnectionLostHandler([&](const QString &) { endIt(); });
        transport->setMessageHandler([&](const TOxalMessage &) { endIt(); });
        QVERIFY(transport->connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
        QTcpSocket *peer = acceptPeer();
        QVERIFY(peer);
        if (byLoss) {
            peer->abort();
        } else {
            // The first message ends the transport. The second one and the loss are already on
            // their way by then and must not reach the owner.
            writeFrame(*peer, message(QStringLiteral("MSG.A")));
            writeFrame(*peer, message(QStringLiteral("MSG.B")));
            peer->abort();
        }
        // The handlers run on the transport's own thread: no event loop here.
        const QDeadlineTimer patience(60000);
        while (calls.load() == 0 && !patience.hasExpired())
            QThread::yieldCurrentThread();
        // Leaves a moment for an unwanted second call to arrive before the count is checked.
        QThread::msleep(1);
        QCOMPARE(calls.load(), 1);
        delete m_peer;
        m_peer = nullptr;
    }
}

// A request that fails because the peer dropped the connection must not end
// the connection that replaced it meanwhile.
void TestClientTransport::sendFailingAsTheConnectionIsReplacedSparesTheNewOne()
{
    TOxalClientTransport transport;
    TOxalRequest big = request(QStringLiteral("F"));
    // 4194304 characters, meant to keep the sender busy long enough for the connection to drop in
    // the middle of the request.
    big.args = {QString(4 * 1024 * 1024, u'x')};
    for (int round = 0; round < 200; ++round) {
        QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
        QTcpSocket *dropping = acceptPeer();
        QVERIFY(dropping);
        // The result is ignored: this call is bound to fail, and what matters is what its failure
        // does to the connection made afterwards.
        std::thread sender([&] { transport.call(big, 2000); });
        // The request is under way on the first connection when it drops.
        QVERIFY(dropping->waitForReadyRead(60000));
        dropping->abort();
        // Connects again as soon as the transport has noticed the drop, without waiting for the
        // sender, which may still be inside its failing call.
        while (transport.isConnected())
            QThread::yieldCurrentThread();
        QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
        // The local pointer takes over the old peer. With the member cleared, cleanup cannot
        // delete that socket a second time.
        m_peer = nullptr;
        delete dropping;
        QTcpSocket *peer = acceptPeer();
        QVERIFY(peer);
        // Joined only after the new connection stands, so that the sender's failure can fall into
        // its lifetime, which is the case under test.
        sender.join();
        TOxalReply reply;
        std::thread caller([&] { reply = transport.call(request(QStringLiteral("G")), 5000); });
        // A complete call over the new connection, sent and answered, shows more than the
        // connected state alone, which is checked after it.
        QVERIFY(echoRequests(*peer, 1, false));
        caller.join();
        QVERIFY2(!reply.isError(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(reply.error)));
        QVERIFY(transport.isConnected());
        transport.disconnectFromServer();
        delete m_peer;
        m_peer = nullptr;
    }
}


// The first part is read before the second is even sent; a reply that comes
// whole is one piece.
void TestClientTransport::piecesReachTheCallerAsTheyCome()
{
    TOxalClientTransport transport;
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
    QTcpSocket *peer = acceptPeer();
    QVERIFY(peer);

    QMutex mutex;
    QList<QByteArray> pieces;
    // Gets each piece on a thread other than the test's, hence the lock. Returning true asks for
    // more; refusedPieceEndsOnlyItsCall shows what false does.
    const auto readPiece = [&](const QByteArray &piece) {
        QMutexLocker lock(&mutex);
        pieces.append(piece);
        return true;
    };
    const auto piecesSoFar = [&] {
        QMutexLocker lock(&mutex);
        return pieces;
    };
    TOxalReply reply;
    std::thread caller([&] { reply = transport.call(request(QStringLiteral("P")), 5000, {}, {}, readPiece); });
    TOxalFrameReader reader;
    TOxalRequest seen;
    QVERIFY(readRequest(*peer, reader, seen));
    // 82 opens an array of two and 01 is its first element, so this piece is no complete CBOR
    // item. Pieces are passed on as they are cut, and putting them together is up to the reader.
    peer->write(Oxal_EncodeReplyFrame(TOxalReply::part(seen.id, "\x82\x01", false), false));
    peer->flush();
    // The last part is not sent until the first has reached the reader. A transport that collected
    // the whole value first would fail here.
    QTRY_COMPARE(piecesSoFar().size(), 1);
    peer->write(Oxal_EncodeReplyFrame(TOxalReply::part(seen.id, "\x02", true), true));
    peer->flush();
    caller.join();
    QVERIFY2(!reply.isError(), qPrintable(reply.error));
    QCOMPARE(piecesSoFar(), (QList<QByteArray>{"\x82\x01", "\x02"}));
    // What the reader has been given is not gathered a second time in the reply.
    QVERIFY(reply.encodedValue.isEmpty());

    // No lock is needed here: the first caller has been joined and the next has not started.
    pieces.clear();
    std::thread whole([&] { reply = transport.call(request(QStringLiteral("W")), 5000, {}, {}, readPiece); });
    QVERIFY(readRequest(*peer, reader, seen));
    peer->write(Oxal_EncodeFrame(TOxalReply::success(seen.id, QCborArray{3}).toCbor(), false));
    peer->flush();
    whole.join();
    QVERIFY2(!reply.isError(), qPrintable(reply.error));
    // A value sent in an ordinary reply reaches the reader too, encoded again as one piece, so a
    // caller need not know which way the server answers.
    QCOMPARE(piecesSoFar(), QList<QByteArray>{QCborValue(QCborArray{3}).toCbor()});
}

// A reader that refuses a piece fails its call at once; the parts still to
// come are dropped and the connection serves the next call.
void TestClientTransport::refusedPieceEndsOnlyItsCall()
{
    TOxalClientTransport transport;
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 60000).ok());
    QTcpSocket *peer = acceptPeer();
    QVERIFY(peer);

    TOxalReply refused;
    std::thread caller([&] {
        // Refuses the first piece it gets, so the call must end although its last part has not
        // been sent.
        refused = transport.call(request(QStringLiteral("R")), 5000, {}, {}, [](const QByteArray &) { return false; });
    });
    TOxalFrameReader reader;
    TOxalRequest seen;
    QVERIFY(readRequest(*peer, reader, seen));
    peer->write(Oxal_EncodeReplyFrame(TOxalReply::part(seen.id, "\x81", false), false));
    peer->flush();
    caller.join();
    QVERIFY(refused.isError());
    // An error but no transport failure: the caller can see that the connection itself still
    // works.
    QVERIFY(!refused.transportFailure);

    TOxalReply next;
    std::thread second([&] { next = transport.call(request(QStringLiteral("N")), 5000); });
    TOxalRequest seenNext;
    QVERIFY(readRequest(*peer, reader, seenNext));
    // The rest of the refused reply arrives while another call is pending. It must be dropped by
    // its id and must neither reach that call nor count as a broken stream.
    peer->write(Oxal_EncodeReplyFrame(TOxalReply::part(seen.id, "\x01", true), false));
    peer->write(Oxal_EncodeFrame(TOxalReply::success(seenNext.id, QStringLiteral("επόμενο")).toCbor(), false));
    peer->flush();
    second.join();
    QVERIFY2(!next.isError(), qPrintable(next.error));
    QCOMPARE(next.value.toString(), QStringLiteral("επόμενο"));
    QVERIFY(transport.isConnected());
}

QTEST_GUILESS_MAIN(TestClientTransport)
#include "tst_ClientTransport.moc"
