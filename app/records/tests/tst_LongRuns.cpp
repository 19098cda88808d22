// The records' long runs against a real server, with a user who pokes at the
// window while it works: the start command again, another command, the
// window asked for again and a close answered "Άκυρο". Each run is to search,
// read, send or write once, and to give its window back as it found it.
#include "UserPickerAnswer.h"

#include <Tavrion_LongRunProbe.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DateTime.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_Field.h>
#include <Oxal_MessageHook.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_RecSetInfo.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_AllEnerg.h>
#include <Vell_AllEnergCurr.h>
#include <Vell_ApplInfo.h>
#include <Vell_DoSetActions.h>
#include <Vell_MassChangeUser.h>
#include <Vell_MassEnChange_CustomEn.h>
#include <Vell_TreeCodes.h>

#include <QAction>
#include <QCborValue>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Both tests compare this text exactly with the recorded message, so it has to match the window's
// question letter for letter.
const QString longRunCloseQuestion = u"Η εργασία βρίσκεται σε εξέλιξη. Να διακοπεί;"_s;
// Queued in the recorder as the reply to the close question; longRunAnswerYes serves the
// confirmations some writing runs ask first.
constexpr int longRunAnswerCancel = 1;
// This action and the set 874100 stay for the whole test case and serve the reading runs. The
// writing runs use ids of their own, which cleanup() removes after each row.
constexpr int longRunAction = 874000;
constexpr int longRunSet = 874100;
constexpr int longRunPlainType = 1007;
// Years ahead of every demo action, so that the period finds the test's own.
constexpr int longRunPeriodStart = 1000;
// The type written on a set's member rows when the members are actions. The set itself carries the
// kind 7168, so the two numbers are not interchangeable; product() also looks for this one in the
// requests.
constexpr int longRunActionsRecType = 1024;
// The writing runs' own rows, above the reading runs' ones.
constexpr int longRunFirstWritten = 874200;
// Both ends bound what cleanup() deletes and what written() counts, so an action a writing run
// needs must get an id from 874200 to 874299.
constexpr int longRunLastWritten = 874299;
// The seeded sets run from here to longRunChangeSet without a gap. cleanup() deletes that whole
// span by its two ends, so a new set id has to fall between them or widen the span.
constexpr int longRunToolsSet = 874101;
constexpr int longRunUnionSets[] = {874102, 874103};
constexpr int longRunSplitSet = 874104;
constexpr int longRunCaseSet = 874105;
constexpr int longRunChangeSet = 874106;
// Bailiffs, of which the demo office keeps no set.
constexpr int longRunBailiffs = 7;
constexpr int longRunCasesRecType = 34;
constexpr int longRunActionSetKind = 7168;
constexpr int longRunAnswerYes = 2;

// A user's click on a radio button or a check box, on its caption.
void clickCaption(QAbstractButton *option)
{
    // The click lands 12 pixels from the left edge at half the height. An option button may be
    // laid out much wider than its caption, and Qt ignores a click on the empty part, where the
    // centre could fall.
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(12, option->height() / 2));
}

// Reads the window's commands when it shows the message that follows its
// run, for a window whose own rules close it or reset its page right after.
class TCommandsAtMessage
{
public:
    // The command states are captured here, so the object has to be made once the window is set up
    // and before its run starts.
    TCommandsAtMessage(QWidget *window, const QString &message) : m_window(window), m_before(window)
    {
        // The handler goes in front of the present one and passes each request on, so the recorder
        // still records and answers. It holds `this`, which is why the class cannot be copied.
        m_previous = Oxal_SetMessageHandler([this, message](const TOxalMessageRequest &request) {
            // Every text starts with an empty string, so without the first test a run that awaits
            // no message would count the close question as its done message. The states are read
            // before the request is passed on, while the message is still unanswered.
            if (!message.isEmpty() && request.text.startsWith(message) && m_window) {
                m_seen = true;
                m_changed = m_before.changedIn(m_window);
            }
            return m_previous(request);
        });
    }
    // Puts back the handler found at construction, so anything that installs another one in
    // between has to take it out first.
    ~TCommandsAtMessage() { Oxal_SetMessageHandler(std::move(m_previous)); }
    TCommandsAtMessage(const TCommandsAtMessage &) = delete;
    TCommandsAtMessage &operator=(const TCommandsAtMessage &) = delete;

