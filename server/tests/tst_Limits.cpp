#include "HostileInput.h"
#include "RawTestClient.h"
#include "ServerTestClient.h"

#include <Oxal_Frame.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_TableImage.h>
#include <TavrionTestServer.h>
#include <Tavrion_ServerOptions.h>

#include <QDeadlineTimer>
#include <QtTest>

#include <signal.h>
#include <sys/wait.h>

// What one client can take of the server is bounded: connections, frames
// before a login, inflated frames, waiting requests and unread replies; a
// client that dies without closing leaves nothing behind.
class TestLimits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void largeFrameBeforeLoginIsRefused();
    void zlibBombIsRefusedWithoutItsMemory_data();
    void zlibBombIsRefusedWithoutItsMemory();
    void waitingRequestsAreBounded();
    void clientThatStopsReadingRepliesIsDropped();
    void slowReaderGetsEveryFrameWhole();
    void clientKilledWithoutClosingLosesItsLocks();
    void connectionsAreCapped();
    void fullServerClosesOneThatHasNotLoggedIn();
    void unsentRepliesShareOneBudget();
    void readerOfAReplyInPartsHoldsAFewParts();
    void publicationsAreBounded();

private:
    static TTavrionTestServer::Options options();

    TTavrionTestServer m_server{options()};
};

namespace {

using namespace HostileInput;

QCborArray openArgs(const QString &sql)
{
    return {sql, Oxal_ParamsToCbor({})};
}

QString lockCount(TTavrionTestServer &server, const QString &node)
{
    return server.query(QStringLiteral("select count(*) from T_LOCK_RECS where LCK_NODEID = ?"), {node})
        .rows.at(0).at(0).toString();
}

TOxalRequest lockRequest(const QString &session, const QString &node, int row)
{
    TOxalRequest request = TRawTestClient::request(2, OxalService::Advf, QStringLiteral("REQUEST_LOCK"),
                                                   {node, QString(), QString(), 9, QString::number(row), 1, QString(), QString()});
    request.session = session;
    return request;
}

// Publishes `messages` in one write and then asks something: the refusals
// of publications (error replies of id 0) read before that answer, which
// comes after them.
QStringList refusalsOfPublishing(TRawTestClient &client, const QString &session, const QList<TOxalMessage> &messages)
{
    QByteArray frames;
    for (const TOxalMessage &message : messages)
        frames += Oxal_EncodeFrame(message.toCbor(), false);
    TOxalRequest probe = TRawTestClient::request(999, OxalService::Advf, OxalFunction::ServerInfo, {1, 600});
    probe.session = session;
    frames += Oxal_EncodeFrame(probe.toCbor(), false);
    if (!client.send(frames))
        return {QStringLiteral("not sent")};
    QStringList refusals;
    while (const std::optional<QCborMap> frame = client.next()) {
        TOxalReply reply;
        if (!TOxalReply::fromCbor(*frame, reply))
            continue;
        if (reply.id == probe.id)
            return refusals;
        if (reply.id == 0)
            refusals.append(reply.error);
    }
    return refusals << QStringLiteral("no answer");
}

} // namespace

// A client that takes nothing of a reply in parts is dropped soon.
TTavrionTestServer::Options TestLimits::options()
{
    TTavrionTestServer::Options options;
    options.configure = [](TTavrionServerOptions &server) { server.maxReaderStallSeconds = 3; };
    return options;
}

void TestLimits::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
}

