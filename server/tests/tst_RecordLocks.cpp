#include "ServerTestClient.h"

#include <TavrionTestServer.h>

#include <Oxal_ReplyForms.h>
#include <Oxal_TableImage.h>

#include <QtTest>

#include <atomic>
#include <latch>

// Record locks at a real server with two clients: who gets the lock, what the
// refused one learns about the holder, and when a lock goes away.
class TestRecordLocks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void grantedRefusedAndReleased();
    void holderIsTheSessionWhateverTheArgumentsSay();
    void sameNodeLockingAgainIsGranted();
    void wholeTableIsRowMinus9999();
    void onlyTheHolderReleases();
    void droppedConnectionReleasesItsLocks();
    void loginUnderAnotherNodeReleasesTheFirstNodesLocks();
    void badRowIdIsAnError_data();
    void badRowIdIsAnError();
    void locksNeedALogin();
    void racingNodesGetEachLockOnce();

private:
    TTavrionTestServer m_server;
    int m_mariaId = 0;
};

namespace {

// Every connection is a new node, as with the real client.
QString newNode()
{
    static std::atomic<int> count = 0;
    return QStringLiteral("N%1").arg(++count, 9, 10, QLatin1Char('0'));
}

TOxalLockInfo lock(TServerTestClient &client, const QString &node, int table, const QString &row, int claimedUser = 1)
{
    const TOxalReply reply = client.call(OxalService::Advf, OxalFunction::RequestLock,
                                         {node, QStringLiteral("CLAIMED_APP"), QStringLiteral("CLAIMED-PC"), table, row,
                                          claimedUser, QStringLiteral("1.2.3.4"), QStringLiteral("Καρτέλα υπόθεσης")});
    TOxalLockInfo info;
    info.retCode = -100;
    if (!reply.isError())
        TOxalLockInfo::fromCbor(reply.value, info);
    return info;
}

qint64 release(TServerTestClient &client, const QString &node, int table, const QString &row)
{
    const TOxalReply reply = client.call(OxalService::Advf, OxalFunction::ReleaseLock,
                                         {node, table, row, 0, QStringLiteral("PC-TEST")});
    return reply.isError() ? -100 : reply.value.toInteger(-100);
}

} // namespace

void TestRecordLocks::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_mariaId = m_server.addUser(QStringLiteral("MARIA"), QStringLiteral("ΚΩΔΙΚΟΣ"));
}