    // The commands changed when the message came, or now when none is awaited.
    QStringList changed(bool awaited) const { return awaited || !m_window ? m_changed : m_before.changedIn(m_window); }
    bool seen() const { return m_seen; }

private:
    // Turns null when the window is deleted, which a window that closes itself after its run may
    // bring about before changed() is asked.
    QPointer<QWidget> m_window;
    TTestCommandStates m_before;
    TOxalMessageHandler m_previous;
    QStringList m_changed;
    // Tells a message that came and found nothing changed from one that never came; m_changed is
    // empty in both cases.
    bool m_seen = false;
};

} // namespace

// Two data-driven tests share one server, one proxy and one desk. The reading test measures an
// undisturbed run and asks the poked one to send the same. The writing test cannot repeat its run
// on the same data, so it compares the outcome with a summary fixed in its data row. The `run` key
// picks the data, the window, the start and the pokes.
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
    void writingRunsHoldTheirWindow_data();
    void writingRunsHoldTheirWindow();

private:
    TVell_BaseAllEnergF *prepare(const QString &run);
    QAction *startCommand(const QString &run, TVell_BaseAllEnergF &list) const;
    QList<TTestLongRunProbe::Poke> pokes(const QString &run, TVell_BaseAllEnergF &list);
    // The searches and the readings of the list the run sent.
    QPair<int, int> product() const;

    // The writing runs: their data, their window, their start and what they wrote.
    void seed(const QString &run);
    void addWrittenAction(int id, int caseID, int daysAgo);
    void addSet(int id, int recType, const QList<int> &members);
    // Opens the run's window and calls `drive` with it; for a modal window,
    // from inside its loop.
    void withWindow(const QString &run, const std::function<void(QWidget *)> &drive);
    void start(const QString &run, QWidget *window);
    QList<TTestLongRunProbe::Poke> writingPokes(const QString &run, QWidget *window);
    QString written(const QString &run);
    void pickUser(TOxalBitBtn *button, int user);
    void pickTool(TVell_AllEnergF *list, QAction *tool);
    int count(const QString &sql, const QVariantList &params = {});

    // Declared before the proxy and the desk, so it is destroyed after them: the desk connects
    // through the proxy, and the proxy to this server.
    TTestOffice m_server;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    QList<int> m_cases;
    QList<int> m_users;
    // Runs parallel to m_cases. Kept as QVariant, so that a case without a handler gets its null
    // back and not a zero.
    QList<QVariant> m_caseHandlers;
    // The user the picker is to answer with. initTestCase() registers the answer once, and
    // pickUser() sets the value before each click.
    int m_picked = 0;
};

void TestRecordsLongRuns::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    // The desk is given the proxy's port and not the server's, so what the windows send can be
    // counted and searched.
    m_proxy = std::make_unique<TRecordingProxy>(m_server.port());
    m_desk = std::make_unique<TTestWindowDesk>(m_proxy->port(), u"PC-91"_s);
    QVERIFY(m_desk->open(1200, 900));
    m_desk->info.Appl_Level = 600;
    Vell_InitEnTypeRoots();
    Tavrion_SetCachedQueryLevel(*m_desk->globals, TVell_AllEnergF::MassDeleteRight, 1);
    Test_AnswerUserPicker(*m_desk->info.Registry, m_picked);
    // The hand-over run changes the handler of these two cases, so the original ones are read here
    // for cleanup() to restore.
    for (const QVariantList &row : m_server.query(u"select first 2 YP_ID, YP_USER from T_YPOTHES order by YP_ID"_s).rows) {
        m_cases.append(row.at(0).toInt());
        m_caseHandlers.append(row.at(1));
    }
    for (const QVariantList &row : m_server.query(u"select first 2 USR_ID from T_USERS order by USR_ID"_s).rows)
        m_users.append(row.at(0).toInt());
    // Later code takes the first and the second of each list unchecked. A failure here makes Qt
    // Test skip the test functions.
    QCOMPARE(m_cases.size(), 2);
    QCOMPARE(m_users.size(), 2);
    const auto cases = m_server.query(u"select first 1 YP_ID from T_YPOTHES order by YP_ID"_s).rows;
    QCOMPARE(cases.size(), 1);
    // Dated 1001 days from today, inside the period of 1000 to 1010 days that prepare() enters, so
    // the search has a row to find.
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
    // The desk is closed before the rows its windows have shown are deleted, and while the proxy
    // it connects through still exists.
    m_desk.reset();
    m_server.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {longRunSet});
    m_server.execute(u"delete from T_ENERG where EN_ID = ?"_s, {longRunAction});
}

