// Calls from the collection workbench through the telephony client, logged
// in at the stand-in telephony server in front of the office's server: what
// the collector's tool bar dials, a dial the exchange refuses, and the call
// report that follows every call.
#include "CollectionTestSupport.h"

#include <Oxal_DataSet.h>
#include <Oxal_FbAttachment.h>
#include <Oxal_Field.h>
#include <Tavrion_DemoOffice.h>
#include <Tavrion_TelsimPeer.h>
#include <Vell_SetupCommunication.h>
#include <Vell_TelDataMod.h>
#include <Vell_TelInfo.h>
#include <Vell_TelSounds.h>

#include <QLabel>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int TelHangGuardMs = 60000;
const QString TelLine = u"214"_s;
const QString TelAnsweredNumber = u"2109947321"_s;
const QString TelBusyNumber = u"2109947322"_s;
const TCallsDebtor TelDebtor{47400, 47401, 47411, 47421, TelAnsweredNumber};

} // namespace

class TestAllYpCollTelephony : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void singleCallIsPlacedAndRecorded();
    void refusedDialEndsTheCallState();
    void answeredCallBreaksTheRun();
    void callReportRefreshesThePhone();
    void firstCallAfterADisconnectGoesThrough();

private:
    TVell_AllYpCollF *openOnPhones(const QString &number);
    TTelephony_Info &tel() { return *m_desk->info.Tel_Info; }
    int recordedCalls(int kind, int result);
    TRefresh_TCD_RecInfo lastReport();

    TCollectionDesk m_fixture;
    TTestOffice &m_office = m_fixture.office;
    std::unique_ptr<TTestWindowDesk> &m_desk = m_fixture.desk;
    QTemporaryDir m_dir;
    TTelsimProcess m_peer;
    // The telephony client's clock for its pause between call requests,
    // moved on between tests instead of waiting.
    QDateTime m_now = QDateTime::currentDateTime();
};

void TestAllYpCollTelephony::initTestCase()
{
    QVERIFY2(m_fixture.start(u"PC-52"_s), qPrintable(m_office.errorText()));
    TelDebtor.insert(m_office);
    QString error;
    QVERIFY2(Tavrion_SetDemoTelephonyPassword(m_office.attachAsOwner(), Telsim_TestPassword, &error), qPrintable(error));
    const QString scenario = m_dir.filePath(u"calls.ini"_s);
    QFile file(scenario);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(u"[answered]\nPattern=%1\nOutcome=Answer\nTalkSecs=0.1\n[busy]\nPattern=%2\nOutcome=Busy\n"_s
                   .arg(TelAnsweredNumber, TelBusyNumber)
                   .toUtf8());
    file.close();
    QVERIFY2(m_peer.start(m_office.port(), scenario), qPrintable(m_peer.errors()));

    Vell_SetupCommunication(*m_desk->info.Registry);
    QVERIFY(Vell_TelDM());
    Vell_TelDM()->Clock = [this] { return m_now; };
    Vell_TelSoundHook() = [](const TVell_TelSound &) {}; // no speakers on a test machine
    TTelephony_Info &t = tel();
    t.Host = u"127.0.0.1"_s;
    t.Port = m_peer.port();
    t.LineID = TelLine;
    t.TelZephApplID = 1;
    t.Answer_NoiseKind = 0;
    t.DisplayConnectedMsg = false;
    t.AutoRefresh_YpColl = true;
    t.AutoRefresh_SyCard = false;
    const TOxalMessageRecorder refusals;
    QVERIFY(t.Connect_toTelServer_Holder());
    QVERIFY2(Vell_TelDM()->IsActive(), qPrintable(refusals.count() ? refusals.last().text : QString()));
}

void TestAllYpCollTelephony::cleanupTestCase()
{
    if (Vell_TelDM())
        Vell_TelDM()->Vell_Tel_DisconnectServer();
    m_desk.reset();
}

void TestAllYpCollTelephony::init()
{
    m_fixture.beginTest(TelDebtor.caseId);
    tel().Multi_Rec = {};
    {
        QMutexLocker lock(&tel().EventLock);
        tel().TCD_Rec = {};
    }
    m_office.execute(u"delete from T_COLL_TELCALLS_DONE where TCD_TEL = ?"_s, {TelDebtor.phone});
}

