// Which change notices the help-table cache reacts to: the product's logical
// table IDs, registered in the data module's notice hooks.

#include <Tavrion_TestWorkstation.h>

#include <Oxal_NoticeHooks.h>
#include <VellGlobals.h>
#include <Vell_HelpTableReloads.h>

#include <QtTest>

// Installs the cache's reactions into an empty set of notice hooks and asks, for one table ID at a
// time, which of three kinds is registered: whole table, one record or settings sections. Each
// data row builds its own workstation, form and hooks, so no registration carries over. No server
// is started, because registering sends nothing and no notice is delivered.
class TestNoticeReactions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tablesWithReactions_data();
    void tablesWithReactions();
};

void TestNoticeReactions::tablesWithReactions_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<bool>("wholeTable");
    QTest::addColumn<bool>("oneRecord");
    QTest::addColumn<bool>("sections");
    // The three flags are independent, and false is checked as strictly as true. Field sets, for
    // example, react both to the whole table and to one record.
    QTest::newRow("action types") << 16 << true << false << false;
    QTest::newRow("ledger accounts") << 27 << true << false << false;
    QTest::newRow("ledger periods") << 29 << true << false << false;
    QTest::newRow("creditor codes") << 61 << false << true << false;
    QTest::newRow("price lists") << 68 << true << false << false;
    QTest::newRow("scripts") << 200 << false << true << false;
    QTest::newRow("case aggregates") << 201 << true << false << false;
    QTest::newRow("field sets") << 202 << true << true << false;
    // Smaller category numbers are offset by 900, so category 13 is table 913 and category 111 is
    // table 1011. Four-digit and longer ones such as 1301 are used unchanged.
    QTest::newRow("category 1") << 901 << true << false << false;
    QTest::newRow("category 13") << 913 << true << false << false;
    QTest::newRow("category 17") << 917 << true << false << false;
    QTest::newRow("no category 18") << 918 << false << false << false;
    QTest::newRow("category 101") << 1001 << true << false << false;
    QTest::newRow("category 111") << 1011 << true << false << false;
    QTest::newRow("no category 112") << 1012 << false << false << false;
    QTest::newRow("category 1301") << 1301 << true << false << false;
    QTest::newRow("category 2303") << 2303 << true << false << false;
    QTest::newRow("category 10306") << 10306 << true << false << false;
    QTest::newRow("no category 8301") << 8301 << false << false << false;
    QTest::newRow("no category 2307") << 2307 << false << false << false;
    // 1000 lies just below the range that starts at 1001, but reacts by section only.
    QTest::newRow("settings sections") << 1000 << false << false << true;
    QTest::newRow("user labels") << 100004 << true << false << false;
    QTest::newRow("unknown table") << 77 << false << false << false;
}

void TestNoticeReactions::tablesWithReactions()
{
    QFETCH(int, table);
    QFETCH(bool, wholeTable);
    QFETCH(bool, oneRecord);
    QFETCH(bool, sections);
    TTestWorkstation station(quint16(0));
    TVellGlobF form;
    TOxalNoticeHooks hooks;
    Vell_Install_HelpTableReloads(hooks, form, station.dm);
    QCOMPARE(hooks.HasTable(table), wholeTable);
    QCOMPARE(hooks.HasRecord(table), oneRecord);
    QCOMPARE(hooks.HasSections(table), sections);
}

QTEST_MAIN(TestNoticeReactions)
#include "tst_NoticeReactions.moc"
