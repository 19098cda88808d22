#include "RawTestClient.h"
#include "ServerTestClient.h"

#include <TavrionTestServer.h>
#include <Tavrion_ServerOptions.h>

#include <Oxal_Frame.h>
#include <Oxal_TableImage.h>

#include <QCborMap>
#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QtEndian>
#include <QtTest>

#include <Oxal_LangLib.h>

#include <thread>

// A client that misbehaves is dropped; every other client goes on at once.
class TestRobustness : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void badFrameIsAnsweredAndClosed_data();
    void badFrameIsAnsweredAndClosed();
    void clientVanishingMidRequestIsDropped();
    void manyClientsAtOnce();
    void clientThatStopsReadingIsDropped();

private:
    void otherClientIsAnswered();
    static TTavrionTestServer::Options serverOptions();
    TTavrionTestServer m_server{serverOptions()};
};

namespace {

QByteArray lengthHeader(quint32 length)
{
    QByteArray header(4, Qt::Uninitialized);
    qToBigEndian(length, header.data());
    return header;
}

// Reads from a raw socket until the server closes it; the first frame read.
QCborMap readUntilClosed(QTcpSocket &socket, bool &closed)
{
    TOxalFrameReader reader;
    QCborMap first;
    bool haveFrame = false;
    const QDeadlineTimer hangGuard(60000);
    while (!hangGuard.hasExpired() && socket.state() == QAbstractSocket::ConnectedState) {
        socket.waitForReadyRead(100);
        reader.append(socket.readAll());
        QCborMap payload;
        if (!haveFrame && reader.next(payload) == TOxalFrameReader::Frame) {
            first = payload;
            haveFrame = true;
        }
    }
    reader.append(socket.readAll());
    if (!haveFrame)
        reader.next(first);
    closed = socket.state() != QAbstractSocket::ConnectedState;
    return first;
}

} // namespace

// A small bound on unread output, so that a stalled client passes it soon.
TTavrionTestServer::Options TestRobustness::serverOptions()
{
    TTavrionTestServer::Options options;
    options.configure = [](TTavrionServerOptions &server) { server.maxUnreadBytes = 2 * 1024 * 1024; };
    return options;
}

void TestRobustness::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
}

// Another client connects and is answered; with the misbehaving one still
// connected where it matters, so that a server held by it fails this.
void TestRobustness::otherClientIsAnswered()
{
    TServerTestClient other;
    QVERIFY(other.connectTo(m_server.port()));
    const TOxalReply reply = other.call(OxalService::Advf, OxalFunction::ServerInfo, {1, 600});
    QVERIFY2(!reply.isError(), qPrintable(reply.error));
}

void TestRobustness::badFrameIsAnsweredAndClosed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray notMap = QCborValue(QCborArray{1}).toCbor();
    QTest::newRow("garbage") << QByteArray("GET / HTTP/1.0\r\n\r\n");
    QTest::newRow("over 256 MiB") << lengthHeader(0x7fffffff) + QByteArray(16, 'x');
    QTest::newRow("bad flags") << lengthHeader(2) + QByteArray("\x04\xa0", 2);
    QTest::newRow("not a map") << lengthHeader(quint32(notMap.size() + 1)) + QByteArray(1, '\0') + notMap;
    TOxalRequest request;
    request.kind = QStringLiteral("sometimes");
    request.function = QStringLiteral("X");
    QTest::newRow("bad request") << Oxal_EncodeFrame(request.toCbor(), false);
    QTest::newRow("a reply") << Oxal_EncodeFrame(TOxalReply::success(1, 1).toCbor(), false);
}

void TestRobustness::badFrameIsAnsweredAndClosed()
{
    QFETCH(QByteArray, bytes);
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), m_server.port());
    QVERIFY(socket.waitForConnected(60000));
    socket.write(bytes);
    bool closed = false;
    const QCborMap answer = readUntilClosed(socket, closed);
    QVERIFY(closed);
    TOxalReply reply;
    QVERIFY(TOxalReply::fromCbor(answer, reply));
    QVERIFY(reply.isError());
    otherClientIsAnswered();
}

void TestRobustness::clientVanishingMidRequestIsDropped()
{
    QTRY_COMPARE_WITH_TIMEOUT(m_server.connectionCount(), 0, 60000); // the clients of earlier tests have gone
    {
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), m_server.port());
        QVERIFY(socket.waitForConnected(60000));
        TOxalRequest request;
        request.id = 1;
        request.kind = OxalCallKind::Wait;
        request.service = OxalService::Advf;
        request.function = OxalFunction::ServerInfo;
        request.args = {1, 600};
        const QByteArray frame = Oxal_EncodeFrame(request.toCbor(), false);
        socket.write(frame.left(frame.size() / 2)); // half a request, then gone
        QVERIFY(socket.waitForBytesWritten(60000));
        QTRY_COMPARE_WITH_TIMEOUT(m_server.connectionCount(), 1, 60000);
        otherClientIsAnswered();
        socket.abort();
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_server.connectionCount(), 0, 60000);
}

