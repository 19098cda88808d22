// The diary window on the offscreen platform against a real server of the
// demo office, reached through a recording proxy: the two load requests and
// their conditions, the handlers asked for, the pending tasks, the merge of
// the replies with the derived columns, late and failed replies, and the
// settings kept between two openings.

#include <Oxal_HTMLabel.h>
#include <Tavrion_RouteRecorder.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateNavigator.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_IniFiles.h>
#include <Oxal_LangLib.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_Protocol.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_SchedulerResources.h>
#include <Oxal_SchedulerStorage.h>
#include <Oxal_SchedulerView.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_TableImage.h>
#include <Oxal_TextListBox.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Oxal_WindLib.h>
#include <Oxal_WireForms.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QPdfWriter>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_OneEnClass.h>
#include <Vell_ShowEnCard.h>
#include <Vell_DataMod.h>
#include <Vell_Diary.h>
#include <Vell_DiaryLoadSql.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_PrExDiary.h>
#include <Vell_Registry.h>
#include <Vell_SetupDiary.h>
#include <Vell_TreeCodes.h>
#include <Vell_UserRightsLoad.h>

#include <QActionGroup>
#include <QCborArray>
#include <QLabel>
#include <QMenu>
#include <QDir>
#include <QTabWidget>
#include <QTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <QScopeGuard>

#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A month far from the demo's own rows, for the rows each test lays out.
const QDate DiaryStart(2031, 3, 1);
// Both ends belong to the period that the tests pass to load(). The pending tasks test lays a task
// three days after this date and expects it to stay out, while the rows inside the period lie a
// few days after the start.
const QDate DiaryEnd(2031, 3, 31);

constexpr int DiaryHearing = 1001;      // events, with a status, colour 0
constexpr int DiaryCall = 1007;         // events, with a colour of its own
constexpr int DiaryFiling = 1002;       // tasks, with a status
// Rows of this type are laid out beside the others to show that the selection leaves them out of
// both the events and the tasks.
constexpr int DiaryService = 1003;      // not shown in the diary

} // namespace

// QtTest runs the private slots in the order they are declared, with init() before and cleanup()
// after every data row. One office, one proxy and one logged-in desk serve the whole run, so a
// test may leave nothing behind: windows, rows and locks go in cleanup(), settings and level are
// put back in init(). A usual test lays out actions in the database, writes the settings, opens
// the diary, ticks handlers, loads DiaryStart to DiaryEnd and then compares the diary's tables
// with the rows it laid out.
class TestDiary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void theMainWindowsActionOpensOneDiary();
    void openingSendsOneRequestPerKind();
    void openingShowsThisWeekAndTheNextWithoutARefresh();
    void changingWhomItShowsLoadsTheirEvents_data();
    void changingWhomItShowsLoadsTheirEvents();
    void chosenWithNobodyCheckedSendsNothing();
    void chosenHandlersGoIntoTheSelection_data();
    void chosenHandlersGoIntoTheSelection();
    void settingsIdsAreTakenAsIntegers();
    void pendingTasksReachBackFromTheStart_data();
    void pendingTasksReachBackFromTheStart();
    void lateReplyOfAnEarlierLoadChangesNothing();
    void derivedColumnsFollowTheTypes_data();
    void derivedColumnsFollowTheTypes();
    void freeItemsFollowTheNoCaseOption_data();
    void freeItemsFollowTheNoCaseOption();
    void emptySetEmptiesAndSetZeroKeeps();
    void failedReplyEndsTheWaitAndKeepsTheRows();
    void everyCheckedHandlerComesBack();
    void captionSaysWhoIsShown_data();
    void captionSaysWhoIsShown();
    void belowLevel900ThereIsNoDepartmentChoice();
    void fiftyTypesRefuseAFirstMore();
    void textColourFollowsTheLabelBrightness_data();
    void textColourFollowsTheLabelBrightness();
    void shortEventsShowAllTheirTextOnOneLine_data();
    void shortEventsShowAllTheirTextOnOneLine();
    void hintNamesTheThreadOpponentOnlyWhenAsked_data();
    void hintNamesTheThreadOpponentOnlyWhenAsked();
    void hintNamesTheHandlerOnlyAmongSeveral();
    void taskListFollowsTheHandlersOnScreen();
    void groupingZoomAndResourcesPerPage();
    void goToDateAsksForTheDay();
    void relatedRecordsOpenOnlyForSetIds();
    void firstPanelCountsTheShownHandlers();
    void summaryListGroupsTheTasksByHandler();
    void dateNavigatorKeepsItsGridAndPicksTheDay();
    void statusImageMarksDoneAndPending_data();
    void statusImageMarksDoneAndPending();
    void summaryRowColoursFollowTheStatus_data();
    void summaryRowColoursFollowTheStatus();
    void movingNeedsTheRights_data();
    void movingNeedsTheRights();
    void anotherClientsLockRefusesTheMove();
    void droppedAndStretchedEventsAreWritten_data();
    void droppedAndStretchedEventsAreWritten();
    void twoDraggedEventsAreBothWritten();
    void movingADeletedActionFails();
    void lockTakenAfterTheCheckRefusesTheWrite();
    void itemsOpenTheirCardsAndEmptySlotsStartNewOnes();
    void storedActionsMoveBetweenEventsAndTasks();
    void actionStoredAtAnHourShowsAtThatHour();
    void refreshTimerFollowsItsOptions();
    void nextMonthLoadsOnlyWhenChosen_data();
    void nextMonthLoadsOnlyWhenChosen();
    void refreshActionLoadsTheSamePeriodAgain();
    void printWeekMenuAndPeriodRefusals();
    void printPassesTasksPerGroup_data();
    void printPassesTasksPerGroup();
    void printPageHeaderAndCalendarValues();
    void printSeparatePagesFollowTheBoxes_data();
    void printSeparatePagesFollowTheBoxes();
    void printTaskWithoutDateNamesItsId();
    void printSettingsDefaultsAndSortKind_data();
    void printSettingsDefaultsAndSortKind();

private:
    // The print window of the open diary, its data collected for the period.
    TPrZephDiaryF *openPrint(TNewDiaryF *diary, const QDate &from, const QDate &to);
    // Returns what the print window noted for each page, its headings and sections, so that the
    // tests need not read the PDF. The list is empty when printing fails.
    QList<TDiaryPrintedPage> printToPdf(TPrZephDiaryF *print);
    TNewDiaryF *open();
    void writeSettings(const QList<std::pair<QString, QVariant>> &values);
    QString diaryIni() const { return m_desk->dir.filePath(u"Private/Diary.ini"_s); }
    int userId(const QString &login);
    int caseId(const QString &file);
    // The row goes straight into the database, so an open diary shows it after its next load. Its
    // ID is appended to m_fixtureActions, where the tests find it by the order of their calls.
    void addAction(int type, int user, const QDate &day, const QString &status, double minutes = 30,
                   const QString &ownSubject = {});
    void load(TNewDiaryF *diary, const QDate &start, const QDate &end);
    QStringList sentSelections() const;
    QList<int> loadedIds(TOxalDataSet &table) const;
    void checkHandlers(TNewDiaryF *diary, const QList<int> &ids);
    int itemOf(TNewDiaryF *diary, int id) const;
    // The loaded event of the action, as the scheduler's storage holds it.
    TOxalSchedulerEvent eventOf(TNewDiaryF *diary, int actionId) const;
    QList<int> listedHandlers(TNewDiaryF *diary) const;
    QAction *menuAction(QMenu *menu, const QString &caption) const;
    int addTimedAction(const QString &table, int type, int user, const QDateTime &start, double minutes);
    void setCachedRight(int selection, const QString &column, int level);
    // The diary with the action's event loaded, on the day of its start.
    TNewDiaryF *openOnEventsOf(int user);
    // The values come in the order date, time, minutes, last updating user, and the tests read
    // them by these places, 0 to 3.
    QVariantList storedTimes(const QString &table, int actionId);

    TTestOffice m_office;
    std::unique_ptr<TTestProductDesk> m_desk;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // IDs of the rows inserted by the running test, kept apart by table because cleanup() deletes
    // them from T_ENERG and T_ECONOM separately. The order of insertion counts: tests name their
    // rows by place in this list.
    QList<int> m_fixtureActions;
    QList<int> m_economicActions;
    // The IDs are looked up once at the start, since they belong to the demo data and are not
    // known beforehand. m_demo is also the user that the desk logs in as.
    int m_demo = 0;
    int m_giorgos = 0;
    int m_sofia = 0;
    int m_case = 0;
};

// The order matters here: the office must run before the IDs can be queried, the proxy needs the
// office's port, and the desk needs the proxy's port before it logs in. When a check fails in this
// function, QtTest runs none of the tests.
void TestDiary::initTestCase()
{
    // A QLocale built without arguments takes this default. The print tests form day and month
    // names that way and compare them with Greek texts, so under the machine's own locale they
    // would depend on where they run.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    Oxal_InitFrameworkTexts();
    Vell_InitEnTypeRoots();
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_demo = userId(u"DEMO"_s);
    m_giorgos = userId(u"GIORGOS"_s);
    m_sofia = userId(u"SOFIA"_s);
    m_case = caseId(u"Α-101/2026"_s);
    QVERIFY(m_demo > 0 && m_giorgos > 0 && m_sofia > 0 && m_case > 0);
    // The replies come as messages of the cluster the module subscribes to.
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    // The desk is given the proxy's port and not the office's, which is what lets the tests count
    // and read its requests. The queries on m_office serve as the independent view of the same
    // database.
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_desk = std::make_unique<TTestProductDesk>(m_proxy->port(), u"PC-DIARY"_s);
    // Level 600 offers three choices of whom the diary concerns. The department test raises it to
    // 900, and init() brings it back for the test after it.
    m_desk->info.Appl_Level = 600;
    QCOMPARE(m_desk->logIn(), m_demo);
    // This name is the one that the caption test expects in the window title for the logged-in
    // user, so the two texts must stay the same.
    m_desk->user.User_Name = u"Ελένη Δημητρίου"_s;
    m_desk->loadCaches();
    m_desk->main = Test_ShowMainForm(1300, 900);
}

void TestDiary::cleanupTestCase()
{
    // The desk talks through the proxy, but m_proxy is declared after m_desk and would be
    // destroyed before it. Resetting the desk here ends it while the proxy and the office still
    // stand.
    m_desk.reset();
}

void TestDiary::init()
{
    Init_GlWindArray();
    m_desk->info.Appl_Level = 600;
    // The file goes first and one key is written afterwards, so each test starts from the diary's
    // defaults except for the load on opening. That load is switched off because it would add
    // requests to those a test counts; tests that want it write the key again with 1.
    QFile::remove(diaryIni());
    writeSettings({{u"AutoLoadOnDisplayOn"_s, 0}});
    m_messages = std::make_unique<TOxalMessageRecorder>();
    // Clearing comes last, so that what a test counts starts with its own actions.
    m_proxy->clear();
}

// The windows go before the rows they show, and the print window before the diary it was opened
// from. Tests share one month and the same few handlers, and many compare the loaded IDs exactly,
// so a row left here would turn up in the next test's results.
void TestDiary::cleanup()
{
    Test_DiscardWindowOfKind(TPrZephDiaryF::WindowKind);
    Test_DiscardWindowOfKind(TNewDiaryF::WindowKind);
    QVERIFY(!NewDiaryF());
    for (int id : std::as_const(m_fixtureActions))
        m_office.execute(u"delete from T_ENERG where EN_ID = ?"_s, {id});
    m_fixtureActions.clear();
    for (int id : std::as_const(m_economicActions))
        m_office.execute(u"delete from T_ECONOM where EN_ID = ?"_s, {id});
    m_economicActions.clear();
    // A lock left by a test that stopped halfway would refuse the moves of later tests, and the
    // check that no lock remains after a drop counts the whole table.
    m_office.execute(u"delete from T_LOCK_RECS"_s);
    m_messages.reset();
}

// Opens the window by the same routine as the program and then looks it up by its kind. The
// settings are read on opening, so writeSettings() has to come before. The result is null when no
// such window is found, which callers check. The wait for the window to show lasts up to 60
// seconds and its outcome is ignored.
TNewDiaryF *TestDiary::open()
{
    Vell_ShowDiary();
    auto *diary = qobject_cast<TNewDiaryF *>(Find_WindowForm(TNewDiaryF::WindowKind, 0));
    if (diary)
        (void)QTest::qWaitForWindowExposed(diary, 60000);
    return diary;
}

// Adds to the section or replaces single keys; keys written earlier stay, so several calls add up.
// Values are stored as text: a QVariant holding a bool would become the word true, which is why
// callers pass 1 or 0, and a colour given as 0x00FFFF is stored as 65535.
void TestDiary::writeSettings(const QList<std::pair<QString, QVariant>> &values)
{
    TOxalIniFile ini(diaryIni());
    for (const auto &[key, value] : values)
        ini.WriteString(u"DIARY"_s, key, value.toString());
}

int TestDiary::userId(const QString &login)
{
    // The login is put in capitals before the comparison, and the first row is taken without a
    // check, so the user must exist in the demo data.
    return m_office.query(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(login)}).rows.at(0).at(0).toInt();
}

int TestDiary::caseId(const QString &file)
{
    return m_office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {file}).rows.at(0).at(0).toInt();
}

// The date is stored at midnight and the time as the same day at 10:15, so every action added here
// starts at 10:15. The status is "-" for pending and "+" for done. An empty own subject is stored
// as null. The memo carries the ID, which lets a test recognise the text of its own row.
void TestDiary::addAction(int type, int user, const QDate &day, const QString &status, double minutes,
                          const QString &ownSubject)
{
    // The generator hands out a fresh, rising number on each call. The rising order is what lets
    // tests compare sorted IDs with m_fixtureActions, which is in the order of insertion.
    const int id = m_office.query(u"select gen_id(GEN_ENERG_ID, 1) from rdb$database"_s).rows.at(0).at(0).toInt();
    m_office.execute(u"insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, "
                     "EN_DURATION, EN_STATUS, EN_MEMO, EN_DI_SUBJECT) values (?, 1, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                     {id, type, m_case, user, QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(10, 15)), minutes,
                      status, u"Σημείωμα %1"_s.arg(id), ownSubject.isEmpty() ? QVariant() : QVariant(ownSubject)});
    m_fixtureActions << id;
}

// The question returns before the replies come, so the helper keeps the event loop running until
// both waits are over. The value 1 says that a request has ended, not that it brought rows: a
// failed reply and a reply of set 0 set it too.
void TestDiary::load(TNewDiaryF *diary, const QDate &start, const QDate &end)
{
    QVERIFY(diary->Async_Ask_BothData(start, end));
    QTRY_VERIFY(diary->Async_Event_Request_Res == 1 && diary->Async_Task_Request_Res == 1);
}

// The three table selections of every set request sent, one text each.
QStringList TestDiary::sentSelections() const
{
    QStringList texts;
    // The texts keep the order of sending. For one load, place 0 is the events request and place 1
    // the tasks request; requests made before the last clear of the proxy are gone.
    for (const TOxalRequest &request : m_proxy->requests(OxalFunction::RecSetActionsData))
        texts << request.args.at(4).toString() + request.args.at(5).toString() + request.args.at(6).toString();
    return texts;
}

