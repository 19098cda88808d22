// The reminders of due actions against a real server of the demo office,
// reached through a recording proxy, with the engine's clock fixed: the
// reminder query, which actions come back, the merge of the replies, the
// notices and their links, the list window and the per-user settings.

#include <Tavrion_RouteRecorder.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ControlColors.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_IniFiles.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_PopupWind.h>
#include <Oxal_Protocol.h>
#include <Oxal_TableImage.h>
#include <Oxal_WireForms.h>
#include <Oxal_WindLib.h>
#include <Oxal_ImageList.h>
#include <VellGlobals.h>
#include <Oxal_ApplImages.h>
#include <Vell_Alarm.h>
#include <Vell_AlarmF.h>
#include <Vell_AlarmPopup.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_OneEnClass.h>
#include <Vell_Registry.h>
#include <Vell_SetupDiary.h>
#include <Vell_ShowEnCard.h>
#include <Vell_TreeCodes.h>
#include <Vell_UserRightsLoad.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int Hearing = 1001;   // a type with a status
constexpr int FeeType = 42;     // economic moves ("04001")
constexpr int CaseProgress = 3; // case progress ("01004")
// Time of day the engine sees unless a test sets its own Clock. With the default five minutes
// ahead, an action at 12:05 is due and one at 12:06 is not.
const QTime CheckTime(12, 0);

// Looks through the application's top-level widgets rather than asking the engine, so a notice
// left open by an earlier step is counted too.
QList<TVellPopupAlarmWind *> openNotices()
{
    QList<TVellPopupAlarmWind *> notices;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *notice = qobject_cast<TVellPopupAlarmWind *>(widget))
            notices << notice;
    return notices;
}

// Deletes at once instead of closing, so openNotices() is empty right after and the next check's
// notices can be counted alone.
void discardNotices()
{
    qDeleteAll(openNotices());
}

} // namespace

// The office, the proxy and the logged-in desk serve the whole run, while init() makes a fresh
// engine and message recorder for every test. Tests insert actions with addAction(), run check()
// and compare the engine's rows, notices and counters; cleanup() removes the inserted rows again.
// Whatever a test changes on the shared desk it must put back itself, which is why the scope
// guards are there.
class TestAlarm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void noticeShowsTheReminderPicture();

    void handlersFollowTheUserKind_data();
    void handlersFollowTheUserKind();
    void dayAndDueWindowComeFromTheClock();
    void chosenTypesDecideTheTablesAsked_data();
    void chosenTypesDecideTheTablesAsked();
    void onlyDueActionsOfTodayComeBack();
    void demoAndNewActionsComeInTimeOrder();
    void firstReplyFillsLaterRepliesAddAndNotify();
    void doneActionsGoMovedOnesStay();
    void actionLinkOpensTheCardPendingTheList();
    void listPaintsWhenFoundAndFiltersTheNew();
    void serverBuildDecidesTheAsking_data();
    void serverBuildDecidesTheAsking();
    void settingsKeepOnlyPositiveTypes();
    void setupGivesTheMainWindowOneEngine();

private:
    // A registry of the diary alone for one test, whose recording routines
    // go with it.
    auto useOwnRegistry()
    {
        // The usual registry is parked in m_keptRegistry. The returned guard must be held in a
        // variable, for when it goes the old registry comes back and the temporary one is
        // destroyed. There is one parking place, so calls must not nest.
        m_keptRegistry = std::exchange(m_desk->info.Registry, std::make_unique<TVell_Registry>(m_desk->info, *m_desk->dm));
        Vell_SetupDiary(*m_desk->info.Registry);
        return qScopeGuard([this] { m_desk->info.Registry = std::move(m_keptRegistry); });
    }
    int userId(const QString &login);
    int addAction(const QString &table, int type, const QTime &time, const QString &status = u"-"_s);
    // One check and its reply.
    void check();
    QList<int> foundIds() const;
    QList<int> idsOf(int whenCateg) const;

    TTestOffice m_office;
    std::unique_ptr<TTestProductDesk> m_desk;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    std::unique_ptr<TAlarm_Info> m_alarm;
    std::unique_ptr<TVell_Registry> m_keptRegistry;
    // Table and EN_ID of every action addAction() inserted. The table is kept because T_ECONOM
    // takes its IDs from another generator, so the same number may exist in two tables.
    QList<std::pair<QString, int>> m_fixture;
    // The case all inserted actions belong to.
    int m_case = 0;
    // The logged-in user, and the handler of all inserted actions.
    int m_demo = 0;
};

