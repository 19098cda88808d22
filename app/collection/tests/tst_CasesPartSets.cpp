/*
 * Checks the text lists of working sets, written as numbers between bars such as |-1|-3|, and the
 * batch that gives cases to handlers. The list and batch text tests call plain functions, while
 * the last test writes to a real server and reads the rows back. Its workstation talks through a
 * recording proxy, so requests can be counted. Office, proxy and workstation start in that order,
 * because each needs the port of the one before.
 */
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Protocol.h>
#include <Oxal_ServerError.h>
#include <Oxal_TableImage.h>
#include "CollectionTestSupport.h"

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>
#include <Vell_CasesPartSets.h>

#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// The working sets' lists of the distribution of cases, and the assignment
// of every case to its set's handler as one batch on a real server.

namespace {

constexpr int FirstPartCase = 36601;
constexpr int PartCases = 300;

} // namespace

class TestCasesPartSets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void listsKeepEverySetInOrder_data();
    void listsKeepEverySetInOrder();
    void removingTakesEveryOccurrence_data();
    void removingTakesEveryOccurrence();
    void batchIsWrittenFromNumbersAndTheDate();
    void assigningIsOneRequestAndAllOrNothing();

private:
    QList<TVell_CaseHandler> allCases(int handler) const;
    int count(const QString &sql);

    // Members are destroyed in reverse order: the workstation goes before the proxy it talks
    // through, and the proxy before the office.
    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_station;
};

void TestCasesPartSets::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_station = std::make_unique<TTestWorkstation>(m_proxy->port(), u"PC-31"_s);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_station->logIn(u"DEMO"_s, TTestOffice::demoPassword())));
    Test_MakeCollectionCases(m_office, FirstPartCase, PartCases, u"Κ-"_s);
}

void TestCasesPartSets::init()
{
    // QtTest runs this before each test function and data row, so no handler period is left over
    // from an earlier test.
    m_office.execute(u"delete from T_CROSSCASE_COLL where CCC_CASE >= ?"_s, {FirstPartCase});
    m_proxy->clear();
}

QList<TVell_CaseHandler> TestCasesPartSets::allCases(int handler) const
{
    QList<TVell_CaseHandler> cases;
    // Handlers alternate: with handler 1, case 36601 gets 1, 36602 gets 2, and so on, which makes
    // 150 cases for each.
    for (int i = 0; i < PartCases; ++i)
        cases << TVell_CaseHandler{FirstPartCase + i, handler + i % 2};
    return cases;
}

int TestCasesPartSets::count(const QString &sql)
{
    // The statement must hold exactly one parameter, bound to the first case, and return a row.
    return m_office.query(sql, {FirstPartCase}).rows.at(0).at(0).toInt();
}

void TestCasesPartSets::listsKeepEverySetInOrder_data()
{
    QTest::addColumn<QList<int>>("added");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("first");
    QList<int> twelve;
    QString twelveList = u"|"_s;
    // Twelve sets bring -1 together with -11 and -12, whose text begins the same way.
    for (int set = -1; set >= -12; --set) {
        twelve << set;
        twelveList += QString::number(set) + u'|';
    }
    // An empty list is a single bar, and its first set reads as 0.
    QTest::newRow("none") << QList<int>{} << u"|"_s << 0;
    QTest::newRow("-1 then -3") << QList<int>{-1, -3} << u"|-1|-3|"_s << -1;
    QTest::newRow("-11 then -1") << QList<int>{-11, -1} << u"|-11|-1|"_s << -11;
    QTest::newRow("twelve sets") << twelve << twelveList << -1;
}

void TestCasesPartSets::listsKeepEverySetInOrder()
{
    QFETCH(QList<int>, added);
    QFETCH(QString, list);
    QFETCH(int, first);
    QString built = Vell_NoSetList;
    for (int set : added)
        built = Vell_SetListAdd(built, set);
    QCOMPARE(built, list);
    QCOMPARE(Vell_SetListFirst(built), first);
    for (int set : added)
        QVERIFY(Vell_SetListHas(built, set));
    // The text -13 begins like -1, so a search that ignored the closing bar could find it wrongly.
    QVERIFY(!Vell_SetListHas(built, -13));
}

