// The action lists' long runs against a real server, with a user who pokes
// at the window while it works: the start command again, another command,
// the window asked for again and a close answered "Άκυρο". Each run is to
// search and read once, and to give its window back as it found it.
#include <Tavrion_LongRunProbe.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_WindLib.h>
#include <Vell_AllEnerg.h>
#include <Vell_AllEnergCurr.h>
#include <Vell_ApplInfo.h>
#include <Vell_TreeCodes.h>

#include <QAction>
#include <QCborValue>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString longRunCloseQuestion = u"Η εργασία βρίσκεται σε εξέλιξη. Να διακοπεί;"_s;
constexpr int longRunAnswerCancel = 1;
constexpr int longRunAction = 874000;
constexpr int longRunSet = 874100;
constexpr int longRunPlainType = 1007;
// Years ahead of every demo action, so that the period finds the test's own.
constexpr int longRunPeriodStart = 1000;
constexpr int longRunActionsRecType = 1024;

int requestsNaming(const TRecordingProxy &proxy, const QString &text)
{
    int found = 0;
    for (const TOxalRequest &request : proxy.requests()) {
        const QByteArray args = request.encodedArgs.isEmpty() ? QCborValue(request.args).toCbor() : request.encodedArgs;
        if (args.contains(text.toUtf8()))
            ++found;
    }
    return found;
}

} // namespace

class TestRecordsLongRuns : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void runsHoldTheirWindow_data();
    void runsHoldTheirWindow();

private:
    TVell_BaseAllEnergF *prepare(const QString &run);
    QAction *startCommand(const QString &run, TVell_BaseAllEnergF &list) const;
    QList<TTestLongRunProbe::Poke> pokes(const QString &run, TVell_BaseAllEnergF &list);
    // The searches and the readings of the list the run sent.
    QPair<int, int> product() const;

    TTestOffice m_server;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestRecordsLongRuns::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_server.port());
    m_desk = std::make_unique<TTestWindowDesk>(m_proxy->port(), u"PC-91"_s);
    QVERIFY(m_desk->open(1200, 900));
    m_desk->info.Appl_Level = 600;
    Vell_InitEnTypeRoots();
    const auto cases = m_server.query(u"select first 1 YP_ID from T_YPOTHES order by YP_ID"_s).rows;
    QCOMPARE(cases.size(), 1);
    m_server.execute(u"insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_MEMO) "
                     "values (?, ?, ?, ?, ?, '+', 'Ενέργεια περιόδου')"_s,
                     {longRunAction, longRunPlainType, cases.at(0).at(0), User_Info->User_id,
                      QDate::currentDate().addDays(longRunPeriodStart + 1)});
    m_server.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_ATTR, "
                     "RST_NUMOFRECS, RST_NUMOFRECS_ACT) values (?, 'Ενέργειες δοκιμής', 7168, ?, ?, 0, 1, 1)"_s,
                     {longRunSet, User_Info->User_id, User_Info->User_id});
    m_server.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                     "values (0, ?, ?, ?, 1)"_s,
                     {longRunSet, longRunAction, longRunActionsRecType});
}

void TestRecordsLongRuns::cleanupTestCase()
{
    m_desk.reset();
    m_server.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {longRunSet});
    m_server.execute(u"delete from T_ENERG where EN_ID = ?"_s, {longRunAction});
}

void TestRecordsLongRuns::init()
{
    Init_GlWindArray();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_desk->info.MaxRR.MaxYpEnergGen = 10000;
    m_desk->info.MaxRR.MaxYpEnergCurr = 10000;
}

void TestRecordsLongRuns::cleanup()
{
    Test_DiscardWindowOfKind(TCurrEnergF::WindowKind);
    Test_DiscardWindowOfKind(TVell_AllEnergF::WindowKind);
    m_messages.reset();
}