// The steps build on each other: the office gives the port the proxy forwards to, the desk
// connects to the proxy's port so that its requests are recorded, and the login comes before the
// caches are loaded.
void TestAlarm::initTestCase()
{
    // The list's caption is compared with a date written in the default locale, so the locale must
    // not depend on the machine.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    Oxal_InitFrameworkTexts();
    Vell_InitEnTypeRoots();
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_demo = userId(u"DEMO"_s);
    m_case = m_office.query(u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {u"Α-101/2026"_s}).rows.at(0).at(0).toInt();
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_desk = std::make_unique<TTestProductDesk>(m_proxy->port(), u"PC-ALARM"_s);
    m_desk->info.Appl_Level = 600;
    QCOMPARE(m_desk->logIn(), m_demo);
    TDateTime serverNow = 0;
    // The engine sends no request while the server's build is unknown, as
    // serverBuildDecidesTheAsking shows, so the server is asked about itself before any check.
    QVERIFY(m_desk->dm->Get_AS_Info({}, serverNow));
    m_desk->loadCaches();
    Vell_SetupDiary(m_desk->addRegistry());
    m_desk->main = Test_ShowMainForm(1300, 900);
}

void TestAlarm::cleanupTestCase()
{
    // Done by hand while the proxy still stands: members are destroyed in reverse order of
    // declaration, so m_proxy would otherwise go before the desk connected to it.
    m_desk.reset();
}

void TestAlarm::init()
{
    Init_GlWindArray();
    // Gives each test the default settings, not those stored by settingsKeepOnlyPositiveTypes.
    QFile::remove(m_desk->info.FilesInfo->Local_IniFName);
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_alarm = std::make_unique<TAlarm_Info>();
    m_alarm->Display_ThreadsInfo = true;
    // Only the time is fixed. The date stays the real one, since addAction() writes today's date
    // and the update below goes by the database's current_date.
    m_alarm->Clock = [] { return QDateTime(QDate::currentDate(), CheckTime); };
    // The demo's own actions of today are someone else's here.
    for (const QString &table : {u"T_ENERG"_s, u"T_ECONOM"_s, u"T_RELFILES"_s})
        m_office.execute(u"update %1 set EN_USER = 0 where EN_USER = ? and cast(EN_DATE as date) = current_date"_s.arg(table),
                         {m_demo});
    // Comes last, so that a test counts its own requests and not those of the login or of earlier
    // tests.
    m_proxy->clear();
}

// Qt calls this after a failed test too, so no inserted action is left to come due in a later one.
// The list and the notices go before the engine whose findings they show.
void TestAlarm::cleanup()
{
    Test_DiscardWindowOfKind(TVell_AlarmF::WindowKind);
    discardNotices();
    m_alarm.reset();
    for (const auto &[table, id] : std::as_const(m_fixture))
        m_office.execute(u"delete from %1 where EN_ID = ?"_s.arg(table), {id});
    m_fixture.clear();
    m_messages.reset();
}

int TestAlarm::userId(const QString &login)
{
    return m_office.query(u"select USR_ID from T_USERS where USR_DIAKR = ?"_s, {Uni_UpperCase(login)}).rows.at(0).at(0).toInt();
}

// Writes straight to the database, past the proxy, so the recorded requests are the program's
// alone. The status "-" is pending and "+" is done. The memo ends with the ID, by which the list
// test recognises a panel's action.
int TestAlarm::addAction(const QString &table, int type, const QTime &time, const QString &status)
{
    // The ID is drawn before the insert, so that the memo, m_fixture and the caller can name the
    // row.
    const QString generator = table == u"T_ECONOM"_s ? u"GEN_ECONOM_ID"_s : u"GEN_ENERG_ID"_s;
    const int id = m_office.query(u"select gen_id(%1, 1) from rdb$database"_s.arg(generator)).rows.at(0).at(0).toInt();
    // The action's time as the program writes it: the day with the time.
    const QDate today = QDate::currentDate();
    // EN_DATE goes in at midnight because the reminder query compares it with a bare day, as in
    // EN_DATE='2026/03/09'; the time of day is matched through EN_TIME.
    m_office.execute(u"insert into %1 (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_TIME, "
                     "EN_DURATION, EN_STATUS, EN_MEMO) values (?, 1, 1, ?, ?, ?, ?, ?, 30, ?, ?)"_s.arg(table),
                     {id, type, m_case, m_demo, QDateTime(today, QTime(0, 0)), QDateTime(today, time), status,
                      u"Υπενθύμιση %1"_s.arg(id)});
    m_fixture.append({table, id});
    return id;
}

// The check is asynchronous: the timer call leaves it running, and the reply is taken while
// QTRY_COMPARE lets the event loop run. A comparison that fails here returns from this helper
// alone; the calling test goes on.
void TestAlarm::check()
{
    m_alarm->When_AlarmTimer_IsCalled();
    QCOMPARE(m_alarm->Async_Alarm_Request_res, TAlarm_Info::CheckRunning);
    QTRY_COMPARE(m_alarm->Async_Alarm_Request_res, TAlarm_Info::ReplyTaken);
}

