// The collection's long runs over the demo office of a real server, behind a
// recording proxy: while each run goes, the user presses its command again
// and another command of the window, asks for the window again from the menu
// and tries to close it. Each run then did what one run does, once, and the
// window's commands are as they were.

#include "CollectionTestSupport.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLRadioButton.h>
#include <Tavrion_LongRunProbe.h>
#include <Vell_CollCaseSet_Disp.h>
#include <Vell_CollProcess.h>

#include <QAction>
#include <QCheckBox>
#include <QPointer>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int FirstRunCase = 37301;
constexpr int RunCases = 40;
constexpr int RunSetID = 37801;
const QString RunQuestion = u"Η εργασία βρίσκεται σε εξέλιξη. Να διακοπεί;"_s;

enum class TCollectionRun { ProgressFind, CaseSetStatistics };

// A run as the user meets it: its window, the command that starts it,
// another command of the window, the menu's way to the window, what sets the
// next run up, and what the run produced, told as text.
struct TRunUnderTest
{
    QPointer<QWidget> window;
    QAction *start = nullptr;
    QAction *other = nullptr;
    std::function<void()> showAgain;
    std::function<void()> prepare;
    std::function<QString()> produced;
};

} // namespace

Q_DECLARE_METATYPE(TCollectionRun)

class TestCollectionLongRuns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void inputMidRunIsDropped_data();
    void inputMidRunIsDropped();

private:
    TRunUnderTest open(TCollectionRun run);
    TRunUnderTest progressFind();
    TRunUnderTest caseSetStatistics();
    QString reads() const;

    TCollectionDesk m_fixture;
};

void TestCollectionLongRuns::initTestCase()
{
    QVERIFY2(m_fixture.start(u"PC-37"_s), qPrintable(m_fixture.office.errorText()));
    Test_MakeCollectionCases(m_fixture.office, FirstRunCase, RunCases, u"ΜΕ-"_s);
    m_fixture.office.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_NUMOFRECS, "
                             "RST_NUMOFRECS_ACT, RST_ATTR) values (?, 'Μακρές εργασίες', 34, ?, ?, 1)"_s,
                             {RunSetID, RunCases, RunCases});
    m_fixture.office.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                             "select 0, ?, YP_ID, 34, 1 from T_YPOTHES where YP_ID >= ? and YP_ID < ?"_s,
                             {RunSetID, FirstRunCase, FirstRunCase + RunCases});
}

void TestCollectionLongRuns::cleanupTestCase()
{
    m_fixture.desk.reset();
}

void TestCollectionLongRuns::init()
{
    m_fixture.beginTest(FirstRunCase);
}

void TestCollectionLongRuns::cleanup()
{
    Test_DiscardWindowsOfKinds(
        {TVellCollProcessF::WindowKind, TVell_CollCaseSetDispF::WindowKind});
    m_fixture.messages.reset();
}

QString TestCollectionLongRuns::reads() const
{
    return u"requests %1"_s.arg(m_fixture.proxy->requests().size());
}

TRunUnderTest TestCollectionLongRuns::open(TCollectionRun run)
{
    switch (run) {
    case TCollectionRun::ProgressFind: return progressFind();
    case TCollectionRun::CaseSetStatistics: return caseSetStatistics();
    }
    return {};
}

// Every case of the office: an assignment for each start date.
TRunUnderTest TestCollectionLongRuns::progressFind()
{
    TVell_CollectionRoutes &routes = m_fixture.desk->info.Registry->Routes.Collection;
    routes.Vell_ShowCollProcess.Run(u"Εξέλιξη"_s);
    auto *window = Test_ShownWindow<TVellCollProcessF>();
    if (!window)
        return {};
    window->NoCustOn->SetChecked(true);
    return {window, window->DoFindLAction, window->ExpToXLSLAction,
            [&routes] { routes.Vell_ShowCollProcess.Run(u"Εξέλιξη"_s); }, [this] { m_fixture.proxy->clear(); },
            [this, window] { return reads() + u", assignments %1"_s.arg(window->DatesM->recordCount()); }};
}

TRunUnderTest TestCollectionLongRuns::caseSetStatistics()
{
    TVell_CollectionRoutes &routes = m_fixture.desk->info.Registry->Routes.Collection;
    routes.Vell_ShowCollCaseSetDisp.Run(u"Set"_s);
    auto *window = Test_ShownWindow<TVell_CollCaseSetDispF>();
    if (!window)
        return {};
    window->lastOn->setChecked(false);
    window->SelectOwnerFilter(TVell_BaseSetSelectF::AllSets);
    window->DescrOn->setChecked(false);
    window->Get_Data();
    // The check marks the user puts on the sets to compute.
    TOxalDataSet &rows = *window->GYQ;
    for (rows.first(); !rows.eof(); rows.next()) {
        rows.edit();
        rows.fieldByName(u"TEMP_SEL"_s).setValue(1);
        rows.post();
    }
    rows.first();
    return {window, window->DoGetMoreL, nullptr, [&routes] { routes.Vell_ShowCollCaseSetDisp.Run(u"Set"_s); },
            [this] { m_fixture.proxy->clear(); }, [this] { return reads(); }};
}

void TestCollectionLongRuns::inputMidRunIsDropped_data()
{
    QTest::addColumn<TCollectionRun>("run");
    QTest::newRow("collection progress: the search") << TCollectionRun::ProgressFind;
    QTest::newRow("case sets: the statistics") << TCollectionRun::CaseSetStatistics;
}

void TestCollectionLongRuns::inputMidRunIsDropped()
{
    QFETCH(TCollectionRun, run);
    TRunUnderTest test = open(run);
    QVERIFY(test.window);
    // Wide enough that the tool bar shows its commands as buttons.
    QWidget *frame = test.window->parentWidget() ? test.window->parentWidget() : test.window.data();
    frame->showMaximized();
    // One run alone tells what one run produces.
    test.prepare();
    TTestLongRunProbe::pressCommand(test.window, test.start);
    const QString oneRun = test.produced();

    test.prepare();
    const TTestCommandStates before(test.window);
    m_fixture.messages->queueAnswer(1);
    const int messagesBefore = m_fixture.messages->count();
    QList<TTestLongRunProbe::Poke> pokes{
        {u"start again"_s, [&] { TTestLongRunProbe::pressCommand(test.window, test.start); }},
        {u"the menu"_s, test.showAgain},
        {u"close"_s, [&] { test.window->close(); }}};
    if (test.other)
        pokes.append({u"another command"_s, [&] { TTestLongRunProbe::pressCommand(test.window, test.other); }});
    TTestLongRunProbe probe(test.window, pokes);
    TTestLongRunProbe::pressCommand(test.window, test.start);
    QVERIFY(probe.foundRunning());
    QCOMPARE(probe.done.size(), pokes.size());
    QCOMPARE(test.produced(), oneRun);
    QVERIFY(test.window);
    QVERIFY(test.window->isVisible());
    QCOMPARE(m_fixture.messages->count(), messagesBefore + 1);
    QCOMPARE(m_fixture.messages->last().text, RunQuestion);
    QVERIFY(!TOxalLongRun::AnyRunning());
    QCOMPARE(before.changedIn(test.window), QStringList());
}

QTEST_MAIN(TestCollectionLongRuns)
#include "tst_LongRuns.moc"