void TestRecordsLongRuns::init()
{
    Init_GlWindArray();
    // A new recorder for each data row, so no message or unused answer of the previous row is left
    // in the counts.
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_desk->info.MaxRR.MaxYpEnergGen = 10000;
    m_desk->info.MaxRR.MaxYpEnergCurr = 10000;
}

void TestRecordsLongRuns::cleanup()
{
    // The windows go while the recorder is still in place and before the rows they show are
    // deleted.
    Test_DiscardWindowsOfKinds({TCurrEnergF::WindowKind, TVell_AllEnergF::WindowKind, TVell_SetActionsF::WindowKind,
                                TMassChangeUserF::WindowKind, TVell_MassChangeCustomEnF::WindowKind});
    m_messages.reset();
    m_server.execute(u"delete from T_ENERG where EN_ID between ? and ?"_s, {longRunFirstWritten, longRunLastWritten});
    // The sets that the union and the split make get ids the test does not choose, so they are
    // found by their record type. This deletes every set of that type, which holds only as long as
    // the office has none of its own.
    m_server.execute(u"delete from T_RECSETS where RST_ID between ? and ? or RST_RECTYPE = ?"_s,
                     {longRunToolsSet, longRunChangeSet, longRunBailiffs});
    for (int i = 0; i < m_cases.size(); ++i)
        m_server.execute(u"update T_YPOTHES set YP_USER = ? where YP_ID = ?"_s, {m_caseHandlers.at(i), m_cases.at(i)});
}

void TestRecordsLongRuns::runsHoldTheirWindow_data()
{
    QTest::addColumn<QString>("run");
    QTest::newRow("period actions search") << u"period"_s;
    QTest::newRow("set list reload") << u"setReload"_s;
}