// Takes 0 as every row, otherwise just those whose WHENCATEG matches. The IDs come back in
// ascending order, not in the table's order by time, so expected lists must be ascending too.
QList<int> TestAlarm::idsOf(int whenCateg) const
{
    QList<int> ids;
    const TOxalDataSet &rows = m_alarm->MT();
    for (int row = 0; row < rows.recordCount(); ++row)
        if (whenCateg == 0 || rows.valueAt(row, rows.fieldIndex(u"WHENCATEG"_s)).toInt() == whenCateg)
            ids << rows.valueAt(row, rows.fieldIndex(u"EN_ID"_s)).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

QList<int> TestAlarm::foundIds() const
{
    return idsOf(0);
}

void TestAlarm::handlersFollowTheUserKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("handlers");
    QTest::newRow("own") << 0 << u"(EN_USER = 5)"_s;
    // Kind 1 adds user 0, the handler of unassigned actions.
    QTest::newRow("own and unassigned") << 1 << u"(EN_USER in (5,0))"_s;
}

// Looks at the SQL text alone; no request is sent. User 5 is set so that the expected text does
// not depend on the demo user's ID.
void TestAlarm::handlersFollowTheUserKind()
{
    QFETCH(int, kind);
    QFETCH(QString, handlers);
    const int logged = m_desk->user.User_id;
    // A failed check returns from the test at once; the guard still gives the shared desk its real
    // user back.
    const auto restore = qScopeGuard([this, logged] { m_desk->user.User_id = logged; });
    m_desk->user.User_id = 5;
    m_alarm->AlarmKindUser = kind;
    for (TAlarm_Info::TAlarmTable table : {TAlarm_Info::AlarmEnerg, TAlarm_Info::AlarmEconom, TAlarm_Info::AlarmRelFiles})
        QVERIFY(m_alarm->TableWhereSQL(table).contains(handlers));
    QVERIFY(m_alarm->Create_FindGet_Alarm_SQL().contains(handlers));
}

// The clock's half minute shows that seconds are carried along: 09:58:30 plus the default 5
// minutes ends the window at 10:03:30, and 15 minutes end it at 10:13:30. The lower bound stays
// 00:02.
void TestAlarm::dayAndDueWindowComeFromTheClock()
{
    m_alarm->Clock = [] { return QDateTime(QDate(2026, 3, 9), QTime(9, 58, 30)); };
    const QString where = m_alarm->TableWhereSQL(TAlarm_Info::AlarmEconom);
    QVERIFY2(where.startsWith(u"where\r\n"_s), qPrintable(where));
    QVERIFY(where.contains(u"(EN_DATE='2026/03/09')"_s));
    QVERIFY(where.contains(u"and (cast(EN_TIME as time) between '00:02' and '10:03:30')"_s));
    QVERIFY(where.contains(u"and (EN_ID<>0)"_s));
    // The exclusion of types 981 and 982 is expected in the condition for T_ENERG, not in this one
    // for T_ECONOM.
    QVERIFY(!where.contains(u"EN_CATEG<>981"_s));
    m_alarm->SetHowMuchBeforeMin(15);
    QVERIFY(m_alarm->TableWhereSQL(TAlarm_Info::AlarmEnerg).contains(u"and '10:13:30')"_s));
}

void TestAlarm::chosenTypesDecideTheTablesAsked_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QStringList>("tables");
    // An empty choice means all three tables, not none.
    QTest::newRow("none chosen") << QList<int>{} << QStringList{u"T_ENERG"_s, u"T_ECONOM"_s, u"T_RELFILES"_s};
    QTest::newRow("only economic") << QList<int>{FeeType} << QStringList{u"T_ECONOM"_s};
    QTest::newRow("progress and economic") << QList<int>{CaseProgress, FeeType}
                                           << QStringList{u"T_ENERG"_s, u"T_ECONOM"_s};
}