// The IDs are sorted because the order of the rows in a reply is not what these tests check. A
// list of expected IDs therefore has to be given in rising order, as the fixture's IDs are.
QList<int> TestDiary::loadedIds(TOxalDataSet &table) const
{
    QList<int> ids;
    const int field = table.fieldIndex(u"EN_ID"_s);
    for (int row = 0; row < table.recordCount(); ++row)
        ids << table.valueAt(row, field).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Looks for the list position of a handler's ID, which the combo box needs for ticking. The
// unassigned entry has the ID 0, and -1 means that the handler is not in the list.
int TestDiary::itemOf(TNewDiaryF *diary, int id) const
{
    for (int i = 0; i < diary->UserCB->ItemCount(); ++i)
        if (diary->UserCB->ItemID(i) == id)
            return i;
    return -1;
}

// Starts from no ticks, so that what the settings or an earlier call ticked does not add to the
// choice. An empty list leaves nobody chosen. Replies to the loads sent by the ticks may still be
// on their way afterwards; the next load replaces the request IDs they belong to.
void TestDiary::checkHandlers(TNewDiaryF *diary, const QList<int> &ids)
{
    diary->UserCB->SetUnCheckedAll();
    for (int id : ids)
        diary->UserCB->SetChecked(itemOf(diary, id), true);
    diary->Set_Diary_Resources();
    // Each tick loaded the handlers' events; the tests look at their own loads.
    m_proxy->clear();
}

// The diary action of the main window takes the diary's route; a
// second run brings the same window forward.
void TestDiary::theMainWindowsActionOpensOneDiary()
{
    // A registry of the test's own is filled by the diary's setup, so the route that runs is the
    // one the setup registered and not one put there by hand.
    TVell_Registry registry(m_desk->info, *m_desk->dm);
    Vell_SetupDiary(registry);
    QVERIFY(registry.HasWindow(TNewDiaryF::WindowKind));
    registry.Routes.Diary.Vell_ShowDiary.Run(u"Ημερολόγιο"_s);
    TNewDiaryF *diary = NewDiaryF();
    QVERIFY(diary);
    QCOMPARE(Find_WindowForm(TNewDiaryF::WindowKind, 0), diary);
    registry.Routes.Diary.Vell_ShowDiary.Run(u"Ημερολόγιο"_s);
    // The same pointer after the second run shows that the window was reused and no second diary
    // was built.
    QCOMPARE(NewDiaryF(), diary);
    QCOMPARE(diary->Pages->count(), 4);
    QCOMPARE(diary->Pages->tabText(1), u"Αναλυτικά οι Εργασίες"_s);
    QVERIFY(m_proxy->requests(OxalFunction::RecSetActionsData).isEmpty()); // no automatic load
}

void TestDiary::openingSendsOneRequestPerKind()
{
    // Replaces the 0 that init() wrote, so that opening alone sends the requests.
    writeSettings({{u"AutoLoadOnDisplayOn"_s, 1}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    QCOMPARE(diary->WhoConcern(), int(TNewDiaryF::OnlyMe));
    QTRY_VERIFY(diary->Async_Event_Request_Res == 1 && diary->Async_Task_Request_Res == 1);
    const QStringList selections = sentSelections();
    QCOMPARE(selections.size(), 2);
    // The type's ET_DISP is a set of bits: 65536 (bit 16) makes its actions events, 131072 (bit
    // 17) makes them tasks. The events request comes first and asks for the first bit, the tasks
    // request for the second.
    QVERIFY(selections.at(0).contains(u"and ((BIN_AND(ET_DISP, 65536)=65536))"_s));
    QVERIFY(selections.at(1).contains(u"and ((BIN_AND(ET_DISP, 131072)=131072))"_s));
    // With no stored choice the diary concerns the logged-in user, so the selection names that one
    // ID.
    QVERIFY(selections.at(0).contains(u"(MV.en_user = %1)"_s.arg(m_demo)));
    // The demo's events of the logged-in user in the date navigator's
    // weeks, counted straight from the database.
    const int expected =
        m_office
            .query(u"select count(*) from T_ENERG join T_ENTYPES on EN_CATEG = ET_ID where EN_USER = ? "
                   "and cast(EN_DATE as date) between ? and ? and BIN_AND(ET_DISP, 65536) = 65536"_s,
                   {m_demo, diary->DateNavigator->visibleStart(), diary->DateNavigator->visibleEnd()})
            .rows.at(0).at(0).toInt();
    // Guards the comparisons below: with no demo events in these weeks, a diary that loaded
    // nothing would also match the count.
    QVERIFY(expected > 0);
    QCOMPARE(diary->StatusBar->Panels().Items(1)->Text(), u" Σύν.Συμβάντων: <b>%1</b>"_s.arg(expected));
    QCOMPARE(diary->EventsMT->recordCount(), expected);
    // The busy cursor shown while requests are pending has to be gone once both replies are in.
    QCOMPARE(diary->cursor().shape(), Qt::ArrowCursor);
}

namespace {

// A day of the week of today, not today, and the same day a week later;
// a week earlier when the date navigator that opens today does not show
// the later week.
std::pair<QDate, QDate> twoWeeksShownOnOpening()
{
    const QDate today = QDate::currentDate();
    // Wednesday is 3 in Qt, so the difference leads to this week's Wednesday: on a Monday 3 - 1 =
    // 2 days on, on a Friday 3 - 5 = 2 days back, on a Sunday 3 - 7 = 4 days back. On a Wednesday
    // itself the day after is taken, which keeps the result in the same week and off today.
    QDate first = today.addDays(today.dayOfWeek() == Qt::Wednesday ? 1 : Qt::Wednesday - today.dayOfWeek());
    // A navigator built for this one question opens on today like the diary's own. When its last
    // visible day comes before the second date, both dates move back a week, so that the pair
    // still lies in what one load on opening covers.
    if (first.addDays(7) > TOxalDateNavigator().visibleEnd())
        first = first.addDays(-7);
    return {first, first.addDays(7)};
}

} // namespace

// Opening loads every week that the date navigator shows, so that this
// week's events are there at once and moving to the next week shows its
// events without a new request.
void TestDiary::openingShowsThisWeekAndTheNextWithoutARefresh()
{
    const auto [thisWeek, nextWeek] = twoWeeksShownOnOpening();
    addAction(DiaryHearing, m_demo, thisWeek, u"-"_s);
    // The ID is kept by name here, because the next call appends another one to the list.
    const int thisWeeks = m_fixtureActions.constLast();
    addAction(DiaryHearing, m_demo, nextWeek, u"-"_s);
    const int nextWeeks = m_fixtureActions.constLast();
    writeSettings({{u"AutoLoadOnDisplayOn"_s, 1}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    QTRY_VERIFY(diary->Async_Event_Request_Res == 1 && diary->Async_Task_Request_Res == 1);
    const QList<int> loaded = loadedIds(*diary->EventsMT);
    QVERIFY(loaded.contains(thisWeeks) && loaded.contains(nextWeeks));
    // In the week view the scheduler has rectangles for the events of one week, so an empty list
    // of rectangles tells that an event is loaded but not on screen.
    diary->Scheduler->setViewKind(TOxalSchedulerViewKind::Week);
    TOxalDateNavigator *navigator = diary->DateNavigator;
    QTest::mouseClick(navigator, Qt::LeftButton, {}, navigator->dayRect(thisWeek).center());
    QVERIFY(!diary->Scheduler->eventRects(eventOf(diary, thisWeeks).id).isEmpty());
    QVERIFY(diary->Scheduler->eventRects(eventOf(diary, nextWeeks).id).isEmpty());
    // Cleared between the two clicks, so that the check at the end concerns just the move to the
    // other week.
    m_proxy->clear();
    QTest::mouseClick(navigator, Qt::LeftButton, {}, navigator->dayRect(nextWeek).center());
    QVERIFY(!diary->Scheduler->eventRects(eventOf(diary, nextWeeks).id).isEmpty());
    QVERIFY(diary->Scheduler->eventRects(eventOf(diary, thisWeeks).id).isEmpty());
    QVERIFY(m_proxy->requests(OxalFunction::RecSetActionsData).isEmpty());
}

void TestDiary::changingWhomItShowsLoadsTheirEvents_data()
{
    QTest::addColumn<int>("choice");
    QTest::newRow("everyone") << int(TNewDiaryF::Everyone);
    QTest::newRow("a chosen handler") << int(TNewDiaryF::Chosen);
}

// The user's change of whom the diary concerns empties it and loads the
// events of those now shown; choosing "chosen handlers" with none ticked
// yet asks for nothing and says nothing.
void TestDiary::changingWhomItShowsLoadsTheirEvents()
{
    // The diary opens on the logged-in user, and the action belongs to another handler. It is
    // therefore missing after the first load, and its appearance later can come only from the
    // change of choice.
    QFETCH(int, choice);
    const QDate day = twoWeeksShownOnOpening().first;
    addAction(DiaryHearing, m_giorgos, day, u"-"_s);
    const int giorgos = m_fixtureActions.constLast();
    writeSettings({{u"AutoLoadOnDisplayOn"_s, 1}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    QTRY_VERIFY(diary->Async_Event_Request_Res == 1 && diary->Async_Task_Request_Res == 1);
    QVERIFY(!loadedIds(*diary->EventsMT).contains(giorgos));
    m_proxy->clear();
    diary->KindCB->SelectByObjAsInt(choice, false);
    // Selecting by code does not stand for a user's pick, so the signal that a pick would send is
    // emitted by hand.
    emit diary->KindCB->activated(diary->KindCB->currentIndex());
    if (choice == TNewDiaryF::Chosen) {
        // This silence differs from a direct call of Async_Ask_BothData with nobody ticked, which
        // shows a message. Here the user has just switched to choosing and has not had a chance to
        // tick; the first tick then brings the load.
        QVERIFY(m_proxy->requests(OxalFunction::RecSetActionsData).isEmpty());
        QCOMPARE(m_messages->count(), 0);
        diary->UserCB->SetChecked(itemOf(diary, m_giorgos), true);
    }
    QCOMPARE(m_proxy->requests(OxalFunction::RecSetActionsData).size(), 2);
    QTRY_VERIFY(diary->Async_Event_Request_Res == 1 && diary->Async_Task_Request_Res == 1);
    QVERIFY(loadedIds(*diary->EventsMT).contains(giorgos));
    // The load after a change covers the navigator's whole visible range, as on opening, and not
    // merely the days that the scheduler shows.
    QCOMPARE(diary->LastPeriod_Start, diary->DateNavigator->visibleStart());
    QCOMPARE(diary->LastPeriod_End, diary->DateNavigator->visibleEnd());
}

// The stored value 3 opens the diary on the chosen handlers, with the handler list visible. Asking
// for data with no tick returns false, shows one message with a single button and sends nothing.
void TestDiary::chosenWithNobodyCheckedSendsNothing()
{
    writeSettings({{u"Who_Concern"_s, 3}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    QVERIFY(diary->UserCB->isVisibleTo(diary));
    checkHandlers(diary, {});
    QVERIFY(!diary->Async_Ask_BothData(DiaryStart, DiaryEnd));
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν έχετε επιλέξει κανέναν Χειριστή!"_s);
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QCOMPARE(m_messages->last().escButton, 0);
    QVERIFY(m_proxy->requests(OxalFunction::RecSetActionsData).isEmpty());
}

// In the expected lists G and S stand for the IDs of the two users, which are known only at run
// time; "-" among the logins stands for the unassigned entry with the ID 0.
void TestDiary::chosenHandlersGoIntoTheSelection_data()
{
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<bool>("unassigned");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two, with the unassigned") << QStringList{u"GIORGOS"_s, u"SOFIA"_s} << true << u"0,G,S"_s;
    QTest::newRow("two, without") << QStringList{u"GIORGOS"_s, u"SOFIA"_s} << false << u"G,S"_s;
    // Here 0 comes both from the tick and from the option that adds the unassigned; the selection
    // must still hold it once.
    QTest::newRow("Μ.Ο. checked too: one 0") << QStringList{u"-"_s, u"GIORGOS"_s, u"SOFIA"_s} << true << u"0,G,S"_s;
}

void TestDiary::chosenHandlersGoIntoTheSelection()
{
    QFETCH(QStringList, checked);
    QFETCH(bool, unassigned);
    QFETCH(QString, expected);
    writeSettings({{u"Who_Concern"_s, 3}, {u"ShowAlwaysUndefUserOn"_s, unassigned ? 1 : 0}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    QList<int> ids;
    for (const QString &login : checked)
        ids << (login == u"-"_s ? 0 : userId(login));
    checkHandlers(diary, ids);
    load(diary, DiaryStart, DiaryEnd);
    // With the IDs 5 and 6, for example, "0,G,S" becomes "0,5,6". The numbers put in contain no
    // letters, so the second replacement cannot touch what the first one wrote.
    const QString list = QString(expected).replace(u"G"_s, QString::number(m_giorgos)).replace(u"S"_s, QString::number(m_sofia));
    const QStringList selections = sentSelections();
    QCOMPARE(selections.size(), 2);
    // Events and tasks are asked for separately, and both requests must carry the same list of
    // handlers.
    for (const QString &text : selections)
        QVERIFY2(text.contains(u" (EN_USER in (%1))"_s.arg(list)), qPrintable(text));
    // The shown handlers follow the choice, the unassigned one last.
    QList<int> shown;
    // Builds the expected order: the ticked handlers first, then 0 when the option adds it, so
    // ticks on G and S with the option on give G, S, 0.
    for (int id : ids)
        if (id != 0)
            shown << id;
    if (unassigned || ids.contains(0))
        shown << 0;
    // When the unassigned entry itself is ticked, it keeps its place in the list instead of going
    // to the end: ticks on 0, G and S give 0, G, S.
    if (ids.contains(0))
        shown = ids;
    QCOMPARE(diary->UserArray, shown);
}

void TestDiary::settingsIdsAreTakenAsIntegers()
{
    // The text is cut at the commas and a piece counts only when it is an integer as a whole. "3",
    // " 5" and "-2" pass; "x", the empty piece and "7) or (1=1" are dropped, and the last one does
    // not leave its leading 7 behind.
    QCOMPARE(Vell_DiaryParseIDs(u"3, 5,x,7) or (1=1,,-2"_s), (QList<int>{3, 5, -2}));
    // The middle piece begins with 0 but is no integer, so the unassigned entry must not come out
    // ticked: two handlers remain.
    writeSettings({{u"Who_Concern"_s, 3}, {u"SomeUsersID"_s, u"%1,0) or (1=1,%2"_s.arg(m_giorgos).arg(m_sofia)}});
    writeSettings({{u"EVENT_TYPES_ITEMSNUM"_s, 3}, {u"EVENT_TYPES_1"_s, u"1001,1) or (1=1,1007"_s}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    QCOMPARE(diary->CheckedHandlers(), (QList<int>{m_giorgos, m_sofia}));
    TOxalTextListBox *types = diary->EventTypesLB->ListBox();
    // The stored count says 3, yet two types are listed, since the middle piece is dropped. The
    // list goes by the IDs that could be read.
    QCOMPARE(types->count(), 2);
    QVERIFY(types->IndexOfObject(DiaryHearing) >= 0 && types->IndexOfObject(DiaryCall) >= 0);
    load(diary, DiaryStart, DiaryEnd);
    const QString events = sentSelections().at(0);
    // The IDs end up in the text of the selection, so what was dropped on reading must not appear
    // there.
    QVERIFY(!events.contains(u"1=1"_s));
}

void TestDiary::pendingTasksReachBackFromTheStart_data()
{
    QTest::addColumn<int>("days");
    // These numbers are places in the order of the addAction calls. Places 4 and 5, the done task
    // and the one after the period, appear in no row.
    QTest::addColumn<QList<int>>("expected"); // places in the fixture below
    QTest::newRow("none") << 0 << QList<int>{0};
    QTest::newRow("30 days") << 30 << QList<int>{0, 1};
    QTest::newRow("all") << 9999 << QList<int>{0, 1, 2, 3};
}

// The period starts on 1 March 2031, so 30 days back reach 30 January. The task 20 days before the
// start, on 9 February, is then taken and the one 45 days before, on 15 January, is not. The
// setting 9999 takes even the pending task of 2026, and 0 leaves only the one inside the period.
void TestDiary::pendingTasksReachBackFromTheStart()
{
    QFETCH(int, days);
    QFETCH(QList<int>, expected);
    addAction(DiaryFiling, m_giorgos, DiaryStart.addDays(9), u"-"_s);    // in the period
    addAction(DiaryFiling, m_giorgos, DiaryStart.addDays(-20), u"-"_s);  // pending 20 days before
    addAction(DiaryFiling, m_giorgos, DiaryStart.addDays(-45), u"-"_s);  // pending 45 days before
    addAction(DiaryFiling, m_giorgos, QDate(2026, 1, 10), u"-"_s);          // pending for years
    addAction(DiaryFiling, m_giorgos, DiaryStart.addDays(-20), u"+"_s);  // done: never
    addAction(DiaryFiling, m_giorgos, DiaryEnd.addDays(3), u"-"_s);      // after the end: never
    writeSettings({{u"Who_Concern"_s, 3}, {u"PendingOldTasks"_s, days}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    QCOMPARE(diary->PendingTasksCB->ObjSelectedAsInt(), days);
    checkHandlers(diary, {m_giorgos});
    load(diary, DiaryStart, DiaryEnd);
    QList<int> ids;
    for (int place : expected)
        ids << m_fixtureActions.at(place);
    QCOMPARE(loadedIds(*diary->TasksMT), ids);
    // The counter and both panels give the same number here because no grouping hides tasks from
    // the list; the panel of the list can fall below the number loaded, as the test of the
    // handlers on screen shows.
    QCOMPARE(diary->LoadedTasksCnt, int(ids.size()));
    QCOMPARE(diary->StatusBar->Panels().Items(2)->Text(), u" Σύν.Εργασιών: <b>%1</b>"_s.arg(ids.size()));
    QCOMPARE(diary->StatusBar->Panels().Items(3)->Text(), u" Εργασίες Λίστας: <b>%1</b>"_s.arg(ids.size()));
    // None of the tasks is an event.
    QCOMPARE(diary->EventsMT->recordCount(), 0);
    // The first tasks reply made the lists' columns.
    QVERIFY(!diary->View2->columnByFieldName(u"EN_ID"_s));
    // The two lists differ in their columns: View2 has no category column, while View1 has one
    // with its own caption and shows the category as text.
    QVERIFY(!diary->View2->columnByFieldName(u"LEV2CATEG"_s));
    QCOMPARE(diary->View2->columnByFieldName(u"DI_SUBJECT"_s)->caption, u"Αντικείμενο"_s);
    TOxalGridColumn *category = diary->View1->columnByFieldName(u"LEV2CATEG"_s);
    QVERIFY(category);
    QCOMPARE(category->caption, u"Κατηγορία"_s);
    QCOMPARE(diary->View1->displayText(0, diary->View1->indexOfColumn(category)), u"Καταθ.Εγγράφων"_s);
}

void TestDiary::lateReplyOfAnEarlierLoadChangesNothing()
{
    addAction(DiaryHearing, m_giorgos, DiaryStart.addDays(2), u"-"_s);
    // The two actions lie in different months, 3 March and 3 April, so the rows in the diary tell
    // which of the loads filled it.
    addAction(DiaryHearing, m_giorgos, DiaryStart.addMonths(1).addDays(2), u"-"_s);
    writeSettings({{u"Who_Concern"_s, 3}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_giorgos});
    // Both loads are asked before any reply is taken: those of the first
    // arrive after the second replaced the request IDs.
    QVERIFY(diary->Async_Ask_BothData(DiaryStart, DiaryEnd));
    const qint64 firstEvents = diary->Async_Event_Request_ID;
    // The second period is 1 to 30 April: adding a month to 31 March gives the last day of the
    // shorter month.
    load(diary, DiaryStart.addMonths(1), DiaryEnd.addMonths(1));
    QVERIFY(!diary->WaitsFor(firstEvents));
    // Gives the replies of the first load time to arrive. Without the pause the comparison might
    // run before they had a chance to change anything.
    QTest::qWait(300);
    QCOMPARE(loadedIds(*diary->EventsMT), (QList<int>{m_fixtureActions.at(1)}));
    // Two requests for each of the two loads. This shows that the first load was really sent and
    // that it was its reply which was set aside.
    QCOMPARE(m_proxy->requests(OxalFunction::RecSetActionsData).size(), 4);
}

// Colours are numbers with red in the lowest byte: 12648384 is 0xC0FFC0, a light green, and
// 16777215 is white. An empty value means that the column is expected to be null, which differs
// from the image -1 given to a type without a status.
void TestDiary::derivedColumnsFollowTheTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("ownSubject");
    QTest::addColumn<bool>("task");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QVariant>("color");
    QTest::addColumn<QVariant>("image");
    QTest::newRow("colour 0, no diary subject, done")
        << DiaryHearing << u"+"_s << QString() << false << u"Δικάσιμος"_s << QVariant(16704459) << QVariant(7);
    // The same type and colour as the row above it; the status alone moves the image from 7 to 8.
    QTest::newRow("pending") << DiaryHearing << u"-"_s << QString() << false << u"Δικάσιμος"_s << QVariant(16704459)
                             << QVariant(8);
    QTest::newRow("own colour, no status") << DiaryCall << u"-"_s << QString() << false << u"Τηλεφωνική επικοινωνία"_s
                                           << QVariant(12648384) << QVariant(-1);
    // 981 is the free event and 982 the free task. Without a subject of its own such an action is
    // shown under the name of its type, otherwise under its own subject. Its image stays null, not
    // -1.
    QTest::newRow("free event without subject")
        << 981 << u"-"_s << QString() << false << u"Ανεξάρτητα Συμβάντα"_s << QVariant(16777215) << QVariant();
    QTest::newRow("free event with its subject")
        << 981 << u"-"_s << u"Συνάντηση"_s << false << u"Συνάντηση"_s << QVariant(16777215) << QVariant();
    QTest::newRow("free task without subject")
        << 982 << u"-"_s << QString() << true << u"Ανεξάρτητες Εργασίες"_s << QVariant() << QVariant();
}

void TestDiary::derivedColumnsFollowTheTypes()
{
    QFETCH(int, type);
    QFETCH(QString, status);
    QFETCH(QString, ownSubject);
    QFETCH(bool, task);
    QFETCH(QString, caption);
    QFETCH(QVariant, color);
    QFETCH(QVariant, image);
    const QDate day = DiaryStart.addDays(4);
    addAction(type, m_giorgos, day, status, 90, ownSubject);
    // Same handler and same day as the action under test, so its type is the one reason for it to
    // stay out of the tables.
    addAction(DiaryService, m_giorgos, day, u"-"_s); // not a diary type: never loaded
    writeSettings({{u"Who_Concern"_s, 3}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_giorgos});
    load(diary, DiaryStart, DiaryEnd);
    TOxalDataSet &table = task ? *diary->TasksMT : *diary->EventsMT;
    QCOMPARE(loadedIds(table), (QList<int>{m_fixtureActions.at(0)}));
    table.first();
    // Reads from the table's current row, so the table has to be placed on the first row before.
    const auto value = [&table](const char *name) { return table.fieldByName(QString::fromLatin1(name)).value(); };
    QCOMPARE(value("DI_SUBJECT").toString(), caption);
    const QDateTime start(day, QTime(10, 15));
    QCOMPARE(value("DI_START").toDateTime(), start);
    // The columns checked below, for the end, colour, image and scheduler ID, are looked at for
    // events alone.
    if (task)
        return;
    // The action starts at 10:15 and lasts 90 minutes, so it must end at 11:45.
    QCOMPARE(value("DI_FINISH").toDateTime(), start.addSecs(90 * 60));
    // A null field read as an integer gives 0. It is turned into an empty value first, so that a
    // missing colour is not mistaken for the colour 0.
    QCOMPARE(value("DI_COLOR").isNull() ? QVariant() : QVariant(value("DI_COLOR").toInt()), color);
    QCOMPARE(value("DI_DISPIMIDX").isNull() ? QVariant() : QVariant(value("DI_DISPIMIDX").toInt()), image);
    QVERIFY(value("DI_ID").toInt() > 0);
    QCOMPARE(value("DI_TYPE").toInt(), 0);
    // The scheduler reads the same event from its storage.
    QCOMPARE(diary->Storage->eventCount(), 1);
    QCOMPARE(diary->Storage->events().begin()->caption, caption);
}

void TestDiary::freeItemsFollowTheNoCaseOption_data()
{
    QTest::addColumn<bool>("noCaseMoves");
    QTest::newRow("on: free items too") << true;
    QTest::newRow("off: only the cases' actions") << false;
}

// addAction() gives the free items a case as well, so what the option leaves out here is decided
// by the types 981 and 982 and not by a missing case. Places 0 and 1 are the two events, 2 and 3
// the two tasks.
void TestDiary::freeItemsFollowTheNoCaseOption()
{
    QFETCH(bool, noCaseMoves);
    const QDate day = DiaryStart.addDays(6);
    addAction(DiaryHearing, m_giorgos, day, u"-"_s);
    addAction(981, m_giorgos, day, u"-"_s);
    addAction(DiaryFiling, m_giorgos, day, u"-"_s);
    addAction(982, m_giorgos, day, u"-"_s);
    writeSettings({{u"Who_Concern"_s, 3}, {u"AlsoNoCaseMovesOn"_s, noCaseMoves ? 1 : 0}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_giorgos});
    load(diary, DiaryStart, DiaryEnd);
    const QList<int> &ids = m_fixtureActions;
    QCOMPARE(loadedIds(*diary->EventsMT), noCaseMoves ? (QList<int>{ids.at(0), ids.at(1)}) : QList<int>{ids.at(0)});
    QCOMPARE(loadedIds(*diary->TasksMT), noCaseMoves ? (QList<int>{ids.at(2), ids.at(3)}) : QList<int>{ids.at(2)});
}

void TestDiary::emptySetEmptiesAndSetZeroKeeps()
{
    addAction(DiaryHearing, m_giorgos, DiaryStart.addDays(2), u"-"_s);
    writeSettings({{u"Who_Concern"_s, 3}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_giorgos});
    load(diary, DiaryStart, DiaryEnd);
    QCOMPARE(diary->EventsMT->recordCount(), 1);
    // A reply of set 0 for the pending events request leaves the rows.
    QVERIFY(diary->Async_Ask_BothData(DiaryStart, DiaryEnd));
    const qint64 events = diary->Async_Event_Request_ID;
    // Built by hand with the ID of the pending events request, so the diary takes it for the
    // answer it waits for. It carries the set lines with SET_ID 0 and an empty table image; the
    // tasks request is left to the real server.
    TOxalReply setZero;
    setZero.id = events;
    setZero.value = QCborArray{Oxal_MakeLines({{u"SET_ID"_s, u"0"_s}, {u"SET_RECS"_s, u"0"_s}, {u"SET_RECTYPE"_s, u"0"_s}}),
                               Oxal_TableImageToCbor(TOxalTableImage())};
    diary->Receive_ASyncReply(setZero);
    QCOMPARE(diary->Async_Event_Request_Res, 1);
    QCOMPARE(diary->EventsMT->recordCount(), 1);
    QCOMPARE(diary->StatusBar->Panels().Items(1)->Text(), u" Σύν.Συμβάντων: <b>1</b>"_s);
    QTRY_COMPARE(diary->Async_Task_Request_Res, 1);
    // A real set without rows empties them.
    load(diary, DiaryStart.addYears(1), DiaryEnd.addYears(1));
    // The real set is empty too, but it has an ID above 0. That is the difference between "there
    // are no rows" and "there is no set", and only the first empties the table and the panel.
    QVERIFY(diary->Event_RecSet.SetID > 0);
    QCOMPARE(diary->EventsMT->recordCount(), 0);
    QCOMPARE(diary->StatusBar->Panels().Items(1)->Text(), u" Σύν.Συμβάντων: <b>0</b>"_s);
}

void TestDiary::failedReplyEndsTheWaitAndKeepsTheRows()
{
    addAction(DiaryHearing, m_giorgos, DiaryStart.addDays(2), u"-"_s);
    writeSettings({{u"Who_Concern"_s, 3}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_giorgos});
    load(diary, DiaryStart, DiaryEnd);
    QVERIFY(diary->Async_Ask_BothData(DiaryStart, DiaryEnd));
    // The cursor turns busy as soon as the requests are out, before any reply is handled.
    QCOMPARE(diary->cursor().shape(), Qt::BusyCursor);
    // A reply with an error and no value, given the ID of the pending events request. It must end
    // that wait with one message, keep the row from the load before and leave the tasks request
    // alone.
    TOxalReply failed;
    failed.id = diary->Async_Event_Request_ID;
    failed.error = u"lock conflict on no wait transaction"_s;
    diary->Receive_ASyncReply(failed);
    QCOMPARE(diary->Async_Event_Request_Res, 1);
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.contains(u"lock conflict"_s));
    QCOMPARE(diary->EventsMT->recordCount(), 1);
    QTRY_COMPARE(diary->Async_Task_Request_Res, 1);
    // Checked after both waits are over: the failed request must not leave the diary busy once the
    // other one has been answered.
    QCOMPARE(diary->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(!diary->Form_Is_Busy);
}

void TestDiary::everyCheckedHandlerComesBack()
{
    writeSettings({{u"Who_Concern"_s, 3}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    diary->UserCB->SetCheckedAll();
    const int items = diary->UserCB->ItemCount();
    // Makes sure that the list is long enough for the test to mean something, with the unassigned
    // entry among the items.
    QVERIFY(items >= 4); // Μ.Ο. and the three users
    QCOMPARE(int(diary->CheckedHandlers().size()), items);
    QStringList all;
    for (int i = 0; i < items; ++i)
        all << QString::number(diary->UserCB->ItemID(i));
    // Closing stores the settings, which is what this test reads back.
    Test_CloseWindowOfKind(TNewDiaryF::WindowKind);
    QVERIFY(!NewDiaryF());
    // The IDs are stored in the order of the list, joined by commas, with 0 for the unassigned
    // entry. That entry must come back ticked like the others.
    QCOMPARE(TOxalIniFile(diaryIni()).ReadString(u"DIARY"_s, u"SomeUsersID"_s, QString()), all.join(u','));
    diary = open();
    QVERIFY(diary);
    QCOMPARE(diary->WhoConcern(), int(TNewDiaryF::Chosen));
    QCOMPARE(int(diary->CheckedHandlers().size()), items);
    QCOMPARE(diary->UserArray.size(), items);
}

void TestDiary::captionSaysWhoIsShown_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("caption");
    QTest::newRow("the logged-in user") << 1 << QStringList() << u" Ημερολόγιο: ( Ελένη Δημητρίου )"_s;
    QTest::newRow("everyone") << 2 << QStringList() << u" Ημερολόγιο: (Όλων)"_s;
    // With this many handlers the title gives their number and no names; the unassigned entry
    // counts as one of the five.
    QTest::newRow("five chosen") << 3 << QStringList{u"-"_s, u"ADMIN"_s, u"DEMO"_s, u"GIORGOS"_s, u"SOFIA"_s}
                                 << u" Ημερολόγιο: (5 Επιλεγμένοι Χειριστές)"_s;
}

void TestDiary::captionSaysWhoIsShown()
{
    QFETCH(int, choice);
    QFETCH(QStringList, checked);
    writeSettings({{u"Who_Concern"_s, choice}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    QList<int> ids;
    for (const QString &login : checked)
        ids << (login == u"-"_s ? 0 : userId(login));
    // The first two rows tick nobody: for the logged-in user and for everyone the title does not
    // depend on the ticks.
    if (!ids.isEmpty())
        checkHandlers(diary, ids);
    QTEST(diary->windowTitle(), "caption");
}

// At level 600 the list has three choices and no department button. At 900 there is a fourth
// choice, which shows the department button and hides the handler list.
void TestDiary::belowLevel900ThereIsNoDepartmentChoice()
{
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    QCOMPARE(diary->KindCB->count(), 3);
    QVERIFY(!diary->CaseDeptB->isVisibleTo(diary));
    // The first window is discarded, since open() would otherwise bring back the one built for
    // level 600.
    Test_DiscardWindowOfKind(TNewDiaryF::WindowKind);
    m_desk->info.Appl_Level = 900;
    writeSettings({{u"Who_Concern"_s, 4}});
    diary = open();
    QVERIFY(diary);
    QCOMPARE(diary->KindCB->count(), 4);
    QCOMPARE(diary->WhoConcern(), int(TNewDiaryF::ByCaseDept));
    QVERIFY(diary->CaseDeptB->isVisibleTo(diary));
    QVERIFY(!diary->UserCB->isVisibleTo(diary));
}

void TestDiary::fiftyTypesRefuseAFirstMore()
{
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    TOxalTextListBox *list = diary->EventTypesLB->ListBox();
    // Fills the list up to the limit directly, without the button, so that the click below is the
    // first one to meet the limit. The names are padded with a zero, as in 01, 02.
    for (int i = 1; i <= TNewDiaryF::MaxFilterTypes; ++i)
        list->AddItem(u"Είδος %1"_s.arg(i, 2, 10, QChar(u'0')), i);
    diary->EventTypesLB->BtnAdd()->click();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s);
    QCOMPARE(list->count(), TNewDiaryF::MaxFilterTypes);
    // The refusal comes before the window for choosing a type is opened, so the user is not asked
    // for a choice that could not be added.
    QVERIFY(!Find_WindowForm(TNewDiaryF::EnTypeAnswer, 0));
}


// Goes from the action's ID to the scheduler's own ID through the DI_ID column, then to the event
// in the storage. The result is a copy: tests may change it and hand it to the hooks without
// touching the diary, and have to call this again to see a later state. When nothing is found a
// default event comes back, so callers check that the ID is above 0.
TOxalSchedulerEvent TestDiary::eventOf(TNewDiaryF *diary, int actionId) const
{
    const QVariant id = diary->EventsMT->lookup(u"EN_ID"_s, {actionId}, u"DI_ID"_s);
    const TOxalSchedulerEvent *event = diary->Storage->findEvent(id.toInt());
    return event ? *event : TOxalSchedulerEvent();
}

// Unlike addAction(), this takes the start time and the table. Each of the two tables has its own
// generator, so the same number may occur in both, and the ID is noted in the list of its table
// for cleanup(). The action is stored as pending.
int TestDiary::addTimedAction(const QString &table, int type, int user, const QDateTime &start, double minutes)
{
    const QString generator = table == u"T_ECONOM"_s ? u"GEN_ECONOM_ID"_s : u"GEN_ENERG_ID"_s;
    const int id = m_office.query(u"select gen_id(%1, 1) from rdb$database"_s.arg(generator)).rows.at(0).at(0).toInt();
    // The table name is put into the text because a placeholder can stand for a value but not for
    // a table; the values themselves go through placeholders.
    m_office.execute(u"insert into %1 (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, "
                     "EN_DURATION, EN_STATUS, EN_MEMO) values (?, 1, 1, ?, ?, ?, ?, ?, ?, '-', ?)"_s.arg(table),
                     {id, type, m_case, user, QDateTime(start.date(), QTime(0, 0)), start, minutes,
                      u"Σημείωμα %1"_s.arg(id)});
    if (table == u"T_ENERG"_s)
        m_fixtureActions << id;
    else
        m_economicActions << id;
    return id;
}

// Changes the rights held in memory, not those in the database. An existing row for the selection
// is edited, otherwise one is added, so no selection gets two rows. Whoever calls this has to load
// the user's rights again afterwards.
void TestDiary::setCachedRight(int selection, const QString &column, int level)
{
    TOxalDataSet &rights = *m_desk->globals->PermT;
    if (rights.locate(u"SEL_ID"_s, selection)) {
        rights.edit();
    } else {
        rights.append();
        rights.fieldByName(u"SEL_ID"_s).setInteger(selection);
    }
    rights.fieldByName(column).setInteger(level);
    rights.post();
}

// The common start of the tests that move or open events: the diary on one chosen handler, free
// items included, with the period loaded and the scheduler on its first day. Actions must be added
// before the call. Null means that the diary did not open.
TNewDiaryF *TestDiary::openOnEventsOf(int user)
{
    writeSettings({{u"Who_Concern"_s, 3}, {u"AlsoNoCaseMovesOn"_s, 1}});
    TNewDiaryF *diary = open();
    if (!diary)
        return nullptr;
    checkHandlers(diary, {user});
    load(diary, DiaryStart, DiaryEnd);
    diary->Scheduler->goToDate(DiaryStart);
    return diary;
}

// Reads the database itself, so a test sees what was written and not what the diary believes. When
// the action does not exist, the list is empty.
QVariantList TestDiary::storedTimes(const QString &table, int actionId)
{
    return m_office
        .query(u"select EN_DATE, EN_TIME, EN_DURATION, UPD_USER from %1 where EN_ID = ?"_s.arg(table), {actionId})
        .rows.value(0);
}

// Reads TasksFT, the list as shown, while TasksMT holds the tasks as loaded. A handler appears
// once for each of his tasks, and the list is sorted so that the order of the rows does not
// matter.
QList<int> TestDiary::listedHandlers(TNewDiaryF *diary) const
{
    QList<int> handlers;
    const int field = diary->TasksFT->fieldIndex(u"EN_USER"_s);
    for (int row = 0; row < diary->TasksFT->recordCount(); ++row)
        handlers << diary->TasksFT->valueAt(row, field).toInt();
    std::sort(handlers.begin(), handlers.end());
    return handlers;
}

// Compares the whole caption, shortcuts in brackets included, and looks at the menu's own entries.
// The result is null when the caption is not there.
QAction *TestDiary::menuAction(QMenu *menu, const QString &caption) const
{
    for (QAction *action : menu->actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

void TestDiary::textColourFollowsTheLabelBrightness_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("label");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    // The label 16704459 is 0xFEE3CB. With red in the lowest byte this is the light colour (CB,
    // E3, FE), which calls for black text; 8388608 is 0x800000, a dark blue, which calls for
    // white.
    QTest::newRow("light label: black") << DiaryHearing << 16704459 << QColor(Qt::black) << QColor(0xCB, 0xE3, 0xFE);
    QTest::newRow("navy label: white") << DiaryHearing << 8388608 << QColor(Qt::white) << QColor(0, 0, 0x80);
    // The settings' free-event colours: text 0x0000FF (red), background 0x00FFFF (yellow).
    QTest::newRow("free event, light label") << 981 << 16704459 << QColor(Qt::red) << QColor(Qt::yellow);
    // Changing the label makes no difference for a free event: both of its colours come from the
    // settings.
    QTest::newRow("free event, navy label") << 981 << 8388608 << QColor(Qt::red) << QColor(Qt::yellow);
}

void TestDiary::textColourFollowsTheLabelBrightness()
{
    QFETCH(int, type);
    QFETCH(int, label);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    addAction(type, m_giorgos, DiaryStart, u"-"_s);
    writeSettings({{u"Who_Concern"_s, 3}, {u"AlsoNoCaseMovesOn"_s, 1}, {u"FreeEventTextC"_s, 0x0000FF},
                   {u"FreeEventColor"_s, 0x00FFFF}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_giorgos});
    load(diary, DiaryStart, DiaryEnd);
    TOxalSchedulerEvent event = eventOf(diary, m_fixtureActions.at(0));
    QVERIFY(event.id > 0);
    // Just the copy gets the label, which spares a type of its own for every colour. The hooks
    // work from the event they are handed.
    event.labelColor = label;
    TOxalSchedulerHooks &hooks = diary->Scheduler->hooks();
    QCOMPARE(hooks.textColor(event, hooks.background(event)), text);
    QCOMPARE(hooks.background(event), background);
}

void TestDiary::shortEventsShowAllTheirTextOnOneLine_data()
{
    QTest::addColumn<double>("minutes");
    QTest::addColumn<bool>("oneLine");
    // The limit itself still counts as short: 15 minutes with a limit of 15 give one line, 16 do
    // not.
    QTest::newRow("as long as the limit") << 15.0 << true;
    QTest::newRow("a minute longer") << 16.0 << false;
}

void TestDiary::shortEventsShowAllTheirTextOnOneLine()
{
    QFETCH(double, minutes);
    QFETCH(bool, oneLine);
    addAction(DiaryHearing, m_giorgos, DiaryStart, u"-"_s, minutes);
    writeSettings({{u"Who_Concern"_s, 3}, {u"DurLineLimit"_s, 15}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_giorgos});
    load(diary, DiaryStart, DiaryEnd);
    diary->Scheduler->goToDate(DiaryStart);
    const TOxalSchedulerEvent event = eventOf(diary, m_fixtureActions.at(0));
    QVERIFY(event.id > 0);
    const QString memo = u"Σημείωμα %1"_s.arg(m_fixtureActions.at(0));
    QCOMPARE(event.message, memo);
    const QString text = diary->Scheduler->eventText(event.id);
    // Compares the result of the comparison with the expected flag, so the longer event must have
    // a different text. The check below demands the caption in both cases.
    QCOMPARE(text == event.caption + u" : "_s + memo, oneLine);
    QVERIFY(text.contains(event.caption));
}

void TestDiary::hintNamesTheThreadOpponentOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("threadInfo");
    QTest::addColumn<bool>("otherOpponent");
    QTest::addColumn<bool>("threadLine");
    QTest::newRow("asked, another opponent") << true << true << true;
    QTest::newRow("not asked") << false << true << false;
    QTest::newRow("asked, the main opponent") << true << false << false;
}

// The hint is built from lines ended by a carriage return: caption, client, main opponent, thread
// opponent when it applies, and the memo at the end. The thread line needs both the option and an
// opponent other than the main one.
void TestDiary::hintNamesTheThreadOpponentOnlyWhenAsked()
{
    QFETCH(bool, threadInfo);
    QFETCH(bool, otherOpponent);
    QFETCH(bool, threadLine);
    addAction(DiaryHearing, m_giorgos, DiaryStart, u"-"_s);
    writeSettings({{u"Who_Concern"_s, 3}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_giorgos});
    load(diary, DiaryStart, DiaryEnd);
    diary->DisplayThreadInfoOn->SetChecked(threadInfo);
    TOxalSchedulerEvent event = eventOf(diary, m_fixtureActions.at(0));
    const int mainOpponent = event.customValue(u"YP_ANTI"_s).toInt();
    QVERIFY(mainOpponent > 0);
    // Names and values are two lists that run side by side: the place found among the names is the
    // place of the value to change.
    const qsizetype at = event.customNames.indexOf(u"THR_ANTI"_s);
    const qsizetype nameAt = event.customNames.indexOf(u"THREADANTI_NAME"_s);
    QVERIFY(at >= 0 && nameAt >= 0);
    // Adding 1 gives an ID that surely differs from the main opponent's. It need not exist, since
    // the name shown is put in by the next line.
    event.customValues[at] = otherOpponent ? mainOpponent + 1 : mainOpponent;
    event.customValues[nameAt] = u"Παπαδόπουλος Νικόλαος"_s;
    const QString hint = diary->Scheduler->hooks().hint(event);
    QVERIFY2(hint.startsWith(event.caption + u"\rΠελ: "_s), qPrintable(hint));
    QVERIFY2(hint.contains(u"\rΒασ.Αντίδικος: "_s + event.customValue(u"Anti_Name"_s).toString()), qPrintable(hint));
    QCOMPARE(hint.contains(u"\rΑντ.Νήματος: Παπαδόπουλος Νικόλαος"_s), threadLine);
    QVERIFY(hint.endsWith(u"\r"_s + event.message));
    // The free items and their kin carry no case: caption and memo only.
    event.customValues[event.customNames.indexOf(u"EN_CATEG"_s)] = 985;
    QCOMPARE(diary->Scheduler->hooks().hint(event), event.caption + u"\r"_s + event.message);
}

void TestDiary::hintNamesTheHandlerOnlyAmongSeveral()
{
    addAction(DiaryHearing, m_giorgos, DiaryStart, u"-"_s);
    // With this option on, the unassigned entry would count beside the ticked handler, and the
    // diary would concern two even with one tick.
    writeSettings({{u"Who_Concern"_s, 3}, {u"ShowAlwaysUndefUserOn"_s, 0}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_giorgos});
    load(diary, DiaryStart, DiaryEnd);
    const int action = m_fixtureActions.at(0);
    QVERIFY(!diary->Scheduler->eventHint(eventOf(diary, action).id).contains(u"\rΧειριστής: "_s));
    checkHandlers(diary, {m_giorgos, m_sofia});
    load(diary, DiaryStart, DiaryEnd);
    const QString name = diary->Resources->items().at(diary->Resources->indexOf(m_giorgos)).name;
    QVERIFY(!name.isEmpty());
    // The event is fetched again because the second load replaced the rows that the first one was
    // read from.
    const QString hint = diary->Scheduler->eventHint(eventOf(diary, action).id);
    QVERIFY2(hint.contains(u"\rΧειριστής: "_s + name + u"\r"_s), qPrintable(hint));
}

void TestDiary::taskListFollowsTheHandlersOnScreen()
{
    addAction(DiaryFiling, m_giorgos, DiaryStart, u"-"_s);
    addAction(DiaryFiling, m_sofia, DiaryStart, u"-"_s);
    writeSettings({{u"Who_Concern"_s, 3}, {u"OnlyVisibleUsersTasksOn"_s, 1}, {u"ShowAlwaysUndefUserOn"_s, 1}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_giorgos, m_sofia});
    load(diary, DiaryStart, DiaryEnd);
    // An unassigned task, as a reply may bring one.
    QVERIFY(diary->TasksMT->setPosition(0));
    // The two rows become three: the first one loses its handler, and a further one with the ID -1
    // is added for the first user. The list then has tasks for 0, for the first user and for the
    // second. These edits stay in the diary's table and do not reach the database.
    diary->TasksMT->edit();
    diary->TasksMT->fieldByName(u"EN_USER"_s).setInteger(0);
    diary->TasksMT->post();
    diary->TasksMT->append();
    diary->TasksMT->fieldByName(u"EN_USER"_s).setInteger(m_giorgos);
    diary->TasksMT->fieldByName(u"EN_ID"_s).setInteger(-1);
    diary->TasksMT->post();
    m_proxy->clear();
    diary->SetGrouping(TOxalSchedulerGrouping::ByResource);
    // With one handler on a page, scrolling to a handler decides alone whose tasks are listed.
    diary->Scheduler->setResourcesPerPage(1);
    diary->Scheduler->setFirstVisibleResource(diary->Resources->indexOf(m_giorgos));
    // While the option for the unassigned is on, their tasks stay in the list next to those of the
    // handler on screen.
    QCOMPARE(listedHandlers(diary), (QList<int>{0, m_giorgos}));
    diary->Scheduler->setFirstVisibleResource(diary->Resources->indexOf(m_sofia));
    QCOMPARE(listedHandlers(diary), (QList<int>{0, m_sofia}));
    QCOMPARE(diary->StatusBar->Panels().Items(3)->Text(), u" Εργασίες Λίστας: <b>2</b>"_s);
    // Without the option, the unassigned task leaves the list as long as the diary is grouped by
    // handler.
    diary->ShowAlwaysUndefUserOn->SetChecked(false);
    diary->Scheduler->setFirstVisibleResource(diary->Resources->indexOf(m_giorgos));
    QCOMPARE(listedHandlers(diary), (QList<int>{m_giorgos}));
    QCOMPARE(diary->StatusBar->Panels().Items(3)->Text(), u" Εργασίες Λίστας: <b>1</b>"_s);
    menuAction(diary->DisplayMenu, u"Χωρίς Ομαδοποίηση"_s)->trigger();
    // Without grouping there is no handler on screen to go by, so the three tasks are back, the
    // unassigned one too, although its option is still off.
    QCOMPARE(listedHandlers(diary), (QList<int>{0, m_giorgos, m_sofia}));
    QCOMPARE(diary->StatusBar->Panels().Items(3)->Text(), u" Εργασίες Λίστας: <b>3</b>"_s);
    // The list is filtered from the rows already loaded; none of the steps above may ask the
    // server.
    QVERIFY(m_proxy->requests().isEmpty());
}

void TestDiary::groupingZoomAndResourcesPerPage()
{
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    for (const QString &caption : {u"κατά Χειριστή"_s, u"κατά Ημερομηνία"_s, u"Χωρίς Ομαδοποίηση"_s, u"Αυτόματη Ρύθμιση"_s}) {
        menuAction(diary->DisplayMenu, caption)->trigger();
        // The four groupings exclude one another: after each choice exactly one entry is ticked,
        // and it must be the one chosen.
        int checked = 0;
        for (QAction *action : diary->GroupingActions->actions())
            checked += action->isChecked() ? 1 : 0;
        QCOMPARE(checked, 1);
        QVERIFY(menuAction(diary->DisplayMenu, caption)->isChecked());
    }
    QTest::keyClick(diary->Scheduler, Qt::Key_N, Qt::AltModifier);
    QCOMPARE(diary->Scheduler->grouping(), TOxalSchedulerGrouping::None);
    QVERIFY(menuAction(diary->DisplayMenu, u"Χωρίς Ομαδοποίηση"_s)->isChecked());
    // 5 and 60 minutes are the ends of the scale. A finer step at 5 and a coarser one at 60 leave
    // it where it is, while a click with Alt takes it from 60 to 30.
    diary->Scheduler->setTimeScale(5);
    menuAction(diary->DisplayMenu, u"Αύξηση Χρονικής Ανάλυσης (Alt+Αριστερό κλικ)"_s)->trigger();
    QCOMPARE(diary->Scheduler->timeScale(), 5);
    diary->Scheduler->setTimeScale(60);
    menuAction(diary->DisplayMenu, u"Μείωση Χρονικής Ανάλυσης (Alt+Δεξιό κλικ)"_s)->trigger();
    QCOMPARE(diary->Scheduler->timeScale(), 60);
    QTest::mouseClick(diary->Scheduler, Qt::LeftButton, Qt::AltModifier, diary->Scheduler->rect().center());
    QCOMPARE(diary->Scheduler->timeScale(), 30);
    // Eight steps are more than the range from 1 to 7 has, so the result is the limit whatever the
    // starting value was. The same holds on the way down.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(diary->Scheduler, Qt::Key_Plus, Qt::AltModifier);
    QCOMPARE(diary->Scheduler->resourcesPerPage(), 7);
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(diary->Scheduler, Qt::Key_Minus, Qt::AltModifier);
    QCOMPARE(diary->Scheduler->resourcesPerPage(), 1);
    QTest::keyClick(diary->Scheduler, Qt::Key_O, Qt::AltModifier);
    QCOMPARE(diary->WhoConcern(), int(TNewDiaryF::Everyone));
    // The digits count the handlers from 1 and the scheduler from 0, so Alt+2 brings the one at
    // place 1 to the front.
    QTest::keyClick(diary->Scheduler, Qt::Key_2, Qt::AltModifier);
    QCOMPARE(diary->Scheduler->firstVisibleResource(), 1);
}

void TestDiary::goToDateAsksForTheDay()
{
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    QString caption;
    // The answer is prepared before the menu entry runs, since the entry opens the dialog. It
    // fills in 3 March 2025 and presses OK, and the checks follow once the entry has returned.
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [&caption](TSimpleInputForm *dialog) {
        caption = dialog->windowTitle();
        auto *date = dialog->findChild<TOxalDateEdit *>();
        if (date)
            date->SetDate(Oxal_FromQDate(QDate(2025, 3, 3)));
        dialog->OkBClick();
        return false;
    });
    menuAction(diary->DisplayMenu, u"Μεταφορά σε Ημερομηνία"_s)->trigger();
    // The scheduler's selection, its period and the navigator have to agree on the day; setting
    // one of them alone would leave the others behind.
    QCOMPARE(diary->Scheduler->firstSelectedDay(), QDate(2025, 3, 3));
    QCOMPARE(diary->Scheduler->periodStart().date(), QDate(2025, 3, 3));
    QCOMPARE(diary->DateNavigator->firstSelected(), QDate(2025, 3, 3));
    menuAction(diary->DisplayMenu, u"=> Στην Σημερινή Ημερομηνία"_s)->trigger();
    QCOMPARE(diary->Scheduler->firstSelectedDay(), QDate::currentDate());
}

void TestDiary::relatedRecordsOpenOnlyForSetIds()
{
    QList<std::pair<QString, int>> opened;
    std::unique_ptr<TVell_Registry> kept = std::exchange(m_desk->info.Registry, std::make_unique<TVell_Registry>(m_desk->info, *m_desk->dm));
    // Puts the desk's own registry back on leaving the function, also when a check returns early.
    // Later tests would otherwise run with the recording routes.
    const auto restore = qScopeGuard([this, &kept] { m_desk->info.Registry = std::move(kept); });
    TVell_Routes &routes = m_desk->info.Registry->Routes;
    // The three routes note their name and first argument instead of opening windows. The test can
    // then compare which were called, in what order and with which ID.
    Tavrion_RecordRoutes(
        {&routes.Cases.Vell_ShowCaseCard, &routes.Cases.Vell_ShowCaseActions, &routes.Persons.Vell_OpenPersonCard},
        [&opened](const QString &name, const QVariantList &args) { opened.append({name, args.value(0).toInt()}); });
    addAction(DiaryHearing, m_giorgos, DiaryStart, u"-"_s);
    addAction(981, m_giorgos, DiaryStart, u"-"_s);
    addAction(DiaryFiling, m_giorgos, DiaryStart, u"-"_s);
    writeSettings({{u"Who_Concern"_s, 3}, {u"AlsoNoCaseMovesOn"_s, 1}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_giorgos});
    load(diary, DiaryStart, DiaryEnd);
    diary->Scheduler->goToDate(DiaryStart);
    // A free event as a reply brings it when it concerns no case.
    const int idField = diary->EventsMT->fieldIndex(u"EN_ID"_s);
    for (int row = 0; row < diary->EventsMT->recordCount(); ++row)
        if (diary->EventsMT->valueAt(row, idField).toInt() == m_fixtureActions.at(1) && diary->EventsMT->setPosition(row)) {
            diary->EventsMT->edit();
            // The action was stored with a case, so the loaded row is set to 0 to stand for a free
            // event without one. The database keeps its value.
            diary->EventsMT->fieldByName(u"EN_YPOTH"_s).setInteger(0);
            diary->EventsMT->post();
        }
    const int opponent = m_office.query(u"select YP_ANTI from T_YPOTHES where YP_ID = ?"_s, {m_case}).rows.at(0).at(0).toInt();
    QVERIFY(opponent > 0);
    diary->Scheduler->selectEvent(eventOf(diary, m_fixtureActions.at(1)).id);
    // With the case ID 0 the entry must do nothing: no route is called.
    menuAction(diary->EventMenu, u"=> Κάρτα Υπόθεσης"_s)->trigger();
    QVERIFY(opened.isEmpty());
    diary->Scheduler->selectEvent(eventOf(diary, m_fixtureActions.at(0)).id);
    menuAction(diary->EventMenu, u"=> Κάρτα Υπόθεσης"_s)->trigger();
    menuAction(diary->EventMenu, u"=> Ενέργειες Υπόθεσης"_s)->trigger();
    QVERIFY(diary->TasksFT->recordCount() > 0);
    // The task menu works on the list's current row, so the list is put on its only task first.
    diary->TasksFT->first();
    menuAction(diary->TaskMenu, u"=> Βασικό Αντίδικο"_s)->trigger();
    const QList<std::pair<QString, int>> expected = {
        {u"Vell_ShowCaseCard"_s, m_case}, {u"Vell_ShowCaseActions"_s, m_case}, {u"Vell_OpenPersonCard"_s, opponent}};
    QCOMPARE(opened, expected);
}

void TestDiary::firstPanelCountsTheShownHandlers()
{
    // The option is off, so that the unassigned entry does not add a fourth to the three ticked
    // handlers.
    writeSettings({{u"Who_Concern"_s, 3}, {u"ShowAlwaysUndefUserOn"_s, 0}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_demo, m_giorgos, m_sofia});
    QCOMPARE(diary->StatusBar->Panels().Items(0)->Text(), u" Διακριτοί Χειριστές: <b>3</b>"_s);
    QVERIFY(diary->StatusBar->Panels().Items(0)->Hint().startsWith(u"Τρέχων Χρονικό Διάστημα: "_s));
}

void TestDiary::summaryListGroupsTheTasksByHandler()
{
    // The later task, of 3 March, is added before the one of 1 March, so that the order within the
    // group cannot come from the order of insertion.
    addAction(DiaryFiling, m_giorgos, DiaryStart.addDays(2), u"+"_s);
    addAction(DiaryFiling, m_giorgos, DiaryStart, u"-"_s);
    addAction(DiaryFiling, m_sofia, DiaryStart, u"-"_s);
    writeSettings({{u"Who_Concern"_s, 3}, {u"ShowAlwaysUndefUserOn"_s, 0}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_giorgos, m_sofia});
    load(diary, DiaryStart, DiaryEnd);
    TOxalGridDBTableView *view = diary->View1;
    QCOMPARE(view->groupCount(), 2);
    QStringList groups;
    for (int group = 0; group < view->groupCount(); ++group)
        groups << view->groupRowText(group);
    // Both lists are sorted before they are compared: the test fixes the texts and counts of the
    // groups, not which handler comes first.
    groups.sort();
    const auto nameOf = [diary](int id) { return diary->Resources->items().at(diary->Resources->indexOf(id)).name; };
    QStringList expected = {u"Χειριστής : %1 (Τεμ: 2)"_s.arg(nameOf(m_giorgos)), u"Χειριστής : %1 (Τεμ: 1)"_s.arg(nameOf(m_sofia))};
    expected.sort();
    QCOMPARE(groups, expected);
    QStringList captions;
    for (int column : view->drawnColumns())
        captions << view->column(column)->caption;
    // The handler is missing among the drawn columns, as the list is grouped by it and the group
    // rows carry the name.
    QCOMPARE(captions, (QStringList{u"Κατ."_s, u"Ημέρα-Ώρα"_s, u"Περιγραφή"_s, u"Παρατηρήσεις"_s}));
    // Within a handler the earlier task comes first, whatever order the reply had.
    const int giorgosGroup = view->groupRowText(0).contains(nameOf(m_giorgos)) ? 0 : 1;
    const QList<int> rows = view->groupRows(giorgosGroup);
    QCOMPARE(rows.size(), 2);
    const int start = view->indexOfColumn(view->columnByFieldName(u"DI_START"_s));
    QVERIFY(view->value(rows.at(0), start).toDateTime() < view->value(rows.at(1), start).toDateTime());
}

// An empty colour as background means that the row gets none of its own. Focus by itself changes
// nothing, as the pending row shows. A selected row in an unfocused list turns grey and keeps the
// colour of its status; in a focused list it is white on blue whatever the status.
void TestDiary::summaryRowColoursFollowTheStatus_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::newRow("done") << u"+"_s << false << false << QColor(Qt::blue) << QColor();
    QTest::newRow("pending") << u"-"_s << false << true << QColor(Qt::red) << QColor();
    QTest::newRow("no status") << u"*"_s << false << false << QColor(Qt::black) << QColor();
    QTest::newRow("selected, list unfocused") << u"-"_s << true << false << QColor(Qt::red) << QColor(0xC0, 0xC0, 0xC0);
    QTest::newRow("selected, list focused") << u"+"_s << true << true << QColor(Qt::white) << QColor(Qt::blue);
}

void TestDiary::summaryRowColoursFollowTheStatus()
{
    QFETCH(QString, status);
    QFETCH(bool, selected);
    QFETCH(bool, focused);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    const TDiarySummaryColours colours = TNewDiaryF::SummaryColours(status, selected, focused);
    QCOMPARE(colours.text, text);
    QCOMPARE(colours.background, background);
}

void TestDiary::statusImageMarksDoneAndPending_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("image");
    QTest::newRow("done") << DiaryHearing << u"+"_s << 7;
    QTest::newRow("pending") << DiaryHearing << u"-"_s << 8;
    // The action is stored as done, yet its type has no status, so the type decides and no image
    // is shown.
    QTest::newRow("a type without status") << DiaryCall << u"+"_s << -1;
}

void TestDiary::statusImageMarksDoneAndPending()
{
    QFETCH(int, type);
    QFETCH(QString, status);
    QFETCH(int, image);
    addAction(type, m_giorgos, DiaryStart, status);
    writeSettings({{u"Who_Concern"_s, 3}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_giorgos});
    load(diary, DiaryStart, DiaryEnd);
    const TOxalSchedulerEvent event = eventOf(diary, m_fixtureActions.at(0));
    QVERIFY(event.id > 0);
    QCOMPARE(diary->Scheduler->hooks().imageIndex(event), image);
}

void TestDiary::dateNavigatorKeepsItsGridAndPicksTheDay()
{
    writeSettings({{u"MRow"_s, 2}, {u"MCol"_s, 1}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    TOxalDateNavigator *navigator = diary->DateNavigator;
    QCOMPARE(navigator->monthCount(), 2);
    // Taking a day counted from the navigator's own first month makes sure that it is on screen
    // and has a rectangle to click.
    const QDate day = navigator->monthsStart().addDays(9);
    QTest::mouseClick(navigator, Qt::LeftButton, {}, navigator->dayRect(day).center());
    QCOMPARE(diary->Scheduler->firstSelectedDay(), day);
    QCOMPARE(diary->Scheduler->periodStart().date(), day);
    Test_CloseWindowOfKind(TNewDiaryF::WindowKind);
    QVERIFY(!NewDiaryF());
    // Closing writes the grid back, so the stored 2 must survive an opening and a closing.
    QCOMPARE(TOxalIniFile(diaryIni()).ReadDefInteger(u"DIARY"_s, u"MRow"_s, 0), 2);
}

namespace {

const QString MoveFailed = u"Η μετακίνηση του γεγονότος απέτυχε!"_s;

// What the lock holder windows said; the next one that shows is closed.
struct TDiaryHolderSeen
{
    int count = 0;
    QString text;
};

// One call answers one window, so a test that expects a second refusal has to call this again
// before it. The answer keeps a reference to seen, which must therefore live until the window has
// shown. The count tells that a window did appear, the text whom it named.
void closeHolderWindows(TDiaryHolderSeen &seen)
{
    TTestWindowDriver::answer<TOxalOneLockF>(TOxalOneLockF::WindKind, [&seen](TOxalOneLockF *window) {
        ++seen.count;
        seen.text = window->HTMLabel1->GetFullHTMLText();
        window->CloseB->click();
        return false;
    });
}

} // namespace

// Free events follow the right on the others' free moves, every other event
// the update right of the diary's selection.
void TestDiary::movingNeedsTheRights_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("othersRight");
    QTest::addColumn<int>("updateRight");
    QTest::addColumn<bool>("specialUser");
    QTest::addColumn<bool>("allowed");
    // Own free events need no right at all, and a handler's own case events still need the update
    // right. Having the other right does not help in either direction.
    QTest::newRow("own free event, no rights") << 981 << true << 0 << 0 << false << true;
    QTest::newRow("another's free event, no right") << 981 << false << 0 << 1 << false << false;
    QTest::newRow("another's free event, with the right") << 981 << false << 1 << 0 << false << true;
    QTest::newRow("another's free event, the special user") << 981 << false << 0 << 0 << true << true;
    QTest::newRow("case event, no update right") << DiaryHearing << true << 1 << 0 << false << false;
    QTest::newRow("case event, update right") << DiaryHearing << false << 0 << 1 << false << true;
}

void TestDiary::movingNeedsTheRights()
{
    QFETCH(int, type);
    QFETCH(bool, own);
    QFETCH(int, othersRight);
    QFETCH(int, updateRight);
    QFETCH(bool, specialUser);
    QFETCH(bool, allowed);
    const int realUser = m_desk->user.User_id;
    // The real user is put back before the rights are loaded again, since they are loaded for the
    // user set at that moment. This also undoes what setCachedRight() changed in memory.
    const auto restore = qScopeGuard([&] {
        m_desk->user.User_id = realUser;
        Vell_ReLoad_CurrUser(*m_desk->globals, *m_desk->dm, m_desk->user, false, false);
    });
    setCachedRight(100012, u"USE_I_QUERY"_s, othersRight);
    setCachedRight(9, u"USE_I_UPDATE"_s, updateRight);
    const int handler = own ? m_demo : m_giorgos;
    const int id = addTimedAction(u"T_ENERG"_s, type, handler, QDateTime(DiaryStart, QTime(9, 0)), 30);
    // The user is exchanged before the diary opens, so that everything the diary does runs under
    // the special user's ID.
    if (specialUser)
        m_desk->user.User_id = Vell_EnTypeRoots().specialUserID;
    TNewDiaryF *diary = openOnEventsOf(handler);
    QVERIFY(diary);
    const TOxalSchedulerEvent event = eventOf(diary, id);
    QVERIFY(event.id > 0);
    // Messages from opening do not count; the refusal has to bring exactly one.
    m_messages->clear();
    QCOMPARE(diary->Scheduler->hooks().allowOperation(event, TOxalSchedulerOperation::Drag), allowed);
    // The check also notes the event it allowed. A refused drag leaves DraggedEv empty, so there
    // is nothing for a drop to write; stretching has its own ResizedEv.
    QCOMPARE(diary->DraggedEv.has_value(), allowed);
    QCOMPARE(m_messages->count(), allowed ? 0 : 1);
    if (!allowed) {
        QCOMPARE(m_messages->last().text,
                 u"Τα δικαιώματα πρόσβασής σας<br>δεν επιτρέπουν την τροποποίηση της επιλεγμένης ενέργειας!"_s);
        QCOMPARE(m_messages->last().buttons, QStringList{u"^Ά&κυρο"_s});
    }
    QCOMPARE(diary->Scheduler->hooks().allowOperation(event, TOxalSchedulerOperation::Resize), allowed);
    QCOMPARE(diary->ResizedEv.has_value(), allowed);
}

// Another workstation editing a free action locks the free actions' case 0:
// no free event moves, and the holder is shown.
void TestDiary::anotherClientsLockRefusesTheMove()
{
    TTestWorkstation other(m_office, u"PC-B"_s);
    QVERIFY(other.logInAsAdmin());
    const int id = addTimedAction(u"T_ENERG"_s, 981, m_demo, QDateTime(DiaryStart, QTime(9, 0)), 30);
    TNewDiaryF *diary = openOnEventsOf(m_demo);
    QVERIFY(diary);
    QVERIFY(diary->EventsMT->locate(u"EN_ID"_s, id));
    // The action was stored with a case. Setting the loaded row to 0 makes the diary ask about the
    // lock that the other workstation is going to hold.
    diary->EventsMT->edit();
    diary->EventsMT->fieldByName(u"EN_YPOTH"_s).setInteger(0);
    QVERIFY(diary->EventsMT->post());
    const TOxalSchedulerEvent event = eventOf(diary, id);
    QCOMPARE(event.customValue(u"EN_YPOTH"_s).toInt(), 0);
    // The same move is allowed before the lock exists, so the refusal further down can come only
    // from the lock.
    QVERIFY(diary->Scheduler->hooks().allowOperation(event, TOxalSchedulerOperation::Drag));
    QCOMPARE(other.dm.Lock_OneRec(9, 0, u"Ανεξάρτητη ενέργεια"_s), 1);
    // The allowed check above left its event here. It is emptied so that the check after the
    // refusal shows what the refusal itself did.
    diary->DraggedEv.reset();
    TDiaryHolderSeen seen;
    closeHolderWindows(seen);
    QVERIFY(!diary->Scheduler->hooks().allowOperation(event, TOxalSchedulerOperation::Drag));
    QVERIFY(!diary->DraggedEv);
    QCOMPARE(seen.count, 1);
    QVERIFY2(seen.text.contains(u"PC-B"_s), qPrintable(seen.text));
    closeHolderWindows(seen);
    QVERIFY(!diary->Scheduler->hooks().allowOperation(event, TOxalSchedulerOperation::Resize));
    QCOMPARE(seen.count, 2);
    QCOMPARE(other.dm.Release_OneLock(9, 0), 1);
}

// The length is the difference of start and finish: a drop from 11:15 to 11:45 keeps 30 minutes,
// stretching 9:00 to 10:00 makes 60. The last row is the same drop on an action of the other
// table.
void TestDiary::droppedAndStretchedEventsAreWritten_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<QTime>("start");
    QTest::addColumn<QTime>("finish");
    QTest::addColumn<double>("minutes");
    QTest::newRow("dropped at 11:15") << u"T_ENERG"_s << false << QTime(11, 15) << QTime(11, 45) << 30.0;
    QTest::newRow("stretched to 10:00") << u"T_ENERG"_s << true << QTime(9, 0) << QTime(10, 0) << 60.0;
    QTest::newRow("economic action dropped") << u"T_ECONOM"_s << false << QTime(14, 0) << QTime(14, 30) << 30.0;
}

void TestDiary::droppedAndStretchedEventsAreWritten()
{
    QFETCH(QString, table);
    QFETCH(bool, stretch);
    QFETCH(QTime, start);
    QFETCH(QTime, finish);
    QFETCH(double, minutes);
    const int id = addTimedAction(table, DiaryHearing, m_giorgos, QDateTime(DiaryStart, QTime(9, 0)), 30);
    TNewDiaryF *diary = openOnEventsOf(m_giorgos);
    QVERIFY(diary);
    const TOxalSchedulerEvent event = eventOf(diary, id);
    QVERIFY(event.id > 0);
    const auto op = stretch ? TOxalSchedulerOperation::Resize : TOxalSchedulerOperation::Drag;
    // Stands for the start of the drag or the stretch: the check comes first and notes the event,
    // as it does when the user takes hold of it.
    QVERIFY(diary->Scheduler->hooks().allowOperation(event, op));
    const TOxalSchedulerMove move{event.id, QDateTime(DiaryStart, start), QDateTime(DiaryStart, finish), m_giorgos};
    // A stretch concerns one event and carries one move. A drop carries a list, as several
    // selected events can be dragged together.
    if (stretch)
        emit diary->Scheduler->eventResized(move);
    else
        emit diary->Scheduler->eventsMoved({move});
    QCOMPARE(m_messages->count(), 0);
    QVERIFY(!diary->DraggedEv && !diary->ResizedEv);
    const QVariantList stored = storedTimes(table, id);
    QCOMPARE(stored.at(0).toDateTime().date(), DiaryStart);
    QCOMPARE(stored.at(1).toDateTime().time(), start);
    QCOMPARE(stored.at(2).toDouble(), minutes);
    // The row was inserted with the user 1; after the write it must name the logged-in user.
    QCOMPARE(stored.at(3).toInt(), m_demo);
    // Read anew, because the copy taken before the move still holds the old times.
    const TOxalSchedulerEvent shown = eventOf(diary, id);
    QCOMPARE(shown.start, QDateTime(DiaryStart, start));
    QCOMPARE(shown.finish, QDateTime(DiaryStart, finish));
    // The lock held for the write is given back.
    QCOMPARE(m_office.query(u"select count(*) from T_LOCK_RECS"_s).rows.at(0).at(0).toInt(), 0);
}

void TestDiary::twoDraggedEventsAreBothWritten()
{
    const int first = addTimedAction(u"T_ENERG"_s, DiaryHearing, m_giorgos, QDateTime(DiaryStart, QTime(9, 0)), 30);
    const int second = addTimedAction(u"T_ENERG"_s, DiaryCall, m_giorgos, QDateTime(DiaryStart, QTime(10, 0)), 15);
    TNewDiaryF *diary = openOnEventsOf(m_giorgos);
    QVERIFY(diary);
    const TOxalSchedulerEvent a = eventOf(diary, first);
    const TOxalSchedulerEvent b = eventOf(diary, second);
    // Just the first event goes through the check, although both are dropped. The drop has to
    // write every event in its list, not merely the one noted in DraggedEv.
    QVERIFY(diary->Scheduler->hooks().allowOperation(a, TOxalSchedulerOperation::Drag));
    const QDate next = DiaryStart.addDays(1);
    emit diary->Scheduler->eventsMoved({{a.id, QDateTime(next, QTime(9, 0)), QDateTime(next, QTime(9, 30)), m_giorgos},
                                        {b.id, QDateTime(next, QTime(10, 0)), QDateTime(next, QTime(10, 15)), m_giorgos}});
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(storedTimes(u"T_ENERG"_s, first).at(0).toDateTime().date(), next);
    QCOMPARE(storedTimes(u"T_ENERG"_s, second).at(0).toDateTime().date(), next);
    // The second event keeps its own 15 minutes and does not take the 30 of the first.
    QCOMPARE(storedTimes(u"T_ENERG"_s, second).at(2).toDouble(), 15.0);
}

// The action deleted by another user before the drop: the update touches no
// row, the move is reported as failed and the event stays where it was; the
// other dragged event is still written.
void TestDiary::movingADeletedActionFails()
{
    const int gone = addTimedAction(u"T_ENERG"_s, DiaryHearing, m_giorgos, QDateTime(DiaryStart, QTime(9, 0)), 30);
    const int kept = addTimedAction(u"T_ENERG"_s, DiaryHearing, m_giorgos, QDateTime(DiaryStart, QTime(12, 0)), 30);
    TNewDiaryF *diary = openOnEventsOf(m_giorgos);
    QVERIFY(diary);
    const TOxalSchedulerEvent a = eventOf(diary, gone);
    const TOxalSchedulerEvent b = eventOf(diary, kept);
    QVERIFY(diary->Scheduler->hooks().allowOperation(a, TOxalSchedulerOperation::Drag));
    // Deleted after the check has allowed the drag, so the write is the first step that can
    // notice.
    m_office.execute(u"delete from T_ENERG where EN_ID = ?"_s, {gone});
    emit diary->Scheduler->eventsMoved(
        {{a.id, QDateTime(DiaryStart, QTime(11, 15)), QDateTime(DiaryStart, QTime(11, 45)), m_giorgos},
         {b.id, QDateTime(DiaryStart, QTime(13, 0)), QDateTime(DiaryStart, QTime(13, 30)), m_giorgos}});
    // One message for the one event that failed; the event after it in the list is still handled
    // and reports nothing.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, MoveFailed);
    QCOMPARE(eventOf(diary, gone).start, QDateTime(DiaryStart, QTime(9, 0)));
    QCOMPARE(storedTimes(u"T_ENERG"_s, kept).at(1).toDateTime().time(), QTime(13, 0));
}

// A card that enters edit between the check and the drop holds the case's
// lock: the write is refused, the holder shown and nothing is stored.
void TestDiary::lockTakenAfterTheCheckRefusesTheWrite()
{
    TTestWorkstation other(m_office, u"PC-B"_s);
    QVERIFY(other.logInAsAdmin());
    const int id = addTimedAction(u"T_ENERG"_s, DiaryHearing, m_giorgos, QDateTime(DiaryStart, QTime(9, 0)), 30);
    TNewDiaryF *diary = openOnEventsOf(m_giorgos);
    QVERIFY(diary);
    const TOxalSchedulerEvent event = eventOf(diary, id);
    QVERIFY(diary->Scheduler->hooks().allowOperation(event, TOxalSchedulerOperation::Drag));
    // The lock is taken for the case under the same number 9 as in the diary's own check, and a
    // result of 1 means that it was obtained. The drag was allowed a moment before, so the write
    // itself has to ask for the lock again.
    QCOMPARE(other.dm.Lock_OneRec(9, m_case, u"Ενέργεια"_s), 1);
    TDiaryHolderSeen seen;
    closeHolderWindows(seen);
    emit diary->Scheduler->eventsMoved(
        {{event.id, QDateTime(DiaryStart, QTime(11, 15)), QDateTime(DiaryStart, QTime(11, 45)), m_giorgos}});
    QCOMPARE(seen.count, 1);
    QCOMPARE(m_messages->last().text, MoveFailed);
    // Neither the database nor the scheduler may show the new time. An event left at 11:15 on
    // screen would differ from what is stored.
    QCOMPARE(storedTimes(u"T_ENERG"_s, id).at(1).toDateTime().time(), QTime(9, 0));
    QCOMPARE(eventOf(diary, id).start, QDateTime(DiaryStart, QTime(9, 0)));
    QCOMPARE(other.dm.Release_OneLock(9, m_case), 1);
}

// The free items' card and the new-item wizard as the routines they are
// reached by: what each was handed.
void TestDiary::itemsOpenTheirCardsAndEmptySlotsStartNewOnes()
{
    struct TOpened
    {
        int actionId = 0;
        QObject *base = nullptr;
        int baseKind = 0;
    };
    QList<TOpened> cards;
    QList<QVariantList> started;
    std::unique_ptr<TVell_Registry> kept = std::exchange(m_desk->info.Registry, std::make_unique<TVell_Registry>(m_desk->info, *m_desk->dm));
    const auto restore = qScopeGuard([this, &kept] { m_desk->info.Registry = std::move(kept); });
    TVell_DiaryRoutes &routes = m_desk->info.Registry->Routes.Diary;
    // The route hands over the record itself, which ends with this function. What the test needs
    // is therefore copied out at once.
    routes.Vell_ShowOneEnFree.Fill([&cards](std::unique_ptr<TOneEnClass> record) {
        cards.append({record->EData.En_ID, record->BaseForm.data(), record->BaseForm_IntWindKind});
    });
    routes.Vell_StartNewTaskEvent.Fill([&started](int user, TDateTime when, TDateTime upTo) {
        started.append({user, Oxal_ToQDateTime(when), Oxal_ToQDateTime(upTo)});
    });
    const int event = addTimedAction(u"T_ENERG"_s, 981, m_giorgos, QDateTime(DiaryStart, QTime(9, 0)), 60);
    // A task without an hour or a length, so it shows in the task list and takes up no slot in the
    // scheduler.
    const int task = addTimedAction(u"T_ENERG"_s, 982, m_giorgos, QDateTime(DiaryStart, QTime(0, 0)), 0);
    TNewDiaryF *diary = openOnEventsOf(m_giorgos);
    QVERIFY(diary);
    // Grouped by handler, each slot belongs to one of them, so a double click can tell for whom
    // the new item is. One day starting at 8:00 brings the event at 9:00 onto the screen.
    diary->Scheduler->setGrouping(TOxalSchedulerGrouping::ByResource);
    diary->Scheduler->setSelectedDays(DiaryStart, DiaryStart);
    diary->Scheduler->setFirstVisibleTime(QTime(8, 0));
    const TOxalSchedulerEvent shown = eventOf(diary, event);
    const QList<QRect> rects = diary->Scheduler->eventRects(shown.id);
    QVERIFY(!rects.isEmpty());
    QTest::mouseDClick(diary->Scheduler, Qt::LeftButton, {}, rects.constFirst().center());
    // The card may open after the click has returned, so the test waits for it; the menu entries
    // further down are checked at once.
    QTRY_COMPARE(cards.size(), 1);
    QCOMPARE(cards.at(0).actionId, event);
    QCOMPARE(cards.at(0).base, diary);
    QCOMPARE(cards.at(0).baseKind, TNewDiaryF::WindowKind);
    diary->Scheduler->selectEvent(shown.id);
    menuAction(diary->EventMenu, u"Μεταβολή Συμβάντος"_s)->trigger();
    QCOMPARE(cards.size(), 2);
    QCOMPARE(cards.at(1).actionId, event);

    // The empty slot two hours below the event, on the same handler.
    const QPoint below = rects.constFirst().center() + QPoint(0, 3 * rects.constFirst().height());
    // The expected times are taken from the scheduler's own hit test at the same point, so the
    // test does not depend on the height of a slot.
    const TOxalSchedulerHit slot = diary->Scheduler->hitTest(below);
    QCOMPARE(slot.area, TOxalSchedulerArea::TimeSlot);
    QTest::mouseDClick(diary->Scheduler, Qt::LeftButton, {}, below);
    QTRY_COMPARE(started.size(), 1);
    QCOMPARE(started.at(0).value(0).toInt(), m_giorgos);
    QCOMPARE(started.at(0).value(1).toDateTime(), slot.start);
    QCOMPARE(started.at(0).value(2).toDateTime(), slot.finish);

    // A new task is the selected handler's, not the logged-in user's.
    menuAction(diary->TaskMenu, u"Νέα Εργασία"_s)->trigger();
    QCOMPARE(started.size(), 2);
    QCOMPARE(started.at(1).value(0).toInt(), m_giorgos);
    // A task has no span, so start and end are handed over as the same moment.
    QCOMPARE(started.at(1).value(1).toDateTime(), started.at(1).value(2).toDateTime());

    QVERIFY(diary->TasksFT->locate(u"EN_ID"_s, task));
    menuAction(diary->TaskMenu, u"Μεταβολή Εργασίας"_s)->trigger();
    QCOMPARE(cards.size(), 3);
    QCOMPARE(cards.at(2).actionId, task);
    // With no task in the list there is no current row, and the entry must open nothing: the count
    // stays at 3.
    diary->TasksMT->emptyTable();
    menuAction(diary->TaskMenu, u"Μεταβολή Εργασίας"_s)->trigger();
    QCOMPARE(cards.size(), 3);
}

// A card stored an action of the diary: its rows follow the display kind of
// the new type and of the type it was loaded with.
void TestDiary::storedActionsMoveBetweenEventsAndTasks()
{
    // The record remembers in OrgEData the type it was loaded with, while EData holds the changes.
    // From the two the diary knows in which table the old row lies and in which the new one
    // belongs.
    const int id = addTimedAction(u"T_ENERG"_s, DiaryHearing, m_giorgos, QDateTime(DiaryStart, QTime(9, 0)), 30);
    TNewDiaryF *diary = openOnEventsOf(m_giorgos);
    QVERIFY(diary);
    QCOMPARE(loadedIds(*diary->EventsMT), QList<int>{id});
    QVERIFY(loadedIds(*diary->TasksMT).isEmpty());
    TOneEnClass record(*m_desk->dm);
    QVERIFY(record.LoadDirectly_FromDb(1024, id));
    QCOMPARE(record.OrgEData.En_Categ, DiaryHearing);

    // Same type, later hour: the event row is edited, not doubled.
    record.EData.En_Time = Oxal_FromQTime(QTime(15, 30));
    record.EData.En_Memo = u"Αναβολή"_s;
    // The update works on the loaded rows. The action keeps its ID, so a second row for it would
    // show up in the list of IDs below.
    diary->Update_ByEnergForm(record);
    QCOMPARE(loadedIds(*diary->EventsMT), QList<int>{id});
    QCOMPARE(eventOf(diary, id).start, QDateTime(DiaryStart, QTime(15, 30)));

    // Now a filing: only shown as a task.
    record.EData.En_Categ = DiaryFiling;
    record.EData.En_Status = u"+"_s;
    record.EDisp.En_Has_Status = u"+"_s;
    // The type goes from one shown as an event to one shown as a task: the event row must go and a
    // task row must come, with the status, case and memo of the record.
    diary->Update_ByEnergForm(record);
    QVERIFY(loadedIds(*diary->EventsMT).isEmpty());
    QCOMPARE(loadedIds(*diary->TasksMT), QList<int>{id});
    QVERIFY(diary->TasksMT->locate(u"EN_ID"_s, id));
    QCOMPARE(diary->TasksMT->fieldByName(u"EN_CATEG"_s).asInteger(), DiaryFiling);
    QCOMPARE(diary->TasksMT->fieldByName(u"ENCALC_DISPSTATUS"_s).asString(), u"+"_s);
    QCOMPARE(diary->TasksMT->fieldByName(u"EN_YPOTH"_s).asInteger(), m_case);
    QCOMPARE(diary->TasksMT->fieldByName(u"EN_MEMO"_s).asString(), u"Αναβολή"_s);

    // Rows that are not loaded: nothing changes.
    diary->Delete_Task(1024, id + 1000);
    // The ID alone is not enough: with 2048 in place of 1024 the same number is another record,
    // and the task stays. Delete_Event in turn must not reach into the tasks.
    diary->Delete_Task(2048, id);
    diary->Delete_Event(1024, id);
    QCOMPARE(loadedIds(*diary->TasksMT), QList<int>{id});
    diary->Delete_Task(1024, id);
    QVERIFY(loadedIds(*diary->TasksMT).isEmpty());
}

// Stored as every card and timer stores an action; read as the week view
// and the lists ordered by the time read it.
void TestDiary::actionStoredAtAnHourShowsAtThatHour()
{
    TOneEnClass action(*m_desk->dm);
    action.InitNewEmpty();
    // The record is marked as new and gets the ID -1. Saving gives it a real one, which is read
    // back from the record afterwards.
    action.NewInsertedRec = true;
    action.DirectDbUpd = true;
    action.SkipEnshmaDbUpd = true;
    action.EData.En_ID = -1;
    action.EData.En_Categ = DiaryHearing;
    // The type's tree code is taken from the database, so that it belongs to the type set just
    // before.
    action.SetTreeCode(m_office.query(u"select ET_KODID from T_ENTYPES where ET_ID = ?"_s, {DiaryHearing})
                           .rows.at(0).at(0).toString());
    action.EData.En_User = m_giorgos;
    action.EData.En_Ypoth = m_case;
    action.EData.En_Date = Oxal_FromQDate(DiaryStart);
    action.EData.En_Time = Oxal_FromQTime(QTime(11, 15));
    action.EData.En_Duration = 30;
    QVERIFY(action.SaveDirectly2Db());
    const int id = action.EData.En_ID;
    // This row did not come through addAction(), so its ID is added by hand for cleanup() to
    // delete.
    m_fixtureActions << id;
    // Date and time are given apart, the time without a day, yet the stored time must carry the
    // day of the action as well. The diary takes the event's start from there.
    QCOMPARE(storedTimes(u"T_ENERG"_s, id).at(1).toDateTime(), QDateTime(DiaryStart, QTime(11, 15)));

    TNewDiaryF *diary = openOnEventsOf(m_giorgos);
    QVERIFY(diary);
    diary->Scheduler->setViewKind(TOxalSchedulerViewKind::Week);
    QCOMPARE(eventOf(diary, id).start, QDateTime(DiaryStart, QTime(11, 15)));
    QVERIFY(!diary->Scheduler->eventRects(eventOf(diary, id).id).isEmpty());

    TOneEnClass stored(*m_desk->dm);
    QVERIFY(stored.LoadDirectly_FromDb(1024, id));
    QCOMPARE(Oxal_ToQTime(stored.EData.En_Time), QTime(11, 15));
}

void TestDiary::refreshTimerFollowsItsOptions()
{
    writeSettings({{u"Who_Concern"_s, 3}, {u"AutoRefresh"_s, 10}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_giorgos});
    QVERIFY(diary->RefreshTimer->isActive());
    // The setting is in minutes and the timer in milliseconds: 10 x 60000 = 600000, and 5 minutes
    // give 300000.
    QCOMPARE(diary->RefreshTimer->interval(), 600000);
    auto *warning = diary->findChild<QLabel *>(u"RefreshWarning"_s);
    QVERIFY(warning && warning->text().startsWith(u"ΠΡΟΣΟΧΗ! Η συχνή ανανέωση"_s));
    diary->RefreshCB->SelectByObjAsInt(0, false);
    QCOMPARE(diary->RefreshCB->currentText(), u"Χωρίς Αυτόματη Ανανέωση"_s);
    QVERIFY(!diary->RefreshTimer->isActive());
    diary->RefreshCB->SelectByObjAsInt(5, false);
    QVERIFY(diary->RefreshTimer->isActive());
    QCOMPARE(diary->RefreshTimer->interval(), 300000);
    // Stopped by hand, so that the timer can be active again only if the change of the pending
    // tasks restarted it.
    diary->RefreshTimer->stop();
    diary->PendingTasksCB->setCurrentIndex(diary->PendingTasksCB->currentIndex() == 0 ? 1 : 0);
    QVERIFY(diary->RefreshTimer->isActive());
    QCOMPARE(diary->RefreshTimer->interval(), 300000);

    // A short minute lets the timer tick: each tick loads both kinds.
    diary->RefreshMsPerMinute = 20;
    // With 20 ms to the minute the 5 minutes chosen above become 100 ms. The new length takes
    // effect when the timer is started again.
    diary->RestartRefreshTimer();
    m_proxy->clear();
    QTRY_VERIFY(m_proxy->requests(OxalFunction::RecSetActionsData).size() >= 2);
    // The timer is switched off first and the replies still under way are awaited. The pause of
    // 300 ms after that would have room for three ticks, and none may send a request.
    diary->RefreshCB->SelectByObjAsInt(0, false);
    QTRY_VERIFY(diary->Async_Event_Request_Res == 1 && diary->Async_Task_Request_Res == 1);
    m_proxy->clear();
    QTest::qWait(300);
    QVERIFY(m_proxy->requests(OxalFunction::RecSetActionsData).isEmpty());
}

void TestDiary::nextMonthLoadsOnlyWhenChosen_data()
{
    QTest::addColumn<bool>("autoLoad");
    QTest::addColumn<bool>("byGoToDate");
    QTest::newRow("load after a change") << true << false;
    QTest::newRow("no load after a change") << false << false;
    QTest::newRow("load after going to a date") << true << true;
    QTest::newRow("no load after going to a date") << false << true;
}

void TestDiary::nextMonthLoadsOnlyWhenChosen()
{
    QFETCH(bool, autoLoad);
    QFETCH(bool, byGoToDate);
    writeSettings({{u"Who_Concern"_s, 3}, {u"AutoLoadAfterChangeOn"_s, autoLoad ? 1 : 0}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_giorgos});
    QCOMPARE(diary->AutoLoadAfterChangeOn->Checked(), autoLoad);
    m_proxy->clear();
    // Two ways to leave the loaded range, by a date two months on or by the navigator's next
    // month. Both must obey the same option.
    if (byGoToDate)
        diary->GoToDate(QDate::currentDate().addMonths(2));
    else
        diary->DateNavigator->nextMonth();
    QCOMPARE(m_proxy->requests(OxalFunction::RecSetActionsData).size(), autoLoad ? 2 : 0);
    if (autoLoad) {
        QCOMPARE(diary->LastPeriod_Start, diary->DateNavigator->visibleStart());
        QCOMPARE(diary->LastPeriod_End, diary->DateNavigator->visibleEnd());
    }
    // Waits for the replies, so that none is still under way when cleanup() discards the window.
    QTRY_VERIFY(diary->Async_Event_Request_Res == 1 && diary->Async_Task_Request_Res == 1);
}

void TestDiary::refreshActionLoadsTheSamePeriodAgain()
{
    writeSettings({{u"Who_Concern"_s, 3}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_giorgos});
    QCOMPARE(diary->RefreshL->text(), u"Ανανέωση από τη Βάση"_s);
    // Two rounds, because nothing changes between them: the second press must load again although
    // the same period is already there.
    for (int round = 1; round <= 2; ++round) {
        m_proxy->clear();
        QTest::keyClick(diary, Qt::Key_F5);
        QCOMPARE(m_proxy->requests(OxalFunction::RecSetActionsData).size(), 2);
        QTRY_VERIFY(diary->Async_Event_Request_Res == 1 && diary->Async_Task_Request_Res == 1);
    }
}


// The data is collected again after the dates are set, since the window opens with a period of its
// own. The dates are set directly, without the check that PrintBClick() makes on them.
TPrZephDiaryF *TestDiary::openPrint(TNewDiaryF *diary, const QDate &from, const QDate &to)
{
    Vell_ShowDiaryPrint(diary);
    auto *print = qobject_cast<TPrZephDiaryF *>(Find_WindowForm(TPrZephDiaryF::WindowKind, 0));
    if (!print)
        return nullptr;
    print->FromDE->setDate(from);
    print->ToDE->setDate(to);
    print->Get_Data();
    return print;
}

QList<TDiaryPrintedPage> TestDiary::printToPdf(TPrZephDiaryF *print)
{
    QPdfWriter pdf(m_desk->dir.filePath(u"diary.pdf"_s));
    if (!print->PrintTo(pdf))
        return {};
    return print->LastPages;
}

// The week of the selected day runs Monday to Sunday; a period reaching
// outside what the navigator shows is refused before anything is printed.
void TestDiary::printWeekMenuAndPeriodRefusals()
{
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    diary->GoToDate(QDate(2026, 12, 16));
    // 16 December 2026 is a Wednesday, so its week runs from Monday the 14th to Sunday the 20th.
    diary->DateNavigator->setSelection(QDate(2026, 12, 16), QDate(2026, 12, 16));
    Vell_ShowDiaryPrint(diary);
    auto *print = qobject_cast<TPrZephDiaryF *>(Find_WindowForm(TPrZephDiaryF::WindowKind, 0));
    QVERIFY(print);
    QCOMPARE(print->BasCaption(), u"Εκτύπωση Ημερολογίου"_s);
    print->SetPeriod(TPrZephDiaryF::SelectedWeek);
    QCOMPARE(print->FromDE->date(), QDate(2026, 12, 14));
    QCOMPARE(print->ToDE->date(), QDate(2026, 12, 20));
    print->PreviewOn->setChecked(false);
    print->FromDE->setDate(print->RealStart.addDays(-1));
    // Emptied before each attempt is judged: pages still listed from an earlier print would look
    // like a print that was not refused.
    print->LastPages.clear();
    QVERIFY(!print->PrintBClick());
    QCOMPARE(m_messages->last().text, u"«Από» προγενέστερη της επιτρεπόμενης!"_s);
    QVERIFY(print->LastPages.isEmpty());
    // The start is brought back to the first allowed day, so that the second refusal can concern
    // the end alone.
    print->FromDE->setDate(print->RealStart);
    print->ToDE->setDate(print->RealEnd.addDays(1));
    QVERIFY(!print->PrintBClick());
    QCOMPARE(m_messages->last().text, u"«Έως» μεταγενέστερη της επιτρεπόμενης!"_s);
    QVERIFY(print->LastPages.isEmpty());
}

void TestDiary::printPassesTasksPerGroup_data()
{
    QTest::addColumn<int>("grouping");
    QTest::newRow("by handler") << int(TPrZephDiaryF::ByHandler);
    QTest::newRow("by date") << int(TPrZephDiaryF::ByDate);
}

// A pending task before the period prints under its handler or its own
// date; a done task outside the period never does.
void TestDiary::printPassesTasksPerGroup()
{
    // The dates are 10 March for the task inside, 9 February for the pending one and 24 February
    // for the done one, with a period from 1 to 31 March.
    QFETCH(int, grouping);
    const QDate inside = DiaryStart.addDays(9);
    const QDate pending = DiaryStart.addDays(-20);
    const QDate done = DiaryStart.addDays(-5);
    addAction(DiaryFiling, m_giorgos, inside, u"-"_s);
    addAction(DiaryFiling, m_giorgos, pending, u"-"_s);
    writeSettings({{u"Who_Concern"_s, 3}, {u"PendingOldTasks"_s, 9999}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_giorgos});
    load(diary, DiaryStart, DiaryEnd);
    // A done task the diary holds from before the period.
    QVERIFY(diary->TasksMT->append());
    // Put into the diary's table by hand, because the server does not send done tasks from before
    // the period. The print window has to leave it out by itself.
    diary->TasksMT->fieldByName(u"EN_ID"_s).setInteger(900001);
    diary->TasksMT->fieldByName(u"EN_USER"_s).setInteger(m_giorgos);
    diary->TasksMT->fieldByName(u"EN_DATE"_s).setValue(QDateTime(done, QTime(0, 0)));
    diary->TasksMT->fieldByName(u"ENCALC_DISPSTATUS"_s).setValue(u"+"_s);
    QVERIFY(diary->TasksMT->post());
    TPrZephDiaryF *print = openPrint(diary, DiaryStart, DiaryEnd);
    QVERIFY(print);
    // The list counts its entries from 0 and the groupings start at 1, so by handler is entry 0
    // and by date entry 1. The data is collected again because the grouping changes how it is
    // divided.
    print->SortKindCB->setCurrentIndex(grouping - 1);
    print->Get_Data();
    const auto dayHeading = [](const QDate &day) {
        return QLocale().toString(day, u"dddd"_s) + u", "_s + day.toString(u"dd.MM.yyyy"_s);
    };
    if (grouping == TPrZephDiaryF::ByHandler) {
        // The handler's group counts the task inside and the pending one, but not the done one. By
        // date, the pending day counts 1 and the day of the done task 0.
        print->SetCurrentHandler(m_giorgos);
        QCOMPARE(print->TasksCnt, 2);
        QCOMPARE(print->FrepGetValue(u"Var_TasksCnt"_s), u"2"_s);
    } else {
        print->SetCurrentDate(pending);
        QCOMPARE(print->TasksCnt, 1);
        print->SetCurrentDate(done);
        QCOMPARE(print->TasksCnt, 0);
        QCOMPARE(print->FrepGetValue(u"Var_TasksCnt"_s), u"0"_s);
    }
    QStringList headings;
    for (const TDiaryPrintedPage &page : printToPdf(print))
        headings << page.headings;
    // By date, the headings follow in the order of the days, "Κυριακή, 09.02.2031" before
    // "Δευτέρα, 10.03.2031", and the day of the done task gets none.
    if (grouping == TPrZephDiaryF::ByHandler)
        QCOMPARE(headings, QStringList{Get_UserName(m_giorgos)});
    else
        QCOMPARE(headings, (QStringList{dayHeading(pending), dayHeading(inside)}));
}

void TestDiary::printPageHeaderAndCalendarValues()
{
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    TPrZephDiaryF *print = openPrint(diary, QDate(2026, 12, 14), QDate(2026, 12, 20));
    QVERIFY(print);
    QCOMPARE(print->FrepGetValue(u"CALENDAR_PAGE_HEADER"_s),
             u"<b>Ημερολόγιο</b> Χρονικό Διάστημα: <b>Δευ, 14.12.2026 - Κυρ, 20.12.2026</b>"_s);
    print->CalendarRow = 0;
    // The number at the end of the name is the day of the week, 3 for Wednesday. When no number
    // can be read, the value is that of Monday, the first column.
    QCOMPARE(print->FrepGetValue(u"COLDAY_3"_s), u"Τε"_s);
    QCOMPARE(print->FrepGetValue(u"COLDAY_x"_s), u"Δε"_s);
    QCOMPARE(print->FrepGetValue(u"CALENDAR_MONTH"_s),
             QLocale().toString(print->MonthsStart, u"MMMM yyyy"_s));
}

void TestDiary::printSeparatePagesFollowTheBoxes_data()
{
    QTest::addColumn<bool>("events");
    QTest::addColumn<bool>("breakBetween");
    QTest::addColumn<QList<QStringList>>("sections"); // per page
    QTest::newRow("no events pages") << false << false << QList<QStringList>{{u"TasksPage"_s}};
    QTest::newRow("tasks go on the events' last page")
        << true << false << QList<QStringList>{{u"EventsPage"_s, u"TasksPage"_s}};
    QTest::newRow("tasks on a page of their own")
        << true << true << QList<QStringList>{{u"EventsPage"_s}, {u"TasksPage"_s}};
}

void TestDiary::printSeparatePagesFollowTheBoxes()
{
    QFETCH(bool, events);
    QFETCH(bool, breakBetween);
    addAction(DiaryHearing, m_giorgos, DiaryStart.addDays(3), u"-"_s);
    addAction(DiaryFiling, m_giorgos, DiaryStart.addDays(4), u"-"_s);
    writeSettings({{u"Who_Concern"_s, 3}});
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    checkHandlers(diary, {m_giorgos});
    load(diary, DiaryStart, DiaryEnd);
    // Makes sure that there is an event to print. Without one, a missing events section would say
    // nothing about the box.
    QCOMPARE(diary->EventsMT->recordCount(), 1);
    TPrZephDiaryF *print = openPrint(diary, DiaryStart, DiaryEnd);
    QVERIFY(print);
    // The box for a page of their own for the tasks has a meaning only when events and tasks are
    // printed separately, so it is hidden again for the joined report.
    print->SelectReportKind(TPrZephDiaryF::Separate);
    QVERIFY(print->TasksNewPageOn->isVisibleTo(print));
    print->PrintEventsOn->setChecked(events);
    print->PrintTasksOn->setChecked(true);
    print->TasksNewPageOn->setChecked(breakBetween);
    QList<QStringList> sections;
    for (const TDiaryPrintedPage &page : printToPdf(print))
        sections << page.sections;
    QTEST(sections, "sections");
    print->SelectReportKind(TPrZephDiaryF::Joined);
    QVERIFY(!print->TasksNewPageOn->isVisibleTo(print));
}

void TestDiary::printTaskWithoutDateNamesItsId()
{
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    QVERIFY(diary->TasksMT->append());
    // The task gets an ID and a handler but no date, so it fits neither the period nor a day.
    // Collecting the data must name its ID in one message and go on.
    diary->TasksMT->fieldByName(u"EN_ID"_s).setInteger(900002);
    diary->TasksMT->fieldByName(u"EN_USER"_s).setInteger(m_giorgos);
    QVERIFY(diary->TasksMT->post());
    m_messages->clear();
    QVERIFY(openPrint(diary, DiaryStart, DiaryEnd));
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"EN_ID: 900002"_s);
    QCOMPARE(m_messages->last().kind, int(mkInformation));
}

void TestDiary::printSettingsDefaultsAndSortKind_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("index");
    QTest::newRow("none: by handler") << QString() << 0;
    QTest::newRow("by date") << u"1"_s << 1;
    // A text that is no number and a number beyond the two entries both fall back to the first
    // entry, so the list never opens without a choice.
    QTest::newRow("unreadable: the first") << u"abc"_s << 0;
    QTest::newRow("beyond the list: the first") << u"7"_s << 0;
}

// The diary's print action opens the window with the boxes' defaults and
// the stored grouping; closing stores them.
void TestDiary::printSettingsDefaultsAndSortKind()
{
    QFETCH(QString, stored);
    {
        // These settings lie in another file than the diary's, one that init() does not remove.
        // What an earlier print window stored is therefore emptied first. The question mark in the
        // boxes' keys is neither yes nor no, which makes the window fall back on its defaults.
        TOxalIniFile ini(m_desk->info.FilesInfo->Local_IniFName);
        for (const QString &key : ini.ReadSection(u"PREXP_DIARY"_s))
            ini.WriteString(u"PREXP_DIARY"_s, key, QString());
        for (const QString &key : {u"PreviewOn"_s, u"DispCustOn"_s, u"DispAntiOn"_s, u"DispUsrStr1On"_s,
                                   u"NewPageOn"_s, u"PrintTasksOn"_s, u"PrintEventsOn"_s, u"TasksNewPageOn"_s})
            ini.WriteString(u"PREXP_DIARY"_s, key, u"?"_s);
        ini.WriteString(u"PREXP_DIARY"_s, u"SortKind"_s, stored);
    }
    TNewDiaryF *diary = open();
    QVERIFY(diary);
    // The action is found by its object name and run, so the way from the diary to the print
    // window is tested as well.
    QAction *action = diary->findChild<QAction *>(u"PrintL"_s);
    QVERIFY(action);
    action->trigger();
    auto *print = qobject_cast<TPrZephDiaryF *>(Find_WindowForm(TPrZephDiaryF::WindowKind, 0));
    QVERIFY(print);
    QTEST(print->SortKindCB->currentIndex(), "index");
    const QList<std::pair<QCheckBox *, bool>> defaults = {
        {print->PreviewOn, true},    {print->DispCustOn, true},   {print->DispAntiOn, false},
        {print->DispUsrStr1On, false}, {print->NewPageOn, true},  {print->PrintTasksOn, true},
        {print->PrintEventsOn, true}, {print->TasksNewPageOn, false},
    };
    for (const auto &[box, on] : defaults)
        QCOMPARE(box->isChecked(), on);
    print->DispAntiOn->setChecked(true);
    print->SortKindCB->setCurrentIndex(1);
    // Closed and not discarded, because closing is what stores the boxes and the grouping. Both
    // values read below differ from the defaults, so they must have been written.
    Test_CloseWindowOfKind(TPrZephDiaryF::WindowKind);
    TOxalIniFile ini(m_desk->info.FilesInfo->Local_IniFName);
    QCOMPARE(ini.ReadBool(u"PREXP_DIARY"_s, u"DispAntiOn"_s, false), true);
    QCOMPARE(ini.ReadInteger(u"PREXP_DIARY"_s, u"SortKind"_s, 0), 1);
}

// Builds the application object and runs the class above. The generated file is included after it
// because a class with Q_OBJECT defined in a source file needs its meta-object code compiled in
// the same place.
QTEST_MAIN(TestDiary)
#include "tst_Diary.moc"