// Opens the window of a reading run and leaves its command unpressed. Returns null when the window
// is not found, which the caller checks. Any key but "period" opens the set's list.
TVell_BaseAllEnergF *TestRecordsLongRuns::prepare(const QString &run)
{
    if (run == u"period"_s) {
        Vell_ShowCurrEnerg();
        auto *list = qobject_cast<TCurrEnergF *>(Find_WindowForm(TCurrEnergF::WindowKind, 0));
        if (list) {
            // The period is entered in the open window, before the search command is pressed: from
            // today + 1000 to today + 1010, with the test's action at today + 1001.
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

// The four things a user may do during the run, in this order. The close comes last and is the one
// poke that is to raise a question. A poke added here changes the count of 4 the test expects.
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
    // The second number counts the requests whose text holds "RSD_RECTYPE=1024 and RSD_RECSET=",
    // that is, the readings of a set's action members.
    return {int(m_proxy->requests(OxalFunction::RecSetActionsMake).size()),
            m_proxy->requestsNaming(u"RSD_RECTYPE=%1 and RSD_RECSET="_s.arg(longRunActionsRecType))};
}

// Runs the command twice on the same window, first alone and then with the pokes, and holds the
// second run to what the first one sent and left on the screen.
void TestRecordsLongRuns::runsHoldTheirWindow()
{
    QFETCH(QString, run);
    TVell_BaseAllEnergF *list = prepare(run);
    QVERIFY(list);
    QVERIFY(QTest::qWaitForWindowExposed(list, 60000));
    // A run with nobody poking tells what one run sends.
    m_proxy->clear();
    TTestLongRunProbe::pressCommand(list, startCommand(run, *list));
    // The wait keeps the event loop turning, which the run needs in order to finish, until the
    // window is no longer held.
    QTRY_VERIFY(!TOxalLongRun::Holds(list));
    const QPair<int, int> once = product();
    // A baseline of zero readings would make the later comparison pass without a run having read
    // anything.
    QVERIFY(once.second > 0);
    QVERIFY(list->GAllEnQ->isActive());
    // The set and the settings panel are noted after the first run, so they describe a finished
    // list and not the window as it was opened.
    const int shownSet = list->DispSet.SetID;
    const bool settingsShown = list->DispSettingsL->isChecked();

    const TTestCommandStates before(list);
    m_messages->clear();
    m_messages->queueAnswer(longRunAnswerCancel);
    m_proxy->clear();
    // Made before the command is pressed, so that it is already there when the run begins.
    TTestLongRunProbe probe(list, pokes(run, *list));
    TTestLongRunProbe::pressCommand(list, startCommand(run, *list));
    QTRY_VERIFY(!TOxalLongRun::Holds(list));
    // Without a run under way when the pokes came, the equal counts below would say nothing about
    // them.
    QVERIFY(probe.foundRunning());
    QCOMPARE(probe.done.size(), 4);
    // A "start again" or an "asked again" that got through would search or read once more and
    // raise these numbers above the baseline.
    QCOMPARE(product(), once);
    QCOMPARE(before.changedIn(list), QStringList());
    // Just the close question: the other three pokes are to be ignored without a message.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, longRunCloseQuestion);
    QVERIFY(list->isVisible());
    QVERIFY(list->GAllEnQ->isActive());
    // The "another command" poke presses this very command, so a changed check mark means it got
    // through.
    QCOMPARE(list->DispSettingsL->isChecked(), settingsShown);
    // Only the reload is bound to show the same set afterwards; a period search is not held to its
    // set's id.
    if (run != u"period"_s)
        QCOMPARE(list->DispSet.SetID, shownSet);
}

int TestRecordsLongRuns::count(const QString &sql, const QVariantList &params)
{
    // Takes the first column of the first row without a check, so the statement has to return a
    // row, as a plain count(*) does even when nothing matches.
    return m_server.query(sql, params).rows.at(0).at(0).toInt();
}

// The action is stored as already sent, with '+' and today's date, so that the mass change has
// something to clear. The cast makes the parameter a number of days, so the subtraction gives a
// date: 3 means three days ago.
void TestRecordsLongRuns::addWrittenAction(int id, int caseID, int daysAgo)
{
    m_server.execute(u"insert into T_ENERG (EN_ID, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, EN_COLL_SENT, "
                     "EN_COLL_SENTDATE, EN_MEMO) values (?, ?, ?, ?, current_date - cast(? as integer), '+', '+', "
                     "current_date, 'Ενέργεια μαζικής εργασίας')"_s,
                     {id, longRunPlainType, caseID, User_Info->User_id, daysAgo});
}

void TestRecordsLongRuns::addSet(int id, int recType, const QList<int> &members)
{
    m_server.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_USER_UPD, "
                     "RST_ATTR, RST_NUMOFRECS, RST_NUMOFRECS_ACT) values (?, 'Μαζική εργασία', ?, ?, ?, ?, 1, ?, ?)"_s,
                     {id, recType, User_Info->User_id, User_Info->User_id, User_Info->User_id, int(members.size()),
                      int(members.size())});
    // An action set of kind 7168 lists its members under type 1024; other sets use their own type
    // for both, such as 7 for bailiffs and 34 for cases.
    const int memberType = recType == longRunActionSetKind ? longRunActionsRecType : recType;
    for (int member : members)
        m_server.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                         "values (0, ?, ?, ?, 1)"_s,
                         {id, member, memberType});
}