void TestAlarm::chosenTypesDecideTheTablesAsked()
{
    QFETCH(QList<int>, types);
    QFETCH(QStringList, tables);
    m_alarm->SetChosenTypes(types);
    const QString sql = m_alarm->Create_FindGet_Alarm_SQL();
    QVERIFY(sql.endsWith(u"order by 1"_s));
    // The parts are joined by one union fewer than there are tables: two for three tables, none
    // for a single one.
    QCOMPARE(sql.count(u"\r\nunion\r\n"_s), tables.size() - 1);
    // The line break after the name is part of the search, so a longer table name cannot match by
    // its beginning. The query has a space before that break after T_ENERG, hence the two endings.
    for (const QString &table : {u"T_ENERG"_s, u"T_ECONOM"_s, u"T_RELFILES"_s})
        QCOMPARE(sql.contains(u"from "_s + table + (table == u"T_ENERG"_s ? u" \r\n"_s : u"\r\n"_s)),
                 tables.contains(table));
    if (tables.contains(u"T_ENERG"_s))
        QVERIFY(m_alarm->TableWhereSQL(TAlarm_Info::AlarmEnerg).contains(u"((EN_CATEG<>981) and (EN_CATEG<>982))"_s));
    // The chosen type is matched by the beginning of its tree code, so types below 04001 in the
    // tree are taken as well.
    if (types.contains(FeeType))
        QCOMPARE(m_alarm->TableCondition(TAlarm_Info::AlarmEconom), u"((ET_KODID starting with '04001'))"_s);
}

// 12:00 with the defaults: due up to 12:05, never before 00:02, never the
// free events and tasks.
void TestAlarm::onlyDueActionsOfTodayComeBack()
{
    const int early = addAction(u"T_ENERG"_s, Hearing, QTime(0, 1));
    const int due = addAction(u"T_ENERG"_s, Hearing, QTime(12, 5));
    const int notYet = addAction(u"T_ENERG"_s, Hearing, QTime(12, 6));
    const int freeEvent = addAction(u"T_ENERG"_s, 981, QTime(11, 0));
    const int freeTask = addAction(u"T_ENERG"_s, 982, QTime(11, 0));
    const int fee = addAction(u"T_ECONOM"_s, FeeType, QTime(9, 30));
    check();
    // The two IDs come from different generators, so which is larger is not known beforehand.
    QList<int> expected{due, fee};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(foundIds(), expected);
    QVERIFY(!foundIds().contains(early) && !foundIds().contains(notYet));
    QVERIFY(!foundIds().contains(freeEvent) && !foundIds().contains(freeTask));
    const QList<TOxalRequest> sent = m_proxy->requests(OxalFunction::AlarmData);
    QCOMPARE(sent.size(), 1);
    // The server must get the very text the engine keeps in FGSQL, which the history entry below
    // must hold as well.
    QCOMPARE(sent.at(0).args.at(0).toString(), m_alarm->FGSQL);
    const TOxalDataSet &history = m_desk->info.SQLDInfo->SQLCodeMT();
    QVERIFY(history.recordCount() > 0);
    bool logged = false;
    // The whole history is searched, since the desk is shared by all tests and other entries may
    // stand around this one.
    for (int row = 0; row < history.recordCount(); ++row)
        logged = logged
                 || history.stringAt(row, history.fieldIndex(u"SQLCode"_s))
                        == u"== Start of FInd/Load AlarmData ====\r"_s + m_alarm->FGSQL
                               + u"\r=========== End of FInd/Load AlarmData ==\r"_s;
    QVERIFY(logged);
}

// The demo's due actions of today (unassigned here) and one the program
// wrote come back in the order of their times.
void TestAlarm::demoAndNewActionsComeInTimeOrder()
{
    // init() gave the demo's actions of today to user 0, so with kind 0 just the written action
    // would come back.
    m_alarm->AlarmKindUser = 1;
    const int written = addAction(u"T_ENERG"_s, Hearing, QTime(10, 0));
    check();
    const TOxalDataSet &rows = m_alarm->MT();
    // At least three rows are needed for the written action to have a neighbour on both sides.
    QVERIFY(rows.recordCount() > 2);
    QList<QTime> times;
    int writtenAt = -1;
    for (int row = 0; row < rows.recordCount(); ++row) {
        times << rows.valueAt(row, rows.fieldIndex(u"EN_TIME"_s)).toDateTime().time();
        if (rows.valueAt(row, rows.fieldIndex(u"EN_ID"_s)).toInt() == written)
            writtenAt = row;
    }
    QVERIFY2(std::is_sorted(times.begin(), times.end()), qPrintable(QDebug::toString(times)));
    // Strictly between the first and the last row, which shows that the new action was sorted in
    // by its time and not put at an end.
    QVERIFY(writtenAt > 0 && writtenAt < rows.recordCount() - 1);
}