void TestAllYpCollTelephony::cleanup()
{
    // Every test's call ends with its report; none may reach the next test.
    QTRY_COMPARE_WITH_TIMEOUT(lastReport().RE_CTE_ID, TelDebtor.phone, TelHangGuardMs);
    m_fixture.endTest(TVell_AllYpCollF::WindowKind);
    m_now = m_now.addSecs(2);
}

TVell_AllYpCollF *TestAllYpCollTelephony::openOnPhones(const QString &number)
{
    m_office.execute(u"update T_COLL_TELS set CTE_TEL = ?, CTE_NOTES = 'Πρωί' where CTE_ID = ?"_s, {number, TelDebtor.phone});
    return Test_OpenWorkbenchOnPhones(m_desk->info, TelDebtor);
}

// The calls of the debtor's phone that the stand-in recorded, by the way of
// calling and the result; a call counts once both its rows are written, the
// call and its entry among the new calls.
int TestAllYpCollTelephony::recordedCalls(int kind, int result)
{
    return m_office
        .query(u"select count(*) from T_COLL_TELCALLS_DONE d join T_NEW_CALLS n on n.NCA_TCD = d.TCD_ID "
               "where d.TCD_TEL = ? and d.TCD_CALL_KIND = ? and d.TCD_RESULT = ?"_s,
               {TelDebtor.phone, kind, result})
        .rows.at(0).at(0).toInt();
}

// The last call report, as the receiving thread stored it.
TRefresh_TCD_RecInfo TestAllYpCollTelephony::lastReport()
{
    QMutexLocker lock(&tel().EventLock);
    return tel().TCD_Rec;
}

// The stand-in dials the number for the line and the debtor the workbench
// named, and writes the call under the phone it dialled.
void TestAllYpCollTelephony::singleCallIsPlacedAndRecorded()
{
    TVell_AllYpCollF *window = openOnPhones(TelAnsweredNumber);
    QVERIFY(window);
    const int calls = window->TelQ->fieldByName(u"CTE_CALLS"_s).asInteger();
    const int replies = window->TelQ->fieldByName(u"CTE_REPLIES"_s).asInteger();
    QVERIFY(Test_PressToolBarAction(window->ToolBar, window->CallTelL));
    QCOMPARE(window->TelQ->fieldByName(u"IS_PASSED_FORCALL"_s).asInteger(), 1);
    // The phone's counts and last times follow the call in the open workbench.
    QTRY_COMPARE_WITH_TIMEOUT(window->TelQ->fieldByName(u"CTE_CALLS"_s).asInteger(), calls + 1, TelHangGuardMs);
    QCOMPARE(window->TelQ->fieldByName(u"CTE_REPLIES"_s).asInteger(), replies + 1);
    QVERIFY(!window->TelQ->fieldByName(u"CTE_WHEN_LASTCALL"_s).isNull());
    QCOMPARE(window->TelQ->fieldByName(u"CTE_WHEN_LASTREPLY"_s).asDateTime(),
             window->TelQ->fieldByName(u"CTE_WHEN_LASTCALL"_s).asDateTime());
    // A single call, answered and recorded under the phone it dialled.
    QTRY_COMPARE_WITH_TIMEOUT(recordedCalls(2, 0), 1, TelHangGuardMs);
    const auto rows = m_office
                          .query(u"select d.TCD_USER, d.TCD_INOUT, n.NCA_NUMBER, n.NCA_LINE, n.NCA_SYNALL, d.TCD_REPLIED "
                                 "from T_COLL_TELCALLS_DONE d join T_NEW_CALLS n on n.NCA_TCD = d.TCD_ID where d.TCD_TEL = ?"_s,
                                 {TelDebtor.phone})
                          .rows;
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(0).toInt(), m_desk->client.user.User_id);
    QCOMPARE(rows.at(0).at(1).toInt(), 2);
    QCOMPARE(rows.at(0).at(2).toString(), TelAnsweredNumber);
    QCOMPARE(rows.at(0).at(3).toString(), TelLine);
    QCOMPARE(rows.at(0).at(4).toInt(), TelDebtor.debtor);
    // The call's history ticks "Απάντηση" for it.
    QCOMPARE(rows.at(0).at(5).toString(), u"+"_s);
}