// Stores only what the given run needs; cleanup() takes it away again. The summaries in
// writingRunsHoldTheirWindow_data() depend on these numbers.
void TestRecordsLongRuns::seed(const QString &run)
{
    if (run == u"keepLast"_s || run == u"massDelete"_s || run == u"massChange"_s) {
        // Two actions of the first case and one of the second.
        const QList<int> ids = {longRunFirstWritten, longRunFirstWritten + 1, longRunFirstWritten + 2};
        // The first case has actions 3 days and 1 day old, the second case one of 2 days. Keeping
        // the latest of each case leaves the second and third action, hence "listed 2".
        addWrittenAction(ids.at(0), m_cases.at(0), 3);
        addWrittenAction(ids.at(1), m_cases.at(0), 1);
        addWrittenAction(ids.at(2), m_cases.at(1), 2);
        addSet(run == u"massChange"_s ? longRunChangeSet : longRunToolsSet, longRunActionSetKind, ids);
    } else if (run == u"union"_s) {
        // Member 3 is in both sets, so the union meets a duplicate. The test counts the sets made
        // and not their members.
        addSet(longRunUnionSets[0], longRunBailiffs, {1, 2, 3});
        addSet(longRunUnionSets[1], longRunBailiffs, {3, 4});
    } else if (run == u"split"_s) {
        // Four members, which withWindow() divides into subsets of 1 and 3.
        addSet(longRunSplitSet, longRunBailiffs, {11, 12, 13, 14});
    } else if (run == u"handOver"_s) {
        // Both cases are given to the first user, the one the test picks as the old user, so that
        // the hand-over finds two cases whatever the demo data held.
        addSet(longRunCaseSet, longRunCasesRecType, m_cases);
        for (int caseID : std::as_const(m_cases))
            m_server.execute(u"update T_YPOTHES set YP_USER = ? where YP_ID = ?"_s, {m_users.at(0), caseID});
    }
}

void TestRecordsLongRuns::pickUser(TOxalBitBtn *button, int user)
{
    // Set before the click, since the picker is answered while the click is being handled.
    m_picked = user;
    QTest::mouseClick(button, Qt::LeftButton);
}

// The list's tools menu opened with its short-cut and the tool clicked in it,
// when the menu opens. The short-cut, as two quick clicks on the same tool
// button from one row to the next would make a double click.
void TestRecordsLongRuns::pickTool(TVell_AllEnergF *list, QAction *tool)
{
    QTest::keySequence(list, list->DisplayToolsL->shortcut());
    // While a run holds the window the short-cut is not to open the menu. The "start again" poke
    // comes through here too, and then has nothing to click.
    if (list->EnToolsPM->isVisible())
        QTest::mouseClick(list->EnToolsPM, Qt::LeftButton, {}, list->EnToolsPM->actionGeometry(tool).center());
}

void TestRecordsLongRuns::withWindow(const QString &run, const std::function<void(QWidget *)> &drive)
{
    if (run == u"handOver"_s) {
        // The answer is registered before the dialog is shown, because the call that shows it
        // returns only after the modal loop has ended.
        TTestWindowDriver::answer<TMassChangeUserF>(TMassChangeUserF::WindowKind, [drive](TMassChangeUserF *dialog) {
            drive(dialog);
            return false;
        });
        Vell_ShowMassChangeCaseUser(longRunCaseSet);
        return;
    }
    if (run == u"massChange"_s) {
        TTestWindowDriver::answer<TVell_MassChangeCustomEnF>(TVell_MassChangeCustomEnF::WindowKind,
                                                             [drive](TVell_MassChangeCustomEnF *dialog) {
                                                                 drive(dialog);
                                                                 return false;
                                                             });
        Vell_ShowMassEnChange(longRunChangeSet);
        return;
    }
    if (run == u"union"_s || run == u"split"_s) {
        Vell_ShowSetActions();
        auto *window = Test_ShownWindow<TVell_SetActionsF>();
        // A failed check returns from this function alone. `drive` is then not called, and the
        // test notices through its `driven` flag.
        QVERIFY(window);
        // What the set picker hands over.
        TRecSet_InfoType set;
        set.SetKind = longRunBailiffs;
        set.Descr = u"Μαζική εργασία"_s;
        if (run == u"union"_s) {
            // The first set, 874102, goes in as the base and 874103 as the one added to it.
            for (const int id : longRunUnionSets) {
                set.SetID = id;
                window->TakeSet(id == longRunUnionSets[0] ? TVell_SetActionsF::UnionBase : TVell_SetActionsF::UnionAdded,
                                set);
            }
        } else {
            window->SelectPage(TVell_SetActionsF::SplitPage);
            set.SetID = longRunSplitSet;
            // Has to agree with the four members seed() stored for this set.
            set.Recs = set.Recs_Act = 4;
            window->TakeSet(TVell_SetActionsF::SplitSource, set);
            // Two subsets, for the two rows filled in below. Their sizes, 1 and 3, add up to the 4
            // records of the source.
            window->SetSubSetCount(2);
            TOxalDataSet &rows = *window->PinakT;
            rows.first();
            for (const auto &[records, descr] : {std::pair{1, u"Για τον Γιώργο"_s}, std::pair{3, u"Για τη Σοφία"_s}}) {
                rows.edit();
                rows.fieldByName(u"Pi_RecNum"_s).setInteger(records);
                rows.fieldByName(u"Pi_Descr"_s).setString(descr);
                rows.post();
                rows.next();
            }
        }
        drive(window);
        return;
    }
    Vell_ShowEnergListOfSet(longRunToolsSet);
    auto *list = qobject_cast<TVell_AllEnergF *>(Find_WindowForm(TVell_AllEnergF::WindowKind, 0));
    QVERIFY(list);
    QVERIFY(QTest::qWaitForWindowExposed(list, 60000));
    // Its short-cuts reach it only while it is the active window.
    QApplication::setActiveWindow(list->window());
    QVERIFY(QTest::qWaitForWindowActive(list->window(), 60000));
    // The three seeded actions have to be listed before the run starts, or "listed 2" could not
    // show that the tool removed one.
    QCOMPARE(list->GAllEnQ->recordCount(), 3);
    drive(list);
}

