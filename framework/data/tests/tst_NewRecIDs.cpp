/*
 * Draws blocks of record IDs from database generators through logged-in workstations and checks
 * that blocks follow each other, stay apart when two clients draw at once, and are refused with
 * one message when the request is bad. All tests use one running server, whose generators keep
 * their values from test to test. Expected numbers are therefore counted from an ID drawn within
 * the test and not written as constants. The message recorder is emptied before each test, so its
 * count covers that test alone.
 */
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <Oxal_FrameworkTexts.h>
#include <Oxal_MessageRecorder.h>

#include <QtTest>

#include <memory>

class TestNewRecIDs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void blocksFollowEachOtherAndNeverOverlap();
    void twoClientsAtOnceNeverShareAnID();
    void severalGeneratorsInOneRequest();
    void refusedRequestsGiveMinusOne_data();
    void refusedRequestsGiveMinusOne();

private:
    TTestOffice m_server;
    TOxalMessageRecorder m_messages;
};

void TestNewRecIDs::initTestCase()
{
    Oxal_InitFrameworkTexts();
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    // These two generators are the only ones the test creates; GEN_NOPE_ID in the refusal rows
    // relies on not being among them.
    m_server.execute(QStringLiteral("create generator GEN_TEST_ID"));
    m_server.execute(QStringLiteral("create generator GEN_OTHER_ID"));
}

void TestNewRecIDs::init()
{
    m_messages.clear();
}

void TestNewRecIDs::blocksFollowEachOtherAndNeverOverlap()
{
    TTestWorkstation client(m_server.port());
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(client.logIn(TTestOffice::adminUser(), TTestOffice::adminPassword())));
    // If this block starts at 1 it covers 1 to 5, the next starts at 6 and the single ID after it
    // is 11. The lower-case name must draw from the same generator for that to hold.
    const int first = client.dm.Get_NewRec_ID(QStringLiteral("GEN_TEST_ID"), 5);
    const int second = client.dm.Get_NewRec_ID(QStringLiteral("gen_test_id"), 5);
    QVERIFY(first > 0);
    QCOMPARE(second, first + 5);
    QCOMPARE(client.dm.Get_NewRec_ID(QStringLiteral("GEN_TEST_ID"), 1), second + 5);
    QCOMPARE(m_messages.count(), 0);
}

void TestNewRecIDs::twoClientsAtOnceNeverShareAnID()
{
    constexpr int Blocks = 40;
    constexpr int BlockSize = 5;
    // Each thread appends only to its own list and the main thread reads them after both have
    // ended, so no lock is needed.
    QList<int> firsts[2];
    std::unique_ptr<QThread> workers[2];
    for (int w = 0; w < 2; ++w) {
        workers[w].reset(QThread::create([this, &firsts, w] {
            TTestWorkstation client(m_server.port());
            // A failed login just ends the thread; its list stays empty and the size check in the
            // main thread reports it.
            if (!TOxal_ClientKbm_DM::IsUserID(client.logIn(TTestOffice::adminUser(), TTestOffice::adminPassword())))
                return;
            for (int i = 0; i < Blocks; ++i)
                firsts[w].append(client.dm.Get_NewRec_ID(QStringLiteral("GEN_TEST_ID"), BlockSize));
        }));
    }
    // Both threads exist before either starts, which makes their requests more likely to overlap.
    for (auto &worker : workers)
        worker->start();
    // The wait comes before any check, because a failed check returns at once and would destroy a
    // QThread that is still running.
    for (auto &worker : workers)
        worker->wait();
    QCOMPARE(firsts[0].size(), Blocks);
    QCOMPARE(firsts[1].size(), Blocks);
    QSet<int> taken;
    for (const QList<int> &list : firsts) {
        // 80 blocks of 5 make 400 IDs. Each block is checked against the earlier ones before it is
        // added, and a refused draw, -1, fails the first check.
        for (int first : list) {
            QVERIFY(first > 0);
            for (int id = first; id < first + BlockSize; ++id)
                QVERIFY2(!taken.contains(id), qPrintable(QStringLiteral("ID %1 handed out twice").arg(id)));
            for (int id = first; id < first + BlockSize; ++id)
                taken.insert(id);
        }
    }
}