// The exchange finds the number busy: the client hears -1001 and tells every
// window, and the workbench ends its call state as the end-call action does.
void TestAllYpCollTelephony::refusedDialEndsTheCallState()
{
    TVell_AllYpCollF *window = openOnPhones(TelBusyNumber);
    QVERIFY(window);
    const QString counts = u"select CTE_CALLS, CTE_REPLIES from T_COLL_TELS where CTE_ID = ?"_s;
    const QList<QVariant> before = m_office.query(counts, {TelDebtor.phone}).rows.value(0);
    // A run is what the call state holds beyond the call itself; no action
    // of this window starts one, so the test sets it as the program would.
    window->MultiCall_Start();
    QVERIFY(window->MultiCallLabel->isVisibleTo(window));
    QVERIFY(Test_PressToolBarAction(window->ToolBar, window->CallTelL));
    QTRY_VERIFY_WITH_TIMEOUT(!tel().Multi_Rec.InMultiCall, TelHangGuardMs);
    QVERIFY(!window->MultiCallLabel->isVisibleTo(window));
    QCOMPARE(tel().Multi_Rec.Last_PBXCallID, -1);
    QTRY_COMPARE_WITH_TIMEOUT(recordedCalls(2, -1001), 1, TelHangGuardMs);
    QCOMPARE(m_office.query(u"select TCD_REPLIED from T_COLL_TELCALLS_DONE where TCD_TEL = ?"_s, {TelDebtor.phone})
                 .rows.value(0).value(0).toString(),
             u"-"_s);
    // Counted as a call, not as an answer.
    QCOMPARE(m_office.query(counts, {TelDebtor.phone}).rows.value(0),
             (QList<QVariant>{before.value(0).toInt() + 1, before.value(1).toInt()}));
}

// The debtor answers a call of a run: the run stops, its label stays up for
// the collector to see which number answered.
void TestAllYpCollTelephony::answeredCallBreaksTheRun()
{
    TVell_AllYpCollF *window = openOnPhones(TelAnsweredNumber);
    QVERIFY(window);
    window->MultiCall_Start();
    tel().Multi_Rec.Last_PBXCallID = 5; // the exchange's call of the run
    QVERIFY(Test_PressToolBarAction(window->ToolBar, window->CallTelL));
    QTRY_VERIFY_WITH_TIMEOUT(!tel().Multi_Rec.InMultiCall, TelHangGuardMs);
    QVERIFY(window->MultiCallLabel->isVisibleTo(window));
    QCOMPARE(tel().Multi_Rec.Last_PBXCallID, -1);
    QTRY_COMPARE_WITH_TIMEOUT(recordedCalls(2, 0), 1, TelHangGuardMs);
}

// Another workstation changed the phone's notes while the call ran: the
// report of the call re-reads the phone's row in the open workbench.
void TestAllYpCollTelephony::callReportRefreshesThePhone()
{
    TVell_AllYpCollF *window = openOnPhones(TelAnsweredNumber);
    QVERIFY(window);
    m_office.execute(u"update T_COLL_TELS set CTE_NOTES = 'Μετά τις 5' where CTE_ID = ?"_s, {TelDebtor.phone});
    QCOMPARE(window->TelQ->fieldByName(u"CTE_NOTES"_s).asString(), u"Πρωί"_s);
    QVERIFY(Test_PressToolBarAction(window->ToolBar, window->CallTelL));
    QTRY_COMPARE_WITH_TIMEOUT(window->TelQ->fieldByName(u"CTE_NOTES"_s).asString(), u"Μετά τις 5"_s, TelHangGuardMs);
    QCOMPARE(window->TelQ->fieldByName(u"CTE_ID"_s).asInteger(), TelDebtor.phone);
    QCOMPARE(lastReport().RE_CTE_ID, TelDebtor.phone);
    QCOMPARE(lastReport().RE_CTE_SYNALL, TelDebtor.debtor);
}

// The workstation lost the telephony server: the collector's next call
// connects again, announces the line and is placed, not dropped in silence.
void TestAllYpCollTelephony::firstCallAfterADisconnectGoesThrough()
{
    TVell_AllYpCollF *window = openOnPhones(TelAnsweredNumber);
    QVERIFY(window);
    Vell_TelDM()->Vell_Tel_DisconnectServer();
    QVERIFY(!Vell_TelDM()->IsActive());
    const TOxalMessageRecorder messages;
    QVERIFY(Test_PressToolBarAction(window->ToolBar, window->CallTelL));
    QTRY_COMPARE_WITH_TIMEOUT(recordedCalls(2, 0), 1, TelHangGuardMs);
    QCOMPARE(messages.count(), 0);
}

QTEST_MAIN(TestAllYpCollTelephony)
#include "tst_AllYpCollTelephony.moc"