// The window's type chooses the button; only the list has two runs and needs the key as well. With
// a null window no cast succeeds and nothing is pressed, which matters because a poke may call
// this late.
void TestRecordsLongRuns::start(const QString &run, QWidget *window)
{
    if (auto *list = qobject_cast<TVell_AllEnergF *>(window)) {
        pickTool(list, run == u"keepLast"_s ? list->keepOnlyLastEnL : list->DoMassDelL);
    } else if (auto *sets = qobject_cast<TVell_SetActionsF *>(window)) {
        TTestLongRunProbe::pressButton(sets->DoSetB);
    } else if (auto *handOver = qobject_cast<TMassChangeUserF *>(window)) {
        TTestLongRunProbe::pressButton(handOver->findChild<QPushButton *>(u"DoItLB"_s));
    } else if (auto *change = qobject_cast<TVell_MassChangeCustomEnF *>(window)) {
        TTestLongRunProbe::pressButton(change->DoB);
    }
}

// The same four pokes as for the reading runs, with commands that suit each window. A new kind of
// window needs its own branch: `another` and `askAgain` stay empty otherwise, and calling an empty
// std::function throws.
QList<TTestLongRunProbe::Poke> TestRecordsLongRuns::writingPokes(const QString &run, QWidget *window)
{
    const QPointer<QWidget> guard(window);
    std::function<void()> another;
    std::function<void()> askAgain;
    if (auto *list = qobject_cast<TVell_AllEnergF *>(window)) {
        another = [list] { TTestLongRunProbe::pressCommand(list, list->DispSettingsL); };
        askAgain = [] { Vell_ShowEnergListOfSet(longRunToolsSet); };
    } else if (auto *sets = qobject_cast<TVell_SetActionsF *>(window)) {
        // Another page: the run's own page is to stay.
        another = [sets] { clickCaption(sets->PageRadios.at(TVell_SetActionsF::MinusPage)); };
        askAgain = [] { Vell_ShowSetActions(); };
    } else if (auto *handOver = qobject_cast<TMassChangeUserF *>(window)) {
        // The dialog's own cancel button, which is not to end the run or the dialog while the run
        // is working.
        another = [handOver] { TTestLongRunProbe::pressButton(handOver->findChild<QPushButton *>(u"DoCancelLB"_s)); };
        askAgain = [] { Vell_ShowMassChangeCaseUser(longRunCaseSet); };
    } else if (auto *change = qobject_cast<TVell_MassChangeCustomEnF *>(window)) {
        another = [change] { TTestLongRunProbe::pressButton(change->ExitB); };
        askAgain = [] { Vell_ShowMassEnChange(longRunChangeSet); };
    }
    return {{u"start again"_s, [this, run, guard] { start(run, guard); }},
            {u"another command"_s, another},
            {u"asked again"_s, askAgain},
            {u"close"_s, [guard] { guard->close(); }}};
}

