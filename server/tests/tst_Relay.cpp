#include "ServerTestClient.h"

#include <TavrionTestServer.h>

#include <QtTest>

// Messages go by subject to every logged-in node that subscribed to them, and
// never to a node whose own patterns exclude them.
class TestRelay : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void noticeReachesOthersNotItself_data();
    void noticeReachesOthersNotItself();
    void nodesBeforeLoginNeitherHearNorSpeak();
    void laterSubscriptionReplacesEarlier();

private:
    static QStringList productSubscriptions(const QString &node);
    static TOxalMessage notice(const QString &node, qint64 record);
    TTavrionTestServer m_server;
};

namespace {
const QString NodeA = QStringLiteral("AAAAAAAAAA");
const QString NodeB = QStringLiteral("BBBBBBBBBB");
constexpr int Quiet = 300; // how long a message that must not come is waited for
}

QStringList TestRelay::productSubscriptions(const QString &node)
{
    return {QStringLiteral("!MSG.VELL_CLUSTER.%1.>").arg(node), QStringLiteral("MSG.VELL_CLUSTER.*.*"),
            QStringLiteral("RES.VELL_CLUSTER.*.%1.>").arg(node)};
}

TOxalMessage TestRelay::notice(const QString &node, qint64 record)
{
    return {QStringLiteral("MSG.VELL_CLUSTER.%1.NEED_UPD").arg(node), {9, record, 0}};
}

void TestRelay::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
}

// A node stays logged in until the server has seen its connection close;
// the next test logs in under the same node IDs.
void TestRelay::cleanup()
{
    QTRY_COMPARE_WITH_TIMEOUT(m_server.connectionCount(), 0, 60000);
}

void TestRelay::noticeReachesOthersNotItself_data()
{
    QTest::addColumn<bool>("compressA");
    QTest::addColumn<bool>("compressB");
    QTest::newRow("plain") << false << false;
    QTest::newRow("sender deflates") << true << false;
    QTest::newRow("receiver deflates") << false << true;
}

void TestRelay::noticeReachesOthersNotItself()
{
    QFETCH(bool, compressA);
    QFETCH(bool, compressB);
    TServerTestClient a, b;
    a.transport.setCompression(compressA);
    b.transport.setCompression(compressB);
    QVERIFY(a.connectTo(m_server.port()) && b.connectTo(m_server.port()));
    QVERIFY(a.subscribe(productSubscriptions(NodeA)) && b.subscribe(productSubscriptions(NodeB)));
    QCOMPARE(a.login(NodeA, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    QCOMPARE(b.login(NodeB, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);

    QVERIFY(a.transport.publish(notice(NodeA, 123)));
    const QList<TOxalMessage> atB = b.messages(1, 5000);
    QCOMPARE(atB.size(), 1);
    QCOMPARE(atB.at(0), notice(NodeA, 123));
    QVERIFY(atB.at(0).values.at(1).isInteger());

    QVERIFY(b.transport.publish(notice(NodeB, 7)));
    QCOMPARE(a.messages(1, 5000).value(0), notice(NodeB, 7));
    QCOMPARE(a.messages(2, Quiet).size(), 1);
    QCOMPARE(b.messages(2, Quiet).size(), 1);
}

void TestRelay::nodesBeforeLoginNeitherHearNorSpeak()
{
    TServerTestClient member, stranger;
    QVERIFY(member.connectTo(m_server.port()) && stranger.connectTo(m_server.port()));
    QVERIFY(member.subscribe(productSubscriptions(NodeA)) && stranger.subscribe(productSubscriptions(NodeB)));
    QCOMPARE(member.login(NodeA, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);

    QVERIFY(stranger.transport.publish(notice(NodeB, 1)));
    QVERIFY(member.transport.publish(notice(NodeA, 2)));
    QCOMPARE(member.messages(1, Quiet).size(), 0);
    QCOMPARE(stranger.messages(1, Quiet).size(), 0);

    QCOMPARE(stranger.login(NodeB, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    QVERIFY(member.transport.publish(notice(NodeA, 3)));
    QCOMPARE(stranger.messages(1, 5000).value(0), notice(NodeA, 3));
}

void TestRelay::laterSubscriptionReplacesEarlier()
{
    TServerTestClient a, b;
    QVERIFY(a.connectTo(m_server.port()) && b.connectTo(m_server.port()));
    QCOMPARE(a.login(NodeA, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    QCOMPARE(b.login(NodeB, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    QVERIFY(b.subscribe({QStringLiteral("MSG.VELL_CLUSTER.*.*")}));
    QVERIFY(b.subscribe({QStringLiteral("MSG.VELL_CLUSTER.*.IEMAIL")}));
    QVERIFY(a.transport.publish(notice(NodeA, 1)));
    const TOxalMessage mail{QStringLiteral("MSG.VELL_CLUSTER.%1.IEMAIL").arg(NodeA), {5, 77}};
    QVERIFY(a.transport.publish(mail));
    QCOMPARE(b.messages(1, 5000).value(0), mail);
    QCOMPARE(b.messages(2, Quiet).size(), 1);
}

QTEST_GUILESS_MAIN(TestRelay)
#include "tst_Relay.moc"