// Three checks on one engine. The first fills the table without a notice, the second finds five
// new actions and shows one summary, the third finds four and shows one notice for each. New_Cnt
// counts the last check alone (5, then 4), while the hook gets running totals of later and
// at-start finds: 0 and 1, 5 and 1, 9 and 1.
void TestAlarm::firstReplyFillsLaterRepliesAddAndNotify()
{
    QList<std::pair<int, int>> counters;
    m_desk->info.MainWindow_Hooks.Set_AlarmCounters_Holder = [&counters](int later, int atStart) {
        counters.append({later, atStart});
    };
    // The hook writes into the local list above, so it must be taken off before that list goes;
    // the guard, declared later, runs first.
    const auto unhook = qScopeGuard([this] { m_desk->info.MainWindow_Hooks.Set_AlarmCounters_Holder = nullptr; });
    const int pending = addAction(u"T_ENERG"_s, Hearing, QTime(10, 0));
    // Already done, so it must not raise the at-start count above 1.
    addAction(u"T_ENERG"_s, Hearing, QTime(10, 30), u"+"_s);
    check();
    QCOMPARE(idsOf(TAlarm_Info::FoundAtStart), QList<int>{pending});
    QCOMPARE(m_alarm->New_Cnt, 0);
    QVERIFY(openNotices().isEmpty());
    QCOMPARE(counters.constLast(), std::make_pair(0, 1));
    QVERIFY(m_alarm->DispMT().isActive());

    QList<int> five;
    for (int minute = 0; minute < 5; ++minute)
        five << addAction(u"T_ENERG"_s, Hearing, QTime(11, minute));
    check();
    QCOMPARE(m_alarm->New_Cnt, 5);
    QCOMPARE(idsOf(TAlarm_Info::FoundLater), five);
    QCOMPARE(openNotices().size(), 1);
    QVERIFY(openNotices().at(0)->Text().startsWith(u"Εντοπίστηκαν 5 νέα(ες) εκκρεμμότητα(ες)!..."_s));
    QVERIFY(openNotices().at(0)->Text().contains(u"κατά τήν εκκίνηση της εφαρμογής καί 5 συνολικά"_s));
    // The height is waited for, as the notice reaches it only while events are handled.
    QTRY_COMPARE(openNotices().at(0)->height(), TVellPopupAlarmWind::SummaryHeight);
    QCOMPARE(counters.constLast(), std::make_pair(5, 1));
    // Without this the summary would be counted among the four notices of the next check.
    discardNotices();

    QStringList targets;
    // A link holds the table number and the action's ID; 1024 goes with T_ENERG here, as 2048 does
    // with T_ECONOM in the card test. The minutes 10 to 13 give all four notices a time beginning
    // with 11:1.
    for (int minute = 10; minute < 14; ++minute)
        targets << u"EN_ID|1024|%1"_s.arg(addAction(u"T_ENERG"_s, Hearing, QTime(11, minute)));
    check();
    QCOMPARE(m_alarm->New_Cnt, 4);
    const QList<TVellPopupAlarmWind *> notices = openNotices();
    QCOMPARE(notices.size(), 4);
    QStringList shown;
    for (const TVellPopupAlarmWind *notice : notices) {
        QTRY_COMPARE(notice->height(), TVellPopupAlarmWind::ActionHeight);
        QCOMPARE(notice->CloseDelay(), TVellPopupAlarmWind::CloseDelayMsecs);
        QVERIFY(notice->Text().startsWith(u"Ώρα: 11:1"_s));
        QVERIFY(notice->Text().contains(u"Βασ.Πελ:  "_s));
        // Cuts out the target of the notice's first link: from href="EN_ID|1024|57" it keeps
        // EN_ID|1024|57.
        shown << notice->Text().section(u"href=\""_s, 1).section(u'"', 0, 0);
    }
    // Both as texts: the IDs may cross a power of ten.
    shown.sort();
    targets.sort();
    QCOMPARE(shown, targets);
    QCOMPARE(counters.constLast(), std::make_pair(9, 1));
}

// The second check also looks again at rows found earlier. The action now done leaves the table,
// while the one moved to tomorrow stays: it no longer fits today's query but is still pending.
void TestAlarm::doneActionsGoMovedOnesStay()
{
    const int toBeDone = addAction(u"T_ENERG"_s, Hearing, QTime(9, 0));
    const int toBeMoved = addAction(u"T_ENERG"_s, Hearing, QTime(9, 15));
    check();
    // Inserted as done between the two checks, so it must be neither added nor counted as new.
    const int doneBeforeFound = addAction(u"T_ENERG"_s, Hearing, QTime(9, 30), u"+"_s);
    m_office.execute(u"update T_ENERG set EN_STATUS = '+' where EN_ID = ?"_s, {toBeDone});
    // Adding 1 to a timestamp moves it by one day, so the time of day stays 09:15.
    m_office.execute(u"update T_ENERG set EN_DATE = EN_DATE + 1, EN_TIME = EN_TIME + 1 where EN_ID = ?"_s, {toBeMoved});
    check();
    QCOMPARE(foundIds(), QList<int>{toBeMoved});
    QVERIFY(!foundIds().contains(doneBeforeFound));
    QCOMPARE(m_alarm->New_Cnt, 0);
    QCOMPARE(m_alarm->JustOn_Cnt, 1);
}