void TestCasesPartSets::removingTakesEveryOccurrence_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("rest");
    QTest::newRow("-1 of |-11|-1|") << u"|-11|-1|"_s << -1 << u"|-11|"_s;
    QTest::newRow("-1 of |-1|-12|") << u"|-1|-12|"_s << -1 << u"|-12|"_s;
    // Neighbours share a bar: replacing |-1| by | in one pass over |-1|-1| would leave |-1|
    // behind.
    QTest::newRow("twice") << u"|-1|-1|"_s << -1 << u"|"_s;
    QTest::newRow("the only one") << u"|-3|"_s << -3 << u"|"_s;
    QTest::newRow("not there") << u"|-3|"_s << -4 << u"|-3|"_s;
}

void TestCasesPartSets::removingTakesEveryOccurrence()
{
    QFETCH(QString, list);
    QFETCH(int, set);
    QFETCH(QString, rest);
    QCOMPARE(Vell_SetListRemove(list, set), rest);
}

void TestCasesPartSets::batchIsWrittenFromNumbersAndTheDate()
{
    const QStringList lines =
        Vell_CaseHandlerBatch({{12, 3}, {13, 0}}, Oxal_EncodeDate(2026, 4, 1), 7);
    QCOMPARE(lines, QStringList{u"!execute block as begin execute procedure PR_CASE_TO_CCC_USER(12, 3, '2026/04/01', 7, 1); "
                                "execute procedure PR_CASE_TO_CCC_USER(13, 0, '2026/04/01', 7, 1); end;"_s});
    // One call more than a block holds must open a second block with that single call.
    QList<TVell_CaseHandler> many(Vell_CaseHandlerBlockCalls + 1, TVell_CaseHandler{5, 1});
    const QStringList blocks = Vell_CaseHandlerBatch(many, Oxal_EncodeDate(2026, 4, 1), 7);
    QCOMPARE(blocks.size(), 2);
    QCOMPARE(blocks.at(1).count(u"execute procedure"_s), 1);
    QVERIFY(blocks.at(0).size() < 32000);
}

// A check of this test refuses the third case's new period: no case gets
// one. The same division assigned twice changes no row the second time.
void TestCasesPartSets::assigningIsOneRequestAndAllOrNothing()
{
    TOxalKbmClientQuery query;
    m_station->dm.Assign_Queries({&query});
    const TDateTime day = Oxal_EncodeDate(2026, 4, 1);
    m_office.execute(u"alter table T_CROSSCASE_COLL add constraint CHK_TEST_THIRD check (CCC_CASE <> %1)"_s.arg(
        FirstPartCase + 2));
    // The refusal is only noted here and verified after the constraint is dropped, since a failing
    // check returns from the test at once.
    bool refused = false;
    try {
        Vell_AssignCaseHandlers(query, allCases(1), day, 1);
    } catch (const EOxalServerError &) {
        refused = true;
    }
    m_office.execute(u"alter table T_CROSSCASE_COLL drop constraint CHK_TEST_THIRD"_s);
    QVERIFY(refused);
    // The first two cases pass the constraint, so rows of theirs would show that the batch was
    // kept in part.
    QCOMPARE(count(u"select count(*) from T_CROSSCASE_COLL where CCC_CASE >= ?"_s), 0);

    // Forgets the refused attempt, so that the count below is of the second assignment alone.
    m_proxy->clear();
    Vell_AssignCaseHandlers(query, allCases(1), day, 1);
    QCOMPARE(m_proxy->requests(OxalFunction::QueryExecute).size(), 1);
    QCOMPARE(count(u"select count(*) from T_CROSSCASE_COLL where CCC_CASE >= ? and CCC_ENDDATE is null"_s), PartCases);
    QCOMPARE(count(u"select count(*) from T_CROSSCASE_COLL where CCC_CASE >= ? and CCC_USER = 2"_s), PartCases / 2);
    // The row numbers and update times are compared too, so periods deleted and written anew with
    // equal handlers and dates would also show.
    const auto before = m_office.query(u"select CCC_ID, CCC_USER, CCC_BEGDATE, CCC_ENDDATE, CCC_WHEN_UPD "
                                       "from T_CROSSCASE_COLL where CCC_CASE >= ? order by CCC_ID"_s,
                                       {FirstPartCase})
                            .rows;
    Vell_AssignCaseHandlers(query, allCases(1), day, 1);
    QCOMPARE(m_office.query(u"select CCC_ID, CCC_USER, CCC_BEGDATE, CCC_ENDDATE, CCC_WHEN_UPD "
                            "from T_CROSSCASE_COLL where CCC_CASE >= ? order by CCC_ID"_s,
                            {FirstPartCase})
                 .rows,
             before);
}

QTEST_MAIN(TestCasesPartSets)
#include "tst_CasesPartSets.moc"