void TestRecordsLongRuns::runsHoldTheirWindow_data()
{
    QTest::addColumn<QString>("run");
    QTest::newRow("period actions search") << u"period"_s;
    QTest::newRow("set list reload") << u"setReload"_s;
}

TVell_BaseAllEnergF *TestRecordsLongRuns::prepare(const QString &run)
{
    if (run == u"period"_s) {
        Vell_ShowCurrEnerg();
        auto *list = qobject_cast<TCurrEnergF *>(Find_WindowForm(TCurrEnergF::WindowKind, 0));
        if (list) {
            list->ADate->SetDateFrom(Oxal_Today() + longRunPeriodStart);
            list->ADate->SetDateTo(Oxal_Today() + longRunPeriodStart + 10);
        }
        return list;
    }
    Vell_ShowEnergListOfSet(longRunSet);
    return qobject_cast<TVell_AllEnergF *>(Find_WindowForm(TVell_AllEnergF::WindowKind, 0));
}

QAction *TestRecordsLongRuns::startCommand(const QString &run, TVell_BaseAllEnergF &list) const
{
    return run == u"period"_s ? list.DoFindL : list.DoReloadL;
}

QList<TTestLongRunProbe::Poke> TestRecordsLongRuns::pokes(const QString &run, TVell_BaseAllEnergF &list)
{
    QAction *start = startCommand(run, list);
    TVell_BaseAllEnergF *window = &list;
    const auto askAgain = run == u"period"_s ? std::function<void()>([] { Vell_ShowCurrEnerg(); })
                                             : std::function<void()>([] { Vell_ShowEnergListOfSet(longRunSet); });
    return {{u"start again"_s, [window, start] { TTestLongRunProbe::pressCommand(window, start); }},
            {u"another command"_s, [window] { TTestLongRunProbe::pressCommand(window, window->DispSettingsL); }},
            {u"asked again"_s, askAgain},
            {u"close"_s, [window] { window->close(); }}};
}

QPair<int, int> TestRecordsLongRuns::product() const
{
    return {int(m_proxy->requests(OxalFunction::RecSetActionsMake).size()),
            requestsNaming(*m_proxy, u"RSD_RECTYPE=%1 and RSD_RECSET="_s.arg(longRunActionsRecType))};
}

void TestRecordsLongRuns::runsHoldTheirWindow()
{
    QFETCH(QString, run);
    TVell_BaseAllEnergF *list = prepare(run);
    QVERIFY(list);
    QVERIFY(QTest::qWaitForWindowExposed(list));
    // A run with nobody poking tells what one run sends.
    m_proxy->clear();
    TTestLongRunProbe::pressCommand(list, startCommand(run, *list));
    QTRY_VERIFY(!TOxalLongRun::Holds(list));
    const QPair<int, int> once = product();
    QVERIFY(once.second > 0);
    QVERIFY(list->GAllEnQ->isActive());
    const int shownSet = list->DispSet.SetID;
    const bool settingsShown = list->DispSettingsL->isChecked();

    const TTestCommandStates before(list);
    m_messages->clear();
    m_messages->queueAnswer(longRunAnswerCancel);
    m_proxy->clear();
    TTestLongRunProbe probe(list, pokes(run, *list));
    TTestLongRunProbe::pressCommand(list, startCommand(run, *list));
    QTRY_VERIFY(!TOxalLongRun::Holds(list));
    QVERIFY(probe.foundRunning());
    QCOMPARE(probe.done.size(), 4);
    QCOMPARE(product(), once);
    QCOMPARE(before.changedIn(list), QStringList());
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, longRunCloseQuestion);
    QVERIFY(list->isVisible());
    QVERIFY(list->GAllEnQ->isActive());
    QCOMPARE(list->DispSettingsL->isChecked(), settingsShown);
    if (run != u"period"_s)
        QCOMPARE(list->DispSet.SetID, shownSet);
}

QTEST_MAIN(TestRecordsLongRuns)
#include "tst_LongRuns.moc"