// Sums up what the run sent and what the database now holds in one string, so a failed comparison
// shows all the numbers together. The requests are those since the test last cleared the proxy.
QString TestRecordsLongRuns::written(const QString &run)
{
    const auto actionsLeft = [this] {
        return count(u"select count(*) from T_ENERG where EN_ID between ? and ?"_s,
                     {longRunFirstWritten, longRunLastWritten});
    };
    if (run == u"keepLast"_s) {
        auto *list = qobject_cast<TVell_AllEnergF *>(Find_WindowForm(TVell_AllEnergF::WindowKind, 0));
        // The tool works on the shown list alone: no request goes out and all three actions stay
        // stored. A list of -1 means the window is gone.
        return u"listed %1, requests %2, stored %3"_s.arg(list ? list->GAllEnQ->recordCount() : -1)
            .arg(m_proxy->requests().size())
            .arg(actionsLeft());
    }
    if (run == u"massDelete"_s)
        return u"deletions %1, left %2"_s.arg(m_proxy->requestsNaming(u"!delete from T_ENERG where EN_ID in"_s))
            .arg(actionsLeft());
    if (run == u"massChange"_s)
        return u"changes %1, cleared %2"_s
            .arg(m_proxy->requestsNaming(u"!update T_ENERG set EN_COLL_SENTDATE=null"_s))
            .arg(count(u"select count(*) from T_ENERG where EN_ID between ? and ? and EN_COLL_SENT = '-'"_s,
                       {longRunFirstWritten, longRunLastWritten}));
    // Counts the bailiff sets apart from the seeded ones, that is, those the run itself made.
    const QString madeSets = u"select count(*) from T_RECSETS where RST_RECTYPE = %1 and RST_ID not in (%2, %3, %4)"_s
                                 .arg(longRunBailiffs)
                                 .arg(longRunUnionSets[0])
                                 .arg(longRunUnionSets[1])
                                 .arg(longRunSplitSet);
    if (run == u"union"_s)
        return u"unions %1, sets %2"_s.arg(m_proxy->requests(OxalFunction::RecSetUnion).size()).arg(count(madeSets));
    // The seeded sets have RST_ATTR 1, so the filter on 3 leaves out the source's own four
    // members. The subsets' 1 and 3 give "members 4".
    if (run == u"split"_s)
        return u"stores %1, sets %2, members %3"_s.arg(m_proxy->requests(OxalFunction::Resolve).size())
            .arg(count(madeSets))
            .arg(count(u"select count(*) from T_RECSET_DET where RSD_RECSET in (select RST_ID from T_RECSETS where "
                       "RST_RECTYPE = ? and RST_ATTR = 3)"_s,
                       {longRunBailiffs}));
    // What remains is the hand-over, with one procedure call for each of the two cases and both
    // cases now under the second user.
    return u"hand-overs %1, handed %2"_s.arg(m_proxy->requestsNaming(u"PR_ASSIGN_CASE_ENERG_2_NEW_USER"_s))
        .arg(count(u"select count(*) from T_YPOTHES where YP_ID in (?, ?) and YP_USER = ?"_s,
                   {m_cases.at(0), m_cases.at(1), m_users.at(1)}));
}

void TestRecordsLongRuns::writingRunsHoldTheirWindow_data()
{
    QTest::addColumn<QString>("run");
    // How many confirmations the run asks before it starts working; each gets a yes.
    QTest::addColumn<int>("questions");
    // The beginning of the message that follows the run, or empty for a run that ends without one.
    QTest::addColumn<QString>("doneMessage");
    QTest::addColumn<QString>("expected");
    QTest::newRow("latest action per case") << u"keepLast"_s << 0 << QString() << u"listed 2, requests 0, stored 3"_s;
    // Two confirmations, then a single delete request that removes all three actions.
    QTest::newRow("mass deletion of the set's actions")
        << u"massDelete"_s << 2 << u" Η Διαγραφή των Εγγραφών Ολοκληρώθηκε κανονικά!"_s << u"deletions 1, left 0"_s;
    QTest::newRow("union of two sets") << u"union"_s << 0 << u"Δημιουργήθηκε καί Καταγράφηκε επιτυχώς Set"_s << u"unions 1, sets 1"_s;
    QTest::newRow("split of a set") << u"split"_s << 0 << u"Ο επιμερισμός ολοκληρώθηκε επιτυχώς!"_s
                                    << u"stores 1, sets 2, members 4"_s;
    QTest::newRow("hand-over of a case set") << u"handOver"_s << 0 << u"Η Διαδικασία Ολοκληρώθηκε Επιτυχώς!"_s
                                             << u"hand-overs 2, handed 2"_s;
    QTest::newRow("mass change of an action set") << u"massChange"_s << 2
                                                  << u"Η Ενημέρωση της βάσης ολοκληρώθηκε με Επιτυχία!"_s
                                                  << u"changes 1, cleared 3"_s;
}

