#include "Oxal_ClientTransport.h"
#include "Oxal_Frame.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <atomic>
#include <thread>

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

private:
    QTcpSocket *acceptPeer();
    TOxalRequest request(const QString &function) const;

    QTcpServer m_listener;
    QTcpSocket *m_peer = nullptr;
};

void TestClientTransport::init()
{
    QVERIFY(m_listener.listen(QHostAddress::LocalHost, 0));
}

void TestClientTransport::cleanup()
{
    delete m_peer;
    m_peer = nullptr;
    m_listener.close();
}

QTcpSocket *TestClientTransport::acceptPeer()
{
    if (!m_listener.waitForNewConnection(5000))
        return nullptr;
    m_peer = m_listener.nextPendingConnection();
    return m_peer;
}

TOxalRequest TestClientTransport::request(const QString &function) const
{
    TOxalRequest r;
    r.kind = OxalCallKind::Wait;
    r.service = QStringLiteral("ADVFSERVICE");
    r.function = function;
    return r;
}

namespace {

// Reads the next request the client sent; false after five seconds.
bool readRequest(QTcpSocket &peer, TOxalFrameReader &reader, TOxalRequest &out)
{
    QElapsedTimer timer;
    timer.start();
    QCborMap payload;
    while (reader.next(payload) != TOxalFrameReader::Frame) {
        if (timer.elapsed() > 5000 || (!peer.waitForReadyRead(100) && peer.state() != QAbstractSocket::ConnectedState))
            return false;
        reader.append(peer.readAll());
    }
    return TOxalRequest::fromCbor(payload, out);
}

} // namespace

void TestClientTransport::replyArrivesForItsCall()
{
    TOxalClientTransport transport;
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 5000).ok());
    QTcpSocket *peer = acceptPeer();
    QVERIFY(peer);
    transport.setSession(QStringLiteral("token"));

    TOxalReply reply;
    std::thread caller([&] { reply = transport.call(request(QStringLiteral("F")), 5000); });
    TOxalFrameReader reader;
    TOxalRequest seen;
    QVERIFY(readRequest(*peer, reader, seen));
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
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 5000).ok());
    QTcpSocket *peer = acceptPeer();
    QVERIFY(peer);

    TOxalReply encoded;
    TOxalReply decoded;
    TOxalReply failed;
    using Form = TOxalClientTransport::ReplyValue;
    std::thread first([&] { encoded = transport.call(request(QStringLiteral("E")), 5000, {}, Form::Encoded); });
    TOxalFrameReader reader;
    TOxalRequest seenEncoded;
    QVERIFY(readRequest(*peer, reader, seenEncoded));
    std::thread second([&] { decoded = transport.call(request(QStringLiteral("D")), 5000); });
    TOxalRequest seenDecoded;
    QVERIFY(readRequest(*peer, reader, seenDecoded));

    const QCborValue value(QCborArray{QCborMap{{QStringLiteral("fields"), QCborArray()}}, 7});
    peer->write(Oxal_EncodeFrame(TOxalReply::success(seenDecoded.id, value).toCbor(), false));
    peer->write(Oxal_EncodeFrame(TOxalReply::success(seenEncoded.id, value).toCbor(), true));
    peer->flush();
    first.join();
    second.join();
    QVERIFY2(!encoded.isError(), qPrintable(encoded.error));
    QCOMPARE(encoded.encodedValue, value.toCbor());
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
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 5000).ok());
    QVERIFY(acceptPeer());
    QElapsedTimer timer;
    timer.start();
    const TOxalReply reply = transport.call(request(QStringLiteral("F")), 200);
    QVERIFY(reply.isError());
    QVERIFY(reply.transportFailure);
    QVERIFY(timer.elapsed() >= 190 && timer.elapsed() < 3000);
    QVERIFY(transport.isConnected());
}

void TestClientTransport::vanishingPeerFailsThePendingCall()
{
    TOxalClientTransport transport;
    std::atomic<int> losses{0};
    transport.setConnectionLostHandler([&](const QString &) { ++losses; });
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 5000).ok());
    QTcpSocket *peer = acceptPeer();
    QVERIFY(peer);
    TOxalReply reply;
    QElapsedTimer timer;
    timer.start();
    std::thread caller([&] { reply = transport.call(request(QStringLiteral("F")), 30000); });
    TOxalFrameReader reader;
    TOxalRequest seen;
    QVERIFY(readRequest(*peer, reader, seen));
    peer->abort();
    caller.join();
    QVERIFY(timer.elapsed() < 5000); // at once, not after the call's time-out
    QVERIFY(reply.transportFailure);
    QTRY_COMPARE(losses.load(), 1);
    QVERIFY(!transport.isConnected());
    QVERIFY(transport.call(request(QStringLiteral("F")), 1000).transportFailure);
}

void TestClientTransport::garbageFromThePeerDropsTheConnection()
{
    TOxalClientTransport transport;
    std::atomic<int> losses{0};
    transport.setConnectionLostHandler([&](const QString &) { ++losses; });
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 5000).ok());
    QTcpSocket *peer = acceptPeer();
    QVERIFY(peer);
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
    QVERIFY(transport.connectToServer(QStringLiteral("127.0.0.1"), m_listener.serverPort(), 5000).ok());
    QVERIFY(acceptPeer());
    transport.setSession(QStringLiteral("token"));
    transport.disconnectFromServer();
    QVERIFY(!transport.isConnected());
    QVERIFY(transport.session().isEmpty());
    QTest::qWait(100);
    QCOMPARE(losses.load(), 0);
}

void TestClientTransport::refusedConnection()
{
    const quint16 port = m_listener.serverPort();
    m_listener.close();
    TOxalClientTransport transport;
    const TOxalClientTransport::ConnectResult result = transport.connectToServer(QStringLiteral("127.0.0.1"), port, 5000);
    QCOMPARE(result.error, TOxalClientTransport::ConnectError::Refused);
    QVERIFY(!result.text.isEmpty());
    QVERIFY(!transport.isConnected());
}

QTEST_GUILESS_MAIN(TestClientTransport)
#include "tst_ClientTransport.moc"