void TestRecordLocks::grantedRefusedAndReleased()
{
    const QString NodeA = newNode(), NodeB = newNode();
    TServerTestClient a, b;
    QVERIFY(a.connectTo(m_server.port()) && b.connectTo(m_server.port()));
    QCOMPARE(a.login(NodeA, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    QCOMPARE(b.login(NodeB, QStringLiteral("MARIA"), QStringLiteral("ΚΩΔΙΚΟΣ")), m_mariaId);

    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const TOxalLockInfo granted = lock(a, NodeA, 9, QStringLiteral("123"));
    QCOMPARE(granted.retCode, 1);

    const TOxalLockInfo refused = lock(b, NodeB, 9, QStringLiteral("123"), m_mariaId);
    QCOMPARE(refused.retCode, 0);
    QCOMPARE(refused.userId, 1);
    QCOMPARE(refused.userName, QStringLiteral("ADMIN"));
    QCOMPARE(refused.station, QStringLiteral("PC-TEST"));
    QCOMPARE(refused.applCode, QStringLiteral("VELL"));
    QCOMPARE(refused.nodeId, NodeA);
    QCOMPARE(refused.ip, QStringLiteral("127.0.0.1"));
    QVERIFY(refused.whenDone >= before && refused.whenDone <= QDateTime::currentDateTime());

    QCOMPARE(lock(b, NodeB, 9, QStringLiteral("124"), m_mariaId).retCode, 1); // another row is free
    QCOMPARE(lock(b, NodeB, 10, QStringLiteral("123"), m_mariaId).retCode, 1); // so is another table

    QCOMPARE(release(a, NodeA, 9, QStringLiteral("123")), 1);
    QCOMPARE(lock(b, NodeB, 9, QStringLiteral("123"), m_mariaId).retCode, 1);
    QCOMPARE(lock(a, NodeA, 9, QStringLiteral("123")).retCode, 0);
}

void TestRecordLocks::holderIsTheSessionWhateverTheArgumentsSay()
{
    const QString NodeA = newNode(), NodeB = newNode();
    TServerTestClient a, b;
    QVERIFY(a.connectTo(m_server.port()) && b.connectTo(m_server.port()));
    QCOMPARE(a.login(NodeA, QStringLiteral("MARIA"), QStringLiteral("ΚΩΔΙΚΟΣ")), m_mariaId);
    QCOMPARE(b.login(NodeB, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    // A names B's node and the administrator: the lock is still A's.
    QCOMPARE(lock(a, NodeB, 20, QStringLiteral("5"), 1).retCode, 1);
    const TOxalLockInfo refused = lock(b, NodeB, 20, QStringLiteral("5"));
    QCOMPARE(refused.retCode, 0);
    QCOMPARE(refused.userId, m_mariaId);
    QCOMPARE(refused.nodeId, NodeA);
    QCOMPARE(refused.station, QStringLiteral("PC-TEST"));
    // Nor can B release it by naming A's node.
    QCOMPARE(release(b, NodeA, 20, QStringLiteral("5")), 0);
    const TOxalTableImage rows = m_server.query(
        QStringLiteral("select LCK_NODEID, LCK_USRID, LCK_DESCR from T_LOCK_RECS where LCK_TABLEID = 20"));
    QCOMPARE(rows.rows.size(), 1);
    QCOMPARE(rows.rows[0], (QList<QVariant>{NodeA, qint64(m_mariaId), QStringLiteral("Καρτέλα υπόθεσης")}));
}

void TestRecordLocks::sameNodeLockingAgainIsGranted()
{
    const QString NodeA = newNode();
    TServerTestClient a;
    QVERIFY(a.connectTo(m_server.port()));
    QCOMPARE(a.login(NodeA, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    QCOMPARE(lock(a, NodeA, 30, QStringLiteral("7")).retCode, 1);
    QCOMPARE(lock(a, NodeA, 30, QStringLiteral("7")).retCode, 1);
    QCOMPARE(release(a, NodeA, 30, QStringLiteral("7")), 1);
    QCOMPARE(release(a, NodeA, 30, QStringLiteral("7")), 0);
}

void TestRecordLocks::wholeTableIsRowMinus9999()
{
    const QString NodeA = newNode(), NodeB = newNode();
    TServerTestClient a, b;
    QVERIFY(a.connectTo(m_server.port()) && b.connectTo(m_server.port()));
    QCOMPARE(a.login(NodeA, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    QCOMPARE(b.login(NodeB, QStringLiteral("MARIA"), QStringLiteral("ΚΩΔΙΚΟΣ")), m_mariaId);
    QCOMPARE(lock(a, NodeA, 50, QStringLiteral("-9999")).retCode, 1);
    QCOMPARE(lock(b, NodeB, 50, QStringLiteral("-9999")).retCode, 0);
    QCOMPARE(release(a, NodeA, 50, QStringLiteral("-9999")), 1);
    QCOMPARE(lock(b, NodeB, 50, QStringLiteral("-9999")).retCode, 1);
}

void TestRecordLocks::onlyTheHolderReleases()
{
    const QString NodeA = newNode(), NodeB = newNode();
    TServerTestClient a, b;
    QVERIFY(a.connectTo(m_server.port()) && b.connectTo(m_server.port()));
    QCOMPARE(a.login(NodeA, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    QCOMPARE(b.login(NodeB, QStringLiteral("MARIA"), QStringLiteral("ΚΩΔΙΚΟΣ")), m_mariaId);
    QCOMPARE(lock(a, NodeA, 60, QStringLiteral("1")).retCode, 1);
    QCOMPARE(release(b, NodeB, 60, QStringLiteral("1")), 0);
    QCOMPARE(release(b, NodeB, 60, QStringLiteral("2")), 0);
    QCOMPARE(lock(b, NodeB, 60, QStringLiteral("1")).retCode, 0);
}

void TestRecordLocks::droppedConnectionReleasesItsLocks()
{
    const QString NodeA = newNode(), NodeB = newNode();
    TServerTestClient b;
    QVERIFY(b.connectTo(m_server.port()));
    QCOMPARE(b.login(NodeB, QStringLiteral("MARIA"), QStringLiteral("ΚΩΔΙΚΟΣ")), m_mariaId);
    {
        TServerTestClient a;
        QVERIFY(a.connectTo(m_server.port()));
        QCOMPARE(a.login(NodeA, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
        QCOMPARE(lock(a, NodeA, 70, QStringLiteral("123")).retCode, 1);
        QCOMPARE(lock(a, NodeA, 71, QStringLiteral("-9999")).retCode, 1);
        QCOMPARE(lock(b, NodeB, 70, QStringLiteral("123"), m_mariaId).retCode, 0);
    }
    QTRY_COMPARE(lock(b, NodeB, 70, QStringLiteral("123"), m_mariaId).retCode, 1);
    QCOMPARE(lock(b, NodeB, 71, QStringLiteral("-9999"), m_mariaId).retCode, 1);
}

void TestRecordLocks::loginUnderAnotherNodeReleasesTheFirstNodesLocks()
{
    const QString NodeA = newNode(), NodeB = newNode();
    TServerTestClient a;
    QVERIFY(a.connectTo(m_server.port()));
    QCOMPARE(a.login(NodeA, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    QCOMPARE(lock(a, NodeA, 80, QStringLiteral("1")).retCode, 1);
    QCOMPARE(a.login(NodeB, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    QCOMPARE(m_server.query(QStringLiteral("select count(*) from T_LOCK_RECS where LCK_NODEID = ?"), {NodeA})
                 .rows[0][0].toInt(), 0);
}

void TestRecordLocks::badRowIdIsAnError_data()
{
    QTest::addColumn<QString>("row");
    QTest::newRow("empty") << QString();
    QTest::newRow("letters") << QStringLiteral("12a");
    QTest::newRow("fraction") << QStringLiteral("1.5");
    QTest::newRow("sql") << QStringLiteral("1 or 1=1");
}

void TestRecordLocks::badRowIdIsAnError()
{
    const QString NodeA = newNode();
    QFETCH(QString, row);
    TServerTestClient a;
    QVERIFY(a.connectTo(m_server.port()));
    QCOMPARE(a.login(NodeA, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")), 1);
    const TOxalReply locked = a.call(OxalService::Advf, OxalFunction::RequestLock,
                                     {NodeA, QString(), QString(), 90, row, 1, QString(), QString()});
    QVERIFY(locked.isError());
    QVERIFY(locked.error.contains(QLatin1String("not a whole number")));
    QVERIFY(a.call(OxalService::Advf, OxalFunction::ReleaseLock, {NodeA, 90, row, 0, QString()}).isError());
}

void TestRecordLocks::locksNeedALogin()
{
    const QString NodeA = newNode();
    TServerTestClient a;
    QVERIFY(a.connectTo(m_server.port()));
    QCOMPARE(a.call(OxalService::Advf, OxalFunction::RequestLock,
                    {NodeA, QString(), QString(), 9, QStringLiteral("1"), 1, QString(), QString()}).error,
             QStringLiteral("not logged in"));
}

void TestRecordLocks::racingNodesGetEachLockOnce()
{
    constexpr int Rows = 15;
    constexpr int Racers = 3;
    QList<QList<qint64>> outcomes(Racers);
    std::latch allDone(Racers); // a node that left would free its locks for the others
    QList<QThread *> racers;
    for (int r = 0; r < Racers; ++r) {
        racers.append(QThread::create([this, r, &outcomes, &allDone] {
            TServerTestClient client;
            const QString node = newNode();
            if (client.connectTo(m_server.port()) && client.login(node, QStringLiteral("ADMIN"), QStringLiteral("ADMIN1")) == 1)
                for (int row = 0; row < Rows; ++row)
                    outcomes[r].append(lock(client, node, 95, QString::number(row)).retCode);
            allDone.arrive_and_wait();
        }));
    }
    for (QThread *racer : racers)
        racer->start();
    for (QThread *racer : racers) {
        QVERIFY(racer->wait(60000));
        delete racer;
    }
    for (int row = 0; row < Rows; ++row) {
        int granted = 0;
        for (int r = 0; r < Racers; ++r) {
            QCOMPARE(outcomes[r].size(), Rows);
            QVERIFY(outcomes[r][row] == 0 || outcomes[r][row] == 1); // refused, never failed
            granted += outcomes[r][row] == 1 ? 1 : 0;
        }
        QCOMPARE(granted, 1);
    }
}

QTEST_GUILESS_MAIN(TestRecordLocks)
#include "tst_RecordLocks.moc"