void TestLimits::largeFrameBeforeLoginIsRefused()
{
    const QString sql = QStringLiteral("select 1 from RDB$DATABASE /* %1 */").arg(QString(100 * 1024, u'x'));
    TRawTestClient stranger(m_server.port());
    QVERIFY(stranger.send(TRawTestClient::request(1, OxalService::Main, OxalFunction::QueryOpen, openArgs(sql))));
    QVERIFY(stranger.closedByServer());

    TRawTestClient member(m_server.port());
    const QString session = member.login(QStringLiteral("AAAAAAAAA1"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    QVERIFY(!session.isEmpty());
    TOxalRequest open = TRawTestClient::request(2, OxalService::Main, OxalFunction::QueryOpen, openArgs(sql));
    open.session = session;
    QVERIFY(member.send(open));
    TOxalReply reply;
    const std::optional<QCborMap> answer = member.next();
    QVERIFY(answer && TOxalReply::fromCbor(*answer, reply));
    QVERIFY2(!reply.isError(), qPrintable(reply.error));
}

void TestLimits::zlibBombIsRefusedWithoutItsMemory_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<qsizetype>("inflated");
    QTest::newRow("before a login, past 64 KiB") << false << 48 * MiB;
    QTest::newRow("after a login, past 256 MiB") << true << OxalMaxFrameSize + MiB;
}

void TestLimits::zlibBombIsRefusedWithoutItsMemory()
{
    QFETCH(bool, loggedIn);
    QFETCH(qsizetype, inflated);
    const QByteArray bomb = HostileInput::bomb(inflated);
    QVERIFY(bomb.size() < (loggedIn ? 2 * MiB : 64 * 1024));
    const qsizetype before = residentBytes();
    for (int i = 0; i < 3; ++i) {
        TRawTestClient client(m_server.port());
        if (loggedIn)
            QVERIFY(!client.login(QStringLiteral("AAAAAAAAA2"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")).isEmpty());
        QVERIFY(client.send(bomb));
        QVERIFY(client.closedByServer());
    }
    QVERIFY2(residentBytes() - before < 32 * MiB, qPrintable(QString::number((residentBytes() - before) / MiB)));
}

// A client that piles up requests behind a slow one is answered "busy" for
// those beyond the bound, and every request gets its reply.
void TestLimits::waitingRequestsAreBounded()
{
    TRawTestClient client(m_server.port());
    const QString session = client.login(QStringLiteral("AAAAAAAAA3"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    QVERIFY(!session.isEmpty());
    const QString slow = QStringLiteral("execute block returns (N integer) as declare I integer = 0; "
                                        "begin while (I < 1000000) do I = I + 1; N = I; suspend; end");
    constexpr int Count = 200;
    QByteArray frames;
    for (int i = 0; i < Count; ++i) {
        TOxalRequest request = TRawTestClient::request(10 + i, OxalService::Main, OxalFunction::QueryOpen,
                                                       openArgs(i == 0 ? slow : QStringLiteral("select 1 from RDB$DATABASE")));
        request.session = session;
        frames += Oxal_EncodeFrame(request.toCbor(), false);
    }
    QVERIFY(client.send(frames));
    int busy = 0;
    int answered = 0;
    while (answered < Count) {
        const std::optional<QCborMap> answer = client.next();
        QVERIFY(answer);
        TOxalReply reply;
        QVERIFY(TOxalReply::fromCbor(*answer, reply));
        ++answered;
        if (reply.isError()) {
            QVERIFY2(reply.error.contains(QStringLiteral("busy")), qPrintable(reply.error));
            ++busy;
        }
    }
    QVERIFY(busy > 0);
    QVERIFY(busy < Count - 1);
}

void TestLimits::clientThatStopsReadingRepliesIsDropped()
{
    const QString node = QStringLiteral("AAAAAAAAA4");
    TRawTestClient client(m_server.port());
    const QString session = client.login(node, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    QVERIFY(client.send(lockRequest(session, node, 4)));
    QVERIFY(client.next());
    QCOMPARE(lockCount(m_server, node), QStringLiteral("1"));
    const int small = 4096;
    ::setsockopt(client.descriptor(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    // each reply holds megabytes that the client never reads
    const QString big = QStringLiteral("select cast(lpad('', 8000, 'x') as varchar(8000)) from RDB$FIELDS");
    for (int i = 0; i < 60; ++i) {
        TOxalRequest request = TRawTestClient::request(100 + i, OxalService::Main, OxalFunction::QueryOpen, openArgs(big));
        request.session = session;
        if (!client.send(request))
            break;
    }
    QTRY_COMPARE_WITH_TIMEOUT(lockCount(m_server, node), QStringLiteral("0"), 60000);
}

// The worker sends its replies itself and the network thread answers
// subscriptions: with the client's buffer full, what cannot go at once waits,
// and the frames behind it wait in order; none is cut by another.
void TestLimits::slowReaderGetsEveryFrameWhole()
{
    TRawTestClient client(m_server.port());
    const QString session = client.login(QStringLiteral("AAAAAAAAA6"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    QVERIFY(!session.isEmpty());
    // each reply some megabytes: together more than the system's buffers hold
    const QString big = QStringLiteral("select first 300 cast(lpad('', 8000, 'y') as varchar(8000)) from RDB$FIELDS");
    constexpr int Pairs = 8;
    QSet<qint64> expected;
    for (int i = 0; i < Pairs; ++i) {
        TOxalRequest query = TRawTestClient::request(100 + i, OxalService::Main, OxalFunction::QueryOpen, openArgs(big));
        query.session = session;
        QVERIFY(client.send(query));
        expected << query.id;
    }
    QTest::qWait(500); // the replies pile up behind the full buffer
    // each subscription asked as the client reads meets room in the socket
    // and replies still waiting before it
    QSet<qint64> answered;
    for (int i = 0; answered.size() < expected.size() || i < Pairs; ++i) {
        if (i < Pairs) {
            QVERIFY(client.send(TRawTestClient::request(200 + i, OxalService::Transport, OxalFunction::Subscribe,
                                                        {QStringLiteral("VELL.>")})));
            expected << 200 + i;
        }
        const std::optional<QCborMap> answer = client.next();
        QVERIFY2(answer, "a frame did not come whole");
        TOxalReply reply;
        QVERIFY(TOxalReply::fromCbor(*answer, reply));
        QVERIFY2(!reply.isError(), qPrintable(reply.error));
        if (reply.isPart && !reply.lastPart)
            continue; // a large reply's parts, each whole
        QVERIFY(!answered.contains(reply.id));
        answered << reply.id;
    }
    QCOMPARE(answered, expected);
}

// A client process killed outright leaves its socket to the system, which
// closes it: its node's locks and login row go at once. (A machine that
// vanishes from the network is found by TCP keepalive within a minute.)
void TestLimits::clientKilledWithoutClosingLosesItsLocks()
{
    const QString node = QStringLiteral("AAAAAAAAA5");
    auto client = std::make_unique<TRawTestClient>(m_server.port());
    const QString session = client->login(node, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    QVERIFY(client->send(lockRequest(session, node, 5)));
    QVERIFY(client->next());
    QCOMPARE(lockCount(m_server, node), QStringLiteral("1"));

    const pid_t child = ::fork();
    if (child == 0) {
        for (;;)
            ::pause(); // holds the inherited socket until it is killed
    }
    QVERIFY(child > 0);
    client->close(); // the child now holds the only descriptor: no FIN yet
    QTest::qWait(300);
    QCOMPARE(lockCount(m_server, node), QStringLiteral("1"));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    QTRY_COMPARE_WITH_TIMEOUT(lockCount(m_server, node), QStringLiteral("0"), 60000);
    QCOMPARE(m_server.query(QStringLiteral("select count(*) from T_LOGINS where LIN_NODEID = ?"), {node})
                 .rows.at(0).at(0).toInt(), 0);
}

void TestLimits::connectionsAreCapped()
{
    TTavrionTestServer::Options options;
    options.maxConnections = 3;
    options.configure = [](TTavrionServerOptions &server) { server.maxBeforeLogin = 3; };
    TTavrionTestServer small(options);
    QVERIFY2(small.start(), qPrintable(small.errorText()));
    std::vector<std::unique_ptr<TRawTestClient>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(std::make_unique<TRawTestClient>(small.port()));
        QVERIFY(!clients.back()->login(QStringLiteral("AAAAAAAAB%1").arg(i), QStringLiteral("ADMIN"),
                                       QStringLiteral("ADMIN1")).isEmpty());
    }
    QTRY_COMPARE_WITH_TIMEOUT(small.connectionCount(), 3, 60000);

    TRawTestClient oneTooMany(small.port());
    const std::optional<QCborMap> answer = oneTooMany.next();
    TOxalReply reply;
    QVERIFY(answer && TOxalReply::fromCbor(*answer, reply));
    QVERIFY2(reply.error.contains(QStringLiteral("3 connections")), qPrintable(reply.error));
    QVERIFY(oneTooMany.closedByServer());

    clients.pop_back();
    QTRY_COMPARE_WITH_TIMEOUT(small.connectionCount(), 2, 60000);
    TRawTestClient welcome(small.port());
    QVERIFY(!welcome.login(QStringLiteral("AAAAAAAAA6"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")).isEmpty());
}

// A full server makes room for a newcomer by closing the connection that
// has waited longest without logging in, with the limit's error.
void TestLimits::fullServerClosesOneThatHasNotLoggedIn()
{
    TTavrionTestServer::Options options;
    options.maxConnections = 3;
    options.configure = [](TTavrionServerOptions &server) {
        server.maxBeforeLogin = 3;
        server.beforeLoginQuietMs = 600000; // the strangers' silence alone costs them nothing here
    };
    TTavrionTestServer small(options);
    QVERIFY2(small.start(), qPrintable(small.errorText()));
    TRawTestClient member(small.port());
    QVERIFY(!member.login(QStringLiteral("AAAAAAAAC1"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")).isEmpty());
    TRawTestClient firstStranger(small.port(), "127.0.0.2");
    TRawTestClient secondStranger(small.port(), "127.0.0.3");
    QTRY_COMPARE_WITH_TIMEOUT(small.connectionCount(), 3, 60000);

    TRawTestClient newcomer(small.port(), "127.0.0.4");
    QVERIFY(!newcomer.login(QStringLiteral("AAAAAAAAC2"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")).isEmpty());
    const std::optional<QCborMap> farewell = firstStranger.next();
    TOxalReply reply;
    QVERIFY(farewell && TOxalReply::fromCbor(*farewell, reply));
    QVERIFY2(reply.error.startsWith(QStringLiteral("the server holds")), qPrintable(reply.error));
    QVERIFY(firstStranger.closedByServer());
    QVERIFY(!secondStranger.next(0));
    QTRY_COMPARE_WITH_TIMEOUT(small.connectionCount(), 3, 60000);
}

// What the server holds for clients that do not read is bounded for all of
// them together: once the replies waiting for one reader fill the budget, a
// large reply to anyone is refused as busy, while small replies, logins and
// notices still pass; when the reader leaves, large replies go again.
void TestLimits::unsentRepliesShareOneBudget()
{
    TTavrionTestServer::Options options;
    options.configure = [](TTavrionServerOptions &server) {
        server.maxUnsentBytes = 64 * MiB;
        server.maxUnreadBytes = 1024 * MiB; // the reader is held by the budget alone
        server.replyPartBytes = 0;          // replies held whole until they are sent
    };
    TTavrionTestServer server(options);
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    // some 16 MB a reply, which the budget counts at twice that while it is built
    const QString big = QStringLiteral("select first 2000 cast(lpad('', 8000, 'z') as varchar(8000)) "
                                       "from RDB$FIELDS a, RDB$FIELDS b");
    auto stalled = std::make_unique<TRawTestClient>(server.port());
    const QString session = stalled->login(QStringLiteral("AAAAAAAAA7"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    QVERIFY(!session.isEmpty());
    const int small = 4096;
    ::setsockopt(stalled->descriptor(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    for (int i = 0; i < 10; ++i) {
        TOxalRequest request = TRawTestClient::request(100 + i, OxalService::Main, OxalFunction::QueryOpen, openArgs(big));
        request.session = session;
        QVERIFY(stalled->send(request));
    }

    TServerTestClient other;
    QVERIFY(other.connectTo(server.port()));
    QCOMPARE(other.login(QStringLiteral("AAAAAAAAA8"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    const auto bigReply = [&] { return other.call(OxalService::Main, OxalFunction::QueryOpen, openArgs(big)); };
    // Each try is a request of its own, asked once.
    const auto eventually = [](auto &&done) {
        const QDeadlineTimer hangGuard(60000);
        while (!hangGuard.hasExpired())
            if (done())
                return true;
        return false;
    };
    QVERIFY(eventually([&] { return bigReply().error == QLatin1String("the server is busy sending; try again"); }));
    const TOxalReply smallReply =
        other.call(OxalService::Main, OxalFunction::QueryOpen, openArgs(QStringLiteral("select first 50 RDB$FIELD_NAME from RDB$FIELDS")));
    QVERIFY2(!smallReply.isError(), qPrintable(smallReply.error));
    TServerTestClient listener;
    QVERIFY(listener.connectTo(server.port()));
    QCOMPARE(listener.login(QStringLiteral("AAAAAAAAA9"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    QVERIFY(listener.subscribe({QStringLiteral("MSG.VELL_CLUSTER.>")}));
    TOxalMessage notice;
    notice.subject = QStringLiteral("MSG.VELL_CLUSTER.ALL.CHANGED");
    notice.values = {34, 7};
    QVERIFY(other.transport.publish(notice));
    QCOMPARE(listener.messages(1, 60000).size(), 1);

    stalled.reset();
    QVERIFY(eventually([&] { return !bigReply().isError(); }));
}

// A reply in parts goes only as fast as its reader takes it: one that reads
// nothing holds a few parts of the server's memory, not the whole reply, so
// that the budget of unsent bytes stays free for everyone else; when it has
// taken nothing for a while it is dropped.
void TestLimits::readerOfAReplyInPartsHoldsAFewParts()
{
    TTavrionTestServer::Options options;
    options.configure = [](TTavrionServerOptions &server) {
        server.maxUnsentBytes = 16 * MiB;
        server.replyPartBytes = 256 * 1024;
        server.maxReaderStallSeconds = 3;
    };
    TTavrionTestServer server(options);
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    // some 64 MB in all, four times the budget
    const QString huge = QStringLiteral("select first 8000 cast(lpad('', 8000, 'w') as varchar(8000)) "
                                        "from RDB$FIELDS a, RDB$FIELDS b");
    TRawTestClient stalled(server.port());
    const QString session = stalled.login(QStringLiteral("AAAAAAAAB1"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    QVERIFY(!session.isEmpty());
    const int small = 4096;
    ::setsockopt(stalled.descriptor(), SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    TOxalRequest request = TRawTestClient::request(100, OxalService::Main, OxalFunction::QueryOpen, openArgs(huge));
    request.session = session;
    QVERIFY(stalled.send(request));

    TServerTestClient other;
    QVERIFY(other.connectTo(server.port()));
    QCOMPARE(other.login(QStringLiteral("AAAAAAAAB2"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    QTest::qWait(500); // the stalled reply has filled what it may hold
    const TOxalReply large = other.call(OxalService::Main, OxalFunction::QueryOpen,
                                        openArgs(QStringLiteral("select first 2000 cast(lpad('', 8000, 'v') as varchar(8000)) "
                                                                "from RDB$FIELDS a, RDB$FIELDS b")));
    QVERIFY2(!large.isError(), qPrintable(large.error));
    QCOMPARE(large.value.toArray().at(0).toMap().value(QStringLiteral("rows")).toArray().size(), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(server.connectionCount(), 1, 60000);
}

// What one client publishes is bounded: a message whose copies for all its
// subscribers pass the budget of unsent bytes goes to nobody, and past the
// messages of one second the rest are refused; each refusal is answered
// "try again", and small notices pass all along.
void TestLimits::publicationsAreBounded()
{
    TTavrionTestServer::Options options;
    constexpr int PerSecond = 5;
    options.configure = [](TTavrionServerOptions &server) {
        server.maxUnsentBytes = 16 * MiB;
        server.maxPublicationsPerSecond = PerSecond;
    };
    TTavrionTestServer server(options);
    QVERIFY2(server.start(), qPrintable(server.errorText()));
    std::vector<std::unique_ptr<TServerTestClient>> listeners;
    for (int i = 0; i < 20; ++i) {
        listeners.push_back(std::make_unique<TServerTestClient>());
        QVERIFY(listeners.back()->connectTo(server.port()));
        QCOMPARE(listeners.back()->login(QStringLiteral("L%1").arg(i, 9, 10, QLatin1Char('0')), QStringLiteral("ADMIN"),
                                         QStringLiteral("ADMIN1")), 1);
        QVERIFY(listeners.back()->subscribe({QStringLiteral("MSG.>")}));
    }
    const QString subject = QStringLiteral("MSG.VELL_CLUSTER.BBBBBBBBB1.IMESSAGE");

    TRawTestClient large(server.port());
    const QString largeSession = large.login(QStringLiteral("BBBBBBBBB1"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    QVERIFY(!largeSession.isEmpty());
    // 1 MiB for each of 20 subscribers: more than the whole budget.
    QCOMPARE(refusalsOfPublishing(large, largeSession, {{subject, {1, QByteArray(MiB, 'x')}}}),
             QStringList{QStringLiteral("the server is busy sending; try again")});
    QCOMPARE(refusalsOfPublishing(large, largeSession, {{subject, {2, QStringLiteral("small")}}}), QStringList());
    for (const auto &listener : listeners) {
        const QList<TOxalMessage> received = listener->messages(1, 60000);
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().values.at(0).toInteger(), 2);
    }

    TRawTestClient loop(server.port());
    const QString loopSession = loop.login(QStringLiteral("BBBBBBBBB2"), QStringLiteral("ADMIN"), QStringLiteral("ADMIN1"));
    QVERIFY(!loopSession.isEmpty());
    constexpr int Sent = 50;
    QList<TOxalMessage> burst;
    for (int i = 0; i < Sent; ++i)
        burst.append({subject, {100 + i, QStringLiteral("notice")}});
    // Sent in one write, the burst is read in far less than the ten seconds
    // its passing whole would take.
    const QStringList refused = refusalsOfPublishing(loop, loopSession, burst);
    QVERIFY(!refused.isEmpty());
    QCOMPARE(refused.count(QStringLiteral("too many messages in one second; try again")), refused.size());
    const int passed = Sent - int(refused.size());
    QVERIFY(passed >= PerSecond);
    for (const auto &listener : listeners)
        QCOMPARE(listener->messages(1 + passed, 60000).size(), 1 + passed);
    QVERIFY(server.logText().contains(QStringLiteral("published more than 5 messages in a second")));
}

QTEST_GUILESS_MAIN(TestLimits)
#include "tst_Limits.moc"