void TestRobustness::manyClientsAtOnce()
{
    std::vector<std::unique_ptr<TServerTestClient>> clients;
    for (int i = 0; i < 20; ++i) {
        clients.push_back(std::make_unique<TServerTestClient>());
        QVERIFY(clients.back()->connectTo(m_server.port()));
    }
    std::vector<std::thread> threads;
    std::atomic<int> good{0};
    for (int i = 0; i < 20; ++i)
        threads.emplace_back([&, i] {
            const QString node = QStringLiteral("%1").arg(i, 10, 16, QLatin1Char('0')).toUpper();
            if (clients[i]->login(node, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")) == 1)
                ++good;
        });
    for (std::thread &t : threads)
        t.join();
    QCOMPARE(good.load(), 20);
    QCOMPARE(m_server.query(QStringLiteral("select count(*) from T_LOGINS")).rows[0][0].toInt(), 20);
    clients.clear();
    QTRY_COMPARE_WITH_TIMEOUT(m_server.query(QStringLiteral("select count(*) from T_LOGINS")).rows[0][0].toInt(), 0, 60000);
}

namespace {

// A client on a bare socket that logs in, subscribes and then reads nothing.
bool loginAndSubscribe(TRawTestClient &client)
{
    TOxalRequest login = TRawTestClient::request(1, OxalService::Advf, OxalFunction::Login,
                                                 {QStringLiteral("CCCCCCCCCC"), QString(), QString(), QString(), QString(),
                                                  Uni_UpperCase(u"ADMIN"), Uni_UpperCase(u"ADMIN1"), 1});
    TOxalRequest subscribe = TRawTestClient::request(2, OxalService::Transport, OxalFunction::Subscribe,
                                                     {QStringLiteral("MSG.>")});
    if (!client.send(Oxal_EncodeFrame(subscribe.toCbor(), false) + Oxal_EncodeFrame(login.toCbor(), false)))
        return false;
    return client.next() && client.next();
}

} // namespace

// The client that never reads is dropped past the bound; twenty that read
// the same notices get every one of them, and the publisher is served all along.
void TestRobustness::clientThatStopsReadingIsDropped()
{
    QTRY_COMPARE_WITH_TIMEOUT(m_server.connectionCount(), 0, 60000);
    TRawTestClient stalled(m_server.port());
    QVERIFY(loginAndSubscribe(stalled));
    std::vector<std::unique_ptr<TServerTestClient>> readers;
    for (int i = 0; i < 20; ++i) {
        readers.push_back(std::make_unique<TServerTestClient>());
        QVERIFY(readers.back()->connectTo(m_server.port()));
        QCOMPARE(readers.back()->login(QStringLiteral("R%1").arg(i, 9, 10, QLatin1Char('0')), QStringLiteral("ADMIN"),
                                       QStringLiteral("ADMIN1")), 1);
        QVERIFY(readers.back()->subscribe({QStringLiteral("MSG.>")}));
    }
    TServerTestClient publisher;
    QVERIFY(publisher.connectTo(m_server.port()));
    QCOMPARE(publisher.login(QStringLiteral("DDDDDDDDDD"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    const int everyone = 22;
    QCOMPARE(m_server.connectionCount(), everyone);

    const QString bulk(128 * 1024, QChar(u'Σ')); // 256 KiB as UTF-8
    int sent = 0;
    for (; sent < 400 && m_server.connectionCount() == everyone; ++sent) {
        QVERIFY(publisher.transport.publish({QStringLiteral("MSG.VELL_CLUSTER.DDDDDDDDDD.IMESSAGE"), {sent, bulk}}));
        QVERIFY(!publisher.call(OxalService::Advf, OxalFunction::ServerInfo, {1, 600}).isError());
        // The readers keep up, however busy the machine: only the stalled
        // client falls behind by more than the bound.
        for (const auto &reader : readers)
            QVERIFY(reader->messages(sent, 60000).size() >= sent);
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_server.connectionCount(), everyone - 1, 60000);
    QCOMPARE(m_server.query(QStringLiteral("select count(*) from T_LOGINS where LIN_NODEID = 'CCCCCCCCCC'")).rows[0][0].toInt(), 0);
    for (const auto &reader : readers) {
        const QList<TOxalMessage> received = reader->messages(sent, 60000);
        QCOMPARE(received.size(), sent);
        QCOMPARE(received.last().values.at(0).toInteger(), sent - 1);
        QVERIFY(reader->transport.isConnected());
    }
    otherClientIsAnswered();
}

QTEST_GUILESS_MAIN(TestRobustness)
#include "tst_Robustness.moc"