// The blocks of one request are each consecutive, in the pairs' order, and
// a generator named twice gives two blocks that follow each other.
void TestNewRecIDs::severalGeneratorsInOneRequest()
{
    TTestWorkstation client(m_server.port());
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(client.logIn(TTestOffice::adminUser(), TTestOffice::adminPassword())));
    const int test = client.dm.Get_NewRec_ID(QStringLiteral("GEN_TEST_ID"), 1);
    const int other = client.dm.Get_NewRec_ID(QStringLiteral("GEN_OTHER_ID"), 1);
    const QList<int> firsts = client.dm.Get_NewRec_IDs(
        {{QStringLiteral("GEN_TEST_ID"), 3}, {QStringLiteral("gen_other_id"), 2}, {QStringLiteral("GEN_TEST_ID"), 1}});
    // With test 10 and other 4, the blocks are 11 to 13, 5 to 6, and 14. The next single draws are
    // then 15 and 7, so nothing was skipped.
    QCOMPARE(firsts, (QList<int>{test + 1, other + 1, test + 4}));
    QCOMPARE(client.dm.Get_NewRec_ID(QStringLiteral("GEN_TEST_ID"), 1), test + 5);
    QCOMPARE(client.dm.Get_NewRec_ID(QStringLiteral("GEN_OTHER_ID"), 1), other + 3);
    QCOMPARE(m_messages.count(), 0);
}

void TestNewRecIDs::refusedRequestsGiveMinusOne_data()
{
    QTest::addColumn<QString>("generator");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("withOthers"); // asked as the second of two blocks
    // Each bad request is tried alone and as the second block of a request, six rows in all.
    for (const bool withOthers : {false, true}) {
        const char *how = withOthers ? "among others" : "alone";
        QTest::addRow("unknown generator, %s", how) << QStringLiteral("GEN_NOPE_ID") << 1 << withOthers;
        // The whole text counts as a generator name and is refused; the last check of the test
        // shows that GEN_TEST_ID did not jump by 1000.
        QTest::addRow("SQL in the name, %s", how)
            << QStringLiteral("GEN_TEST_ID, 1000) from rdb$database --") << 1 << withOthers;
        QTest::addRow("count of none, %s", how) << QStringLiteral("GEN_TEST_ID") << 0 << withOthers;
    }
}

// A refused block shows its generator's name once and gives no ID; a block
// drawn before it in the same request only leaves its numbers unused.
void TestNewRecIDs::refusedRequestsGiveMinusOne()
{
    QFETCH(QString, generator);
    QFETCH(int, count);
    QFETCH(bool, withOthers);
    TTestWorkstation client(m_server.port());
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(client.logIn(TTestOffice::adminUser(), TTestOffice::adminPassword())));
    const int before = client.dm.Get_NewRec_ID(QStringLiteral("GEN_TEST_ID"), 1);
    // Cleared again after the login and the first draw, so the count of 1 below belongs to the
    // refused request.
    m_messages.clear();
    // A request for several blocks fails as a whole with an empty list, even though its first
    // block was good; a single one gives -1.
    if (withOthers)
        QVERIFY(client.dm.Get_NewRec_IDs({{QStringLiteral("GEN_TEST_ID"), 1}, {generator, count}}).isEmpty());
    else
        QCOMPARE(client.dm.Get_NewRec_ID(generator, count), -1);
    QCOMPARE(m_messages.count(), 1);
    QCOMPARE(m_messages.last().text, QStringLiteral("Σφάλμα στο Νέο ID: ") + generator);
    // With 20 drawn before, a lone refusal takes nothing and the next ID is 21. Among others, the
    // good block has used 21, so the next is 22.
    QCOMPARE(client.dm.Get_NewRec_ID(QStringLiteral("GEN_TEST_ID"), 1), before + (withOthers ? 2 : 1));
}

QTEST_MAIN(TestNewRecIDs)
#include "tst_NewRecIDs.moc"