// The checks sit in the callback because a modal window exists only while withWindow() is running.
// A check that fails there leaves the callback alone, and the test goes on to the lines after it.
void TestRecordsLongRuns::writingRunsHoldTheirWindow()
{
    QFETCH(QString, run);
    QFETCH(int, questions);
    QFETCH(QString, doneMessage);
    QFETCH(QString, expected);
    seed(run);
    bool driven = false;
    withWindow(run, [&, this](QWidget *window) {
        driven = true;
        if (auto *handOver = qobject_cast<TMassChangeUserF *>(window)) {
            pickUser(handOver->OldUserB, m_users.at(0));
            pickUser(handOver->NewUSerB, m_users.at(1));
            // Switched off if it starts on, so that the run hands over the cases with the same
            // option every time.
            if (handOver->AlsoEnergOn->isChecked())
                clickCaption(handOver->AlsoEnergOn);
        } else if (auto *change = qobject_cast<TVell_MassChangeCustomEnF *>(window)) {
            clickCaption(change->SetCollSentOn);
        }
        const QPointer<QWidget> guard(window);
        // The page is noted for the set actions window; -1 marks a window without pages and turns
        // off the check at the end.
        const int page = qobject_cast<TVell_SetActionsF *>(window) ? qobject_cast<TVell_SetActionsF *>(window)->CurrentPage()
                                                                    : -1;
        m_messages->clear();
        // Answers are used in the order they are queued. For the mass deletion that is yes, yes,
        // cancel: two confirmations before the work, then the close question during it.
        for (int i = 0; i < questions; ++i)
            m_messages->queueAnswer(longRunAnswerYes);
        m_messages->queueAnswer(longRunAnswerCancel);
        // Cleared after the window has been opened and filled in, so that only the run and the
        // pokes are counted. "requests 0" depends on it.
        m_proxy->clear();
        // Made after the options are set, so they belong to the state compared with, and before
        // the start, so the done message cannot be missed.
        const TCommandsAtMessage commands(window, doneMessage);
        TTestLongRunProbe probe(window, writingPokes(run, window));
        start(run, window);
        // A window that closes itself after its run may be deleted by now, and that counts as
        // finished too.
        QTRY_VERIFY(!guard || !TOxalLongRun::Holds(guard));
        QVERIFY(probe.foundRunning());
        QCOMPARE(probe.done.size(), 4);
        QCOMPARE(commands.seen(), !doneMessage.isEmpty());
        QCOMPARE(commands.changed(!doneMessage.isEmpty()), QStringList());
        // The close question comes right after the confirmations: at index 2 for the mass
        // deletion, at index 0 for the union.
        QCOMPARE(m_messages->messages().value(questions).text, longRunCloseQuestion);
        // The confirmations, the close question and the done message if there is one: 4 for the
        // mass deletion, 2 for the split, 1 for the latest action per case.
        QCOMPARE(m_messages->count(), questions + (doneMessage.isEmpty() ? 1 : 2));
        if (page >= 0 && guard)
            QCOMPARE(qobject_cast<TVell_SetActionsF *>(guard.data())->CurrentPage(), page);
    });
    // Fails when the window never appeared, in which case none of the checks above has run.
    QVERIFY(driven);
    // Read after a modal dialog has closed, but before cleanup() discards the list, which the
    // summary of "keepLast" still looks up.
    QCOMPARE(written(run), expected);
}

QTEST_MAIN(TestRecordsLongRuns)
#include "tst_LongRuns.moc"