// The notice's large picture is the globals form's picture of a reminder.
void TestAlarm::noticeShowsTheReminderPicture()
{
    TVellGlobF globals;
    globals.FillBigImList();
    // The shared desk points into the local globals form here; the guard clears the pointer before
    // that form is destroyed.
    m_desk->info.Appl_BigImageList = globals.BigImList;
    const auto restore = qScopeGuard([this] { m_desk->info.Appl_BigImageList = nullptr; });
    TVellPopupAlarmWind notice(u"Tavrion"_s, QString(), TVellPopupAlarmWind::ActionHeight);
    QVERIFY(!notice.LargePicture.isNull());
    // Compared as images, because QPixmap has no comparison of its contents.
    QCOMPARE(notice.LargePicture.toImage(), globals.BigImList->Image(OxalImages::BigReminder).toImage());
}

void TestAlarm::actionLinkOpensTheCardPendingTheList()
{
    QList<int> cards;
    const auto restore = useOwnRegistry();
    // Each opened card adds two numbers, its table and its ID, so a size of 2 further down still
    // means one card.
    m_desk->info.Registry->Routes.Cases.Vell_ShowEnCard.Fill([&cards](std::unique_ptr<TOneEnClass> record) {
        cards << record->EData.DbTblID << record->EData.En_ID;
    });
    const int fee = addAction(u"T_ECONOM"_s, FeeType, QTime(11, 0));
    TVellPopupAlarmWind notice(u"Tavrion"_s, QString(), TVellPopupAlarmWind::ActionHeight);
    notice.When_Alarm_Notify_Clicked(&notice, u"EN_ID|2048|%1"_s.arg(fee));
    QCOMPARE(cards, (QList<int>{2048, fee}));
    // A table that is no number, a missing part and an unknown word are not usable links; the one
    // with -77 is well formed but names no stored action.
    for (const QString &broken : {u"EN_ID|x|1"_s, u"EN_ID|2048"_s, u"EN_ID|2048|-77"_s, u"OTHER"_s})
        notice.When_Alarm_Notify_Clicked(&notice, broken);
    QCOMPARE(cards.size(), 2);
    // Makes sure the list was closed, so that its being open after the next click is the link's
    // doing.
    QVERIFY(!Vell_OpenAlarmList());
    notice.When_Alarm_Notify_Clicked(&notice, u"PENDING"_s);
    QVERIFY(Vell_OpenAlarmList());
    // Only the missing action says why nothing opened.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Η Ενέργεια δεν υπάρχει πλέον στη Βάση Δεδομένων!"_s);
}

// One action is found at the start and one later, and the list has room for three panels. So the
// test sees both colours, an empty third panel, and the panels filled anew once only the new
// action is shown.
void TestAlarm::listPaintsWhenFoundAndFiltersTheNew()
{
    QList<bool> counterShows;
    m_desk->info.MainWindow_Hooks.Show_AlarmCounters_Holder = [&counterShows](bool visible) { counterShows << visible; };
    const auto unhook = qScopeGuard([this] { m_desk->info.MainWindow_Hooks.Show_AlarmCounters_Holder = nullptr; });
    const int atStart = addAction(u"T_ENERG"_s, Hearing, QTime(8, 0));
    check();
    const int later = addAction(u"T_ENERG"_s, Hearing, QTime(8, 30));
    check();
    QCOMPARE(counterShows, (QList<bool>{true, true}));
    discardNotices();
    Vell_ShowAlarmList();
    TVell_AlarmF *list = Vell_OpenAlarmList();
    QVERIFY(list);
    // Makes room for three panels, one more than there are rows.
    list->resize(600, 25 + 3 * TVell_AlarmF::PanelHeight + 10);
    QTRY_COMPARE(list->Panels.size(), 3);
    const QString today = QLocale().toString(QDate::currentDate(), u"dddd, dd.MM.yyyy"_s);
    QCOMPARE(list->BasCaption(), today + u" (12:00)"_s);
    QVERIFY(list->BasCaption().contains(QString::number(QDate::currentDate().year())));
    // The panel's colour tells when its action was found: this one at the start, the next one
    // later. After the filter the first panel takes the second colour.
    QCOMPARE(Oxal_FromQColor(list->Panels.at(0)->PanelColor()), TColor(13434828));
    QCOMPARE(Oxal_FromQColor(list->Panels.at(1)->PanelColor()), TColor(14277119));
    QCOMPARE(list->Panels.at(0)->TimeL->text(), u"08:00"_s);
    QCOMPARE(list->Panels.at(0)->CaseL->toolTip().section(u'\r', 0, 0), u"ID: %1"_s.arg(m_case));
    QVERIFY(list->Panels.at(0)->MemoL->text().endsWith(QString::number(atStart)));
    QVERIFY(!list->Panels.at(2)->HasCase());
    QVERIFY(list->Panels.at(1)->isVisible());
    QVERIFY(!list->Panels.at(2)->isVisible());

    QList<std::pair<QString, int>> opened;
    // The recorders go into a registry of their own, so that the usual routes are back after the
    // test.
    const auto restore = useOwnRegistry();
    TVell_Routes &routes = m_desk->info.Registry->Routes;
    Tavrion_RecordRoutes({&routes.Cases.Vell_ShowCaseCard, &routes.Persons.Vell_OpenPersonCard},
                         [&opened](const QString &name, const QVariantList &args) {
                             opened.append({name, args.value(0).toInt()});
                         });
    QTest::mouseClick(list->Panels.at(0)->CaseL, Qt::LeftButton);
    QTest::mouseClick(list->Panels.at(2)->CaseL, Qt::LeftButton); // no row there
    QCOMPARE(opened, (QList<std::pair<QString, int>>{{u"Vell_ShowCaseCard"_s, m_case}}));

    // Clicks near the left edge, where the box is; a check box wider than its text does not react
    // to a click in its empty part.
    QTest::mouseClick(list->OnlyNewCB, Qt::LeftButton, {}, QPoint(6, list->OnlyNewCB->height() / 2));
    QVERIFY(list->OnlyNewCB->isChecked());
    // The filter works on the displayed table: the later action moves up to the first panel and
    // the second is left without a case.
    QCOMPARE(m_alarm->DispMT().recordCount(), 1);
    QVERIFY(list->Panels.at(0)->MemoL->text().endsWith(QString::number(later)));
    QCOMPARE(Oxal_FromQColor(list->Panels.at(0)->PanelColor()), TColor(14277119));
    QVERIFY(!list->Panels.at(1)->HasCase());
    QVERIFY(list->Panels.at(0)->isVisible());
    QVERIFY(!list->Panels.at(1)->isVisible());

    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(!Vell_OpenAlarmList());
    QCOMPARE(counterShows.constLast(), true);
    // Between the two checks and the closed list exactly one more call came, again to show the
    // counters.
    QCOMPARE(counterShows.size(), 3);
}

void TestAlarm::serverBuildDecidesTheAsking_data()
{
    QTest::addColumn<QString>("build");
    QTest::addColumn<bool>("asked");
    QTest::newRow("first with the request") << OxalFirstAlarmDataServerBuild << true;
    // The parts of a build must be compared as numbers: as text, "4.10.0" would sort before
    // "4.6.0".
    QTest::newRow("numbers above nine") << u"4.10.0"_s << true;
    QTest::newRow("older than the first") << u"0.0.9"_s << false;
    QTest::newRow("none known") << QString() << false;
}

void TestAlarm::serverBuildDecidesTheAsking()
{
    QFETCH(QString, build);
    QFETCH(bool, asked);
    QCOMPARE(m_desk->info.A_S_Info.AS_BuildStr, OxalFirstAlarmDataServerBuild); // what this server says
    const QString kept = m_desk->info.A_S_Info.AS_BuildStr;
    const auto restore = qScopeGuard([this, kept] { m_desk->info.A_S_Info.AS_BuildStr = kept; });
    m_desk->info.A_S_Info.AS_BuildStr = build;
    m_alarm->When_AlarmTimer_IsCalled();
    QCOMPARE(m_proxy->requests(OxalFunction::AlarmData).size(), asked ? 1 : 0);
    // Waits for the reply, so that no request is under way when the build is put back and
    // cleanup() drops the engine.
    if (asked)
        QTRY_COMPARE(m_alarm->Async_Alarm_Request_res, TAlarm_Info::ReplyTaken);
    QVERIFY(Oxal_ServerBuildAtLeast(u"4.10.0"_s, u"4.6.0"_s));
    QVERIFY(!Oxal_ServerBuildAtLeast(u"4.5.9"_s, u"4.6.0"_s));
    // A missing last part counts as zero, so "4.6" is not older than "4.6.0".
    QVERIFY(Oxal_ServerBuildAtLeast(u"4.6"_s, u"4.6.0"_s));
}

void TestAlarm::settingsKeepOnlyPositiveTypes()
{
    QList<qint64> periods;
    QList<bool> switches;
    m_desk->info.MainWindow_Hooks.Set_AlarmTimerPeriod_Holder = [&periods](qint64 msecs) { periods << msecs; };
    m_desk->info.MainWindow_Hooks.Enable_AlarmTimer_Holder = [&switches](bool on) { switches << on; };
    const auto unhook = qScopeGuard([this] {
        m_desk->info.MainWindow_Hooks.Set_AlarmTimerPeriod_Holder = nullptr;
        m_desk->info.MainWindow_Hooks.Enable_AlarmTimer_Holder = nullptr;
    });
    // init() removed the settings file, so this reads the defaults: 5 minutes ahead, switched off,
    // a check every 10 minutes and no chosen types.
    m_alarm->RestoreFromIni();
    QCOMPARE(m_alarm->HowMuchBeforeMin, 5);
    QVERIFY(!m_alarm->Alarm_IsEnabled());
    QCOMPARE(m_alarm->TimerDt_Msecs(), qint64(600000));
    QVERIFY(m_alarm->ChosenTypes().isEmpty());
    {
        // The block ends the writer's life before the engine reads the same file.
        TOxalIniFile ini(m_desk->info.FilesInfo->Local_IniFName);
        // From "5,abc,0,-3,7" the engine keeps 5 and 7: text, zero and negative numbers are
        // dropped and the order stays.
        ini.WriteString(u"ALARM_INFO"_s, u"EN_TYPES"_s, u"5,abc,0,-3,7"_s);
        ini.WriteInteger(u"ALARM_INFO"_s, u"TimerDt_Min"_s, 3);
        ini.WriteInteger(u"ALARM_INFO"_s, u"HowMuchBeforeMin"_s, 15);
        ini.WriteBool(u"ALARM_INFO"_s, u"Enabled"_s, true);
        // The user kinds tested above are 0 and 1; the stored 7 is read as 0.
        ini.WriteInteger(u"ALARM_INFO"_s, u"AlarmUserKind"_s, 7);
    }
    m_alarm->RestoreFromIni();
    QCOMPARE(m_alarm->ChosenTypes(), (QList<int>{5, 7}));
    QCOMPARE(m_alarm->AlarmKindUser, 0);
    // Held as a fraction of a day, which has 1440 minutes.
    QCOMPARE(m_alarm->HowMuchBeforeTime, 15.0 / 1440.0);
    QVERIFY(m_alarm->Display_ThreadsInfo);
    // Each reading passes the period and the switch on once: the default 10 minutes, then 3
    // minutes as 180000 milliseconds.
    QCOMPARE(periods, (QList<qint64>{600000, 180000}));
    QCOMPARE(switches, (QList<bool>{false, true}));
    // What is stored are the values the engine accepted, "5,7" and kind 0, not the texts it read.
    m_alarm->StoreToIni();
    TOxalIniFile ini(m_desk->info.FilesInfo->Local_IniFName);
    QCOMPARE(ini.ReadDefString(u"ALARM_INFO"_s, u"EN_TYPES"_s, QString()), u"5,7"_s);
    QCOMPARE(ini.ReadDefInteger(u"ALARM_INFO"_s, u"TimerDt_Min"_s, 0), 3);
    QCOMPARE(ini.ReadDefInteger(u"ALARM_INFO"_s, u"AlarmUserKind"_s, -1), 0);
    // Sixty types are more than the engine takes; the choice is cut at MaxChosenTypes.
    QList<int> many;
    for (int id = 1; id <= 60; ++id)
        many << id;
    m_alarm->SetChosenTypes(many);
    QCOMPARE(m_alarm->ChosenTypes().size(), TAlarm_Info::MaxChosenTypes);
}

void TestAlarm::setupGivesTheMainWindowOneEngine()
{
    // The engine from init() must go first, so that Vell_AlarmInfo() is empty and what it gives
    // later can only be the one the hook made.
    m_alarm.reset();
    QVERIFY(!Vell_AlarmInfo());
    Vell_ShowAlarmList(); // nothing to list without the engine
    QVERIFY(!Vell_OpenAlarmList());
    // The hook hands the engine over to its caller; Vell_AlarmInfo() merely refers to it and is
    // empty again once the engine is destroyed.
    std::unique_ptr<TVell_AlarmState> engine = m_desk->info.MainWindow_Hooks.Create_AlarmInfo_Holder();
    QVERIFY(engine);
    QCOMPARE(static_cast<TVell_AlarmState *>(Vell_AlarmInfo()), engine.get());
    QVERIFY(m_desk->info.Holders_Info.ShowAlarmList_Holder);
    m_desk->info.Holders_Info.ShowAlarmList_Holder();
    QVERIFY(Vell_OpenAlarmList());
    // The list is closed and gone before the engine is dropped below.
    m_desk->info.MainWindow_Hooks.Close_AlarmList_Holder();
    QTRY_VERIFY(!Vell_OpenAlarmList());
    engine.reset();
    QVERIFY(!Vell_AlarmInfo());
}

QTEST_MAIN(TestAlarm)
#include "tst_Alarm.moc"
