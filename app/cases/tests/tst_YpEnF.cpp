// The window of a case's actions on the offscreen platform against a real
// server of the test office, behind a recording proxy: the one-request read,
// the fees rule, the five pages with their layouts and filters, the header,
// the access rule, the thread texts and the calls page. The collection case
// Ε-302/2026 of the demo office carries actions on every page, three threads
// and calls to its two opponents.

#include <Tavrion_LayoutCheck.h>
#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridFilter.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_LinkOpener.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_Strings.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_Registry.h>
#include <Vell_Routes.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_UserRightsLoad.h>
#include <Oxal_Script.h>
#include <Vell_CommonScript.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_YpEnF.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QAction>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The SEL_ID of the right whose query level decides what the window shows of fees. init puts it at
// 10 before each test, the level at which fee rows and amounts both appear, and feesLevel then
// lowers or deletes it.
constexpr int FeesRight = 100003;

// Gives the first column of the first row, or an invalid QVariant when the query finds nothing.
// toInt then yields 0, which is why callers check an id for being above 0 before using it. The
// query goes to the office directly and not through the proxy, so it does not count among the
// recorded requests.
QVariant ypEnTestCell(TTestOffice &office, const QString &sql, const QVariantList &params = {})
{
    const TOxalTableImage rows = office.query(sql, params);
    return rows.rows.isEmpty() ? QVariant() : rows.rows.at(0).at(0);
}

// The rows of a page table whose field has the value.
int ypEnTestCount(TOxalDataSet &table, const QString &field, const QVariant &value)
{
    int count = 0;
    // The field position is the same for the whole table, so it is looked up once before the loop
    // and each row is then read by row and column number.
    const int index = table.fieldIndex(field);
    for (int i = 0; i < table.recordCount(); ++i)
        if (table.valueAt(i, index) == value)
            ++count;
    return count;
}

// Counts the rows whose type code begins with 04001. feesLevel compares the result with a database
// count that uses the same prefix in its SQL, so the two prefixes have to change together.
int ypEnTestFeeRows(TOxalDataSet &table)
{
    int count = 0;
    const int code = table.fieldIndex(u"ET_KODID"_s);
    for (int i = 0; i < table.recordCount(); ++i)
        if (table.valueAt(i, code).toString().startsWith(u"04001"_s))
            ++count;
    return count;
}

} // namespace

// Holds one office, proxy, workstation and main window for the whole run, while messages, rights,
// local files and open windows are renewed around each test. QtTest runs the slots in the order
// they are declared, and init and cleanup surround every data row. Rows written to the office
// outlive a test, so a test that changes what others read has to put it back itself.
class TestYpEnF : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void formScriptRunsItsNewSourceAfterAChange();
    void readIsOneRequest_data();
    void readIsOneRequest();
    void refreshReadsEverythingAgain();
    void caseWithoutActionsHasEmptyPages();
    void feesLevel_data();
    void feesLevel();
    void pagesShowTheirActions();
    void statusColourAndCaption_data();
    void statusColourAndCaption();
    void opensShowingItsPagesAndHeader();
    void pageSwitchStoresAndRestoresLayouts();
    void defaultPageRestoresItsLayoutUntouched();
    void unknownDefaultPageOnlyLoadsFilters();
    void filterFiles_data();
    void filterFiles();
    void removingTheDefaultFilterKeepsTheShownOne();
    void refusedUserSeesTheMessageAndTheWindowCloses();
    void threadTexts_data();
    void threadTexts();
    void callsPageReadsTheOpponentsCalls();
    void headerPersonAsksBeforeTheCard_data();
    void headerPersonAsksBeforeTheCard();
    void seriesAndToolsStayReachableOnANarrowBar();
    void ctrlF1OpensTheToolsMenuOnScreen();
    void documentCommandsReachTheOpeners();

private:
    TYpEnF *open(int caseId);
    int demoCase(const QString &arc1);
    int threadId(int caseId, int number);
    void setRight(int right, int level);
    void restoreRight(int right);
    void closeAll();
    // Resolves a name inside the folder that initTestCase sets as Private_Path, so a test can
    // plant, rename or look for the very files the window reads and writes.
    QString privateFile(const QString &name) const { return m_dir.filePath(u"Private/"_s + name); }
    QStringList messageTexts() const;
    void makeFilterFile(const QString &name);

    TTestOffice m_office;
    QTemporaryDir m_dir;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_station;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    TVell_ApplInfo m_info;
    // The windows open() has handed out. A QPointer turns null when its window is destroyed, which
    // is what closeAll waits for.
    QList<QPointer<TYpEnF>> m_windows;
    // For each right changed during a test, the level it had before the first change. A null value
    // means there was no level to return to.
    QMap<int, QVariant> m_savedRights;
    // YP_ID of the case Ε-302/2026, looked up at the end of initTestCase; 0 until then.
    int m_case = 0;
};

// The steps depend on one another: the proxy needs the port of the started office, the workstation
// logs in through the proxy, and the globals are loaded through the workstation's data module. A
// failed check here makes QtTest skip all the tests, so they can rely on m_case being set.
void TestYpEnF::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir().mkpath(m_dir.filePath(u"Private"_s)));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_station = std::make_unique<TTestWorkstation>(m_proxy->port(), u"PC-01"_s);
    QVERIFY(m_station->logInDrainingByHand(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())));
    m_info.Init_Info();
    // The level the program runs at, which the grid columns follow.
    m_info.Appl_Level = 600;
    // The program's code reaches its settings and user through these global pointers. They point
    // into members of this class, so cleanupTestCase has to null them once the workstation is
    // gone.
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_station->user;
    // Settings, layouts and filters go to the temporary folder, where init can delete them between
    // tests and no real user's files are touched.
    m_info.FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    m_info.FilesInfo->IniFName = m_dir.filePath(u"Private/Tavrion.ini"_s);
    m_info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    m_globals = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_globals.get();
    m_info.Appl_DataModule = &m_station->dm;
    Vell_ReLoad_CurrUser(*m_globals, m_station->dm, m_station->user, false, false);
    Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
    m_main = std::make_unique<TOxalMainFormF>();
    m_info.MainForm = m_main.get();
    m_main->resize(1200, 900);
    m_main->show();
    m_case = demoCase(u"Ε-302/2026"_s);
    QVERIFY(m_case > 0);
}

// Brings back the defaults that single tests change: stamps on, which readIsOneRequest and
// feesLevel switch off, and empty department rules, which the refused user's test fills in. It
// runs before each data row, so a test sets its own values after it and before opening a window.
void TestYpEnF::init()
{
    Init_GlWindArray();
    m_info.LocalInfo.Local_EnshmaEn_On = true;
    m_info.Vell_DeptAccessSettings = TVell_DeptAccessSettings();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    // A layout, default page or filter saved by one test would change how the next window opens.
    // Emptying the folder makes each test start on the first page with the designed layout.
    for (const QString &name : QDir(m_dir.filePath(u"Private"_s)).entryList(QDir::Files))
        QFile::remove(privateFile(name));
    setRight(FeesRight, 10);
    // Comes last so that the tests count just the requests their own window sends.
    m_proxy->clear();
}

void TestYpEnF::cleanup()
{
    // Windows are closed while the message recorder is still in place and the rights still have
    // the levels the test used.
    closeAll();
    // restoreRight reads m_savedRights but does not change it, so the loop may run over the map;
    // it is emptied afterwards in one step.
    for (auto it = m_savedRights.cbegin(); it != m_savedRights.cend(); ++it)
        restoreRight(it.key());
    m_savedRights.clear();
    m_messages.reset();
    Init_GlWindArray();
}

// Takes things down in the reverse order of initTestCase. User_Info points to the user inside the
// workstation and would dangle after the reset if it were not nulled.
void TestYpEnF::cleanupTestCase()
{
    m_main.reset();
    m_globals.reset();
    m_station.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

void TestYpEnF::closeAll()
{
    for (const QPointer<TYpEnF> &window : std::as_const(m_windows))
        if (window)
            window->CloseWindow();
    // Closing does not destroy a window at once, so the event loop is run until each pointer is
    // null. Tests that open the same case twice depend on this: while the first window still
    // stands, Vell_ShowCaseActions brings that one forward instead of building a new one that
    // reads the stored files.
    QTRY_VERIFY(std::all_of(m_windows.cbegin(), m_windows.cend(), [](const auto &window) { return window.isNull(); }));
    m_windows.clear();
}

// Every window is listed before the test checks anything, so cleanup closes it even when a failed
// check ends the test early. The result can be null, and callers verify it before use.
TYpEnF *TestYpEnF::open(int caseId)
{
    TYpEnF *window = Vell_ShowCaseActions(caseId);
    if (window) {
        m_windows.append(window);
        window->show();
    }
    return window;
}

int TestYpEnF::demoCase(const QString &arc1)
{
    // Returns 0 when no case has this code, because an empty result converts to 0.
    return ypEnTestCell(m_office, u"select YP_ID from T_YPOTHES where YP_ARC1 = ?"_s, {arc1}).toInt();
}

// Turns the number a thread has within its case into its THR_ID, or 0 if there is no such thread.
// The general thread has no number to look up here; threadTexts uses id 0 for it directly.
int TestYpEnF::threadId(int caseId, int number)
{
    return ypEnTestCell(m_office, u"select THR_ID from T_THREADS where THR_CASE = ? and THR_CASENUM = ?"_s,
                        {caseId, number})
        .toInt();
}

// The query level of a right of the logged-in user, as the login loads it.
void TestYpEnF::setRight(int right, int level)
{
    // The call answers with the level that was in force, and just the first answer for a right is
    // kept. In the row "level 3" init saves the loaded level and sets 10, then the test sets 3;
    // the 10 answered by the second call is ignored, so cleanup returns to the loaded level.
    const QVariant before = Tavrion_SetCachedQueryLevel(*m_globals, right, level);
    if (!m_savedRights.contains(right))
        m_savedRights.insert(right, before);
}

void TestYpEnF::restoreRight(int right)
{
    TOxalDataSet &rights = *m_globals->PermT;
    // A test may have deleted the right's row, as the "no right" row of feesLevel does. Then there
    // is nothing to restore, and the next init sets the level again.
    if (!rights.locate(u"SEL_ID"_s, right))
        return;
    // A right that was not saved gives a null level here as well and would lose its row, so this
    // is to be called for keys of m_savedRights.
    const QVariant level = m_savedRights.value(right);
    if (level.isNull()) {
        rights.deleteRecord();
        return;
    }
    rights.edit();
    rights.fieldByName(u"USE_I_QUERY"_s).setValue(level);
    rights.post();
}

// The texts recorded since init, as a list. Comparing it with an empty QStringList proves that the
// window opened without any message, and a failure prints the texts that did appear.
QStringList TestYpEnF::messageTexts() const
{
    QStringList texts;
    for (const TOxalMessageRequest &message : m_messages->messages())
        texts.append(message.text);
    return texts;
}

// A filter of the economic actions' memo, saved through the window's tools.
void TestYpEnF::makeFilterFile(const QString &name)
{
    // The window opens on page 0, since no default page has been stored yet, and so the save
    // command writes the filter file of page 0. To get a file for another page, that one is
    // renamed once the window is closed. A failed check returns from this helper alone; the
    // calling test goes on.
    TYpEnF *window = open(m_case);
    QVERIFY(window);
    TOxalGridColumn *memo = window->EnView->columnByFieldName(u"EN_MEMO"_s);
    QVERIFY(memo);
    // The condition is tied to the column's index in the view, not to the field name. The
    // asterisks let the word stand anywhere in the memo, so the filter keeps some of the actions
    // and hides others.
    window->EnView->dataController().filter().addCondition(window->EnView->indexOfColumn(memo),
                                                           TOxalGridFilterOperator::Like, {u"*εγγυητή*"_s});
    window->EnView->applyFilter();
    window->SaveFilteringL->trigger();
    // Without closing, the caller's next open would return this window, with its filter already
    // set by hand, and the file would not be put to the test.
    closeAll();
    if (name != TYpEnF::PageFilterFile(0))
        QVERIFY(QFile::rename(privateFile(TYpEnF::PageFilterFile(0)), privateFile(name)));
}

void TestYpEnF::readIsOneRequest_data()
{
    QTest::addColumn<bool>("stamps");
    QTest::addColumn<int>("statements");
    // The stamps cost one statement more: the one behind CaseEnshmaQ, which is missing from the
    // read tables when they are off.
    QTest::newRow("stamps on") << true << 8;
    QTest::newRow("stamps off") << false << 7;
}

void TestYpEnF::readIsOneRequest()
{
    QFETCH(bool, stamps);
    QFETCH(int, statements);
    // Has to be set before the window opens, because the statements sent, the fields of AllEnT and
    // the grid's columns all follow from it.
    m_info.LocalInfo.Local_EnshmaEn_On = stamps;
    TYpEnF *window = open(m_case);
    QVERIFY(window);
    QCOMPARE(messageTexts(), QStringList());
    // One request of any kind, and below one MultiSql request: together they prove that the whole
    // opening is that single call.
    QCOMPARE(m_proxy->requests().size(), 1);
    const QList<TOxalRequest> reads = m_proxy->requests(OxalFunction::MultiSql);
    QCOMPARE(reads.size(), 1);
    // Node, pass text, node and user lead the statements.
    QCOMPARE(reads.at(0).args.size() - 4, statements);
    // One table is filled per statement. With stamps on the call has 12 arguments; less the 4
    // leading ones that leaves 8 statements and 8 tables.
    QCOMPARE(window->EnReadTables.size(), statements);
    QCOMPARE(window->EnReadTables.contains(window->CaseEnshmaQ), stamps);
    QCOMPARE(window->AllEnT->findField(u"HAS_ENSHMOVES"_s) != nullptr, stamps);
    QCOMPARE(window->AllEnT->findField(u"ENCALC_ENSHMAVAL"_s) != nullptr, stamps);
    QCOMPARE(window->EnView->columnByFieldName(u"HAS_ENSHMOVES"_s) != nullptr, stamps);
    // Adds up the case's rows in the three tables that hold actions. rdb$database is Firebird's
    // system table with a single row, used here so that the sum comes back as one value.
    const int actions = ypEnTestCell(m_office, u"select (select count(*) from T_ENERG where EN_YPOTH = ?) + (select count(*) "
                                               "from T_ECONOM where EN_YPOTH = ?) + (select count(*) from T_RELFILES where "
                                               "EN_YPOTH = ?) from rdb$database"_s,
                                     {m_case, m_case, m_case})
                            .toInt();
    // A lower bound for the demo data: with an emptied case the comparisons below would hold at 0
    // and prove nothing.
    QVERIFY(actions >= 35);
    QCOMPARE(window->AllEnT->recordCount(), actions);
    QCOMPARE(window->DispAllEnT->recordCount(), actions);
    QCOMPARE(window->EnView->rowCount(), actions);
    if (stamps)
        QVERIFY(window->CaseEnshmaQ->recordCount() >= 2);
    // Every read row counts as stored.
    QCOMPARE(ypEnTestCount(*window->AllEnT, u"ENCALC_MEMSTATUS"_s, 2), actions);
    // The merged table is filled by code after the read. Pending changes here would mean that
    // merely opening a window leaves something to be saved.
    QVERIFY(!window->AllEnT->hasChanges());
    QVERIFY(!window->ExtAllEnInfoQ->hasChanges());
    // Opened again, the window comes forward without a request.
    QCOMPARE(Vell_ShowCaseActions(m_case), window);
    QCOMPARE(m_proxy->requests().size(), 1);
}

// An action written elsewhere shows after a refresh, on the page left open,
// with the grid's columns as they were.
void TestYpEnF::refreshReadsEverythingAgain()
{
    TYpEnF *window = open(m_case);
    QVERIFY(window);
    // The Alt keys count pages from 1 and CurrentPage counts from 0, so Alt+2 opens page 1, the
    // one behind ExelT.
    QTest::keyClick(window->EnView->table(), Qt::Key_2, Qt::AltModifier);
    const int columns = window->EnView->columnCount();
    const int progress = window->ExelT->recordCount();
    m_office.execute(u"insert into T_ENERG (EN_ID, CR_USER, UPD_USER, EN_CATEG, EN_YPOTH, EN_USER, EN_DATE, EN_STATUS, "
                     "EN_MEMO) values (gen_id(GEN_ENERG_ID, 1), 1, 1, 1003, ?, 1, current_date, '+', 'Νέα επίδοση')"_s,
                     {m_case});
    // Cleared just before the command, so the count below covers the refresh and nothing that came
    // before it.
    m_proxy->clear();
    window->DoRefreshL->trigger();
    // The row is removed right after the refresh and before any check, so a failing check cannot
    // leave it behind for later tests. The window keeps the rows it has read, which is why it
    // still shows one more than before.
    m_office.execute(u"delete from T_ENERG where EN_YPOTH = ? and EN_MEMO = 'Νέα επίδοση'"_s, {m_case});
    QCOMPARE(m_proxy->requests().size(), 1);
    QCOMPARE(m_proxy->requests(OxalFunction::MultiSql).size(), 1);
    QCOMPARE(window->ExelT->recordCount(), progress + 1);
    QCOMPARE(window->CurrentPage(), 1);
    QCOMPARE(window->EnView->dataSet(), window->ExelT);
    QCOMPARE(window->EnView->columnCount(), columns);
    QCOMPARE(window->EnView->rowCount(), progress + 1);
    // The same four entries as after a first opening: the refresh builds the list anew and does
    // not append to the old one.
    QCOMPARE(window->NhmaList->Count(), 4);
    QVERIFY(!window->AllEnT->hasChanges());
}

void TestYpEnF::caseWithoutActionsHasEmptyPages()
{
    // The case has a customer but YP_ANTI 0, so both the action tables and the opponents have
    // nothing to offer. It stays in the office afterwards; the other tests work on m_case.
    m_office.execute(u"insert into T_YPOTHES (YP_ID, YP_CUST, YP_ANTI, YP_THEMA, YP_STATUS, YP_ARC1, YP_ARC2, YP_USER, "
                     "YP_PLACE) values (gen_id(GEN_YP_ID, 1), (select SY_ID from T_SYNALL where SY_AFM = '045123787'), 0, "
                     "'Νέα υπόθεση χωρίς ενέργειες', 1910, 'Κ-900/2026', 'ΦΑΚ-900', 1, 0)"_s);
    const int empty = demoCase(u"Κ-900/2026"_s);
    QVERIFY(empty > 0);
    TYpEnF *window = open(empty);
    QVERIFY(window);
    QCOMPARE(messageTexts(), QStringList());
    for (int page = 0; page < TYpEnF::PageCount; ++page)
        QCOMPARE(window->PageTable(page)->recordCount(), 0);
    QCOMPARE(window->EnView->rowCount(), 0);
    // With no rows to copy, the merged table must still have its full structure, with the fields
    // of EcoQ in the same order, or the grid would have no fields to bind its columns to.
    QCOMPARE(window->AllEnT->fieldCount(), window->EcoQ->fieldCount());
    for (int i = 0; i < window->EcoQ->fieldCount(); ++i)
        QCOMPARE(window->AllEnT->field(i)->name(), window->EcoQ->field(i)->name());
    // Just the fixed first entry of each list is left. The demo case has 4 here, the general
    // thread and three more, and 3 below, the fixed entry and two opponents.
    QCOMPARE(window->NhmaList->Count(), 1);
    QCOMPARE(window->AntiList->Count(), 1);
    QCOMPARE(window->CustLab->text(), window->yp_custname);
    // The label is compared with the window's own field, so this check rules out that both are
    // empty.
    QVERIFY(!window->yp_custname.isEmpty());
}

// Level 10 shows fee rows with their amounts and level 3 shows the rows with amounts of zero, with
// or without stamps. Level 5 drops the rows altogether, and so does a missing right, written as
// -1.
void TestYpEnF::feesLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("stamps");
    QTest::addColumn<bool>("feesShown");
    QTest::addColumn<bool>("amountsShown");
    QTest::newRow("level 10") << 10 << true << true << true;
    QTest::newRow("level 3") << 3 << false << true << false;
    QTest::newRow("level 3 with stamps") << 3 << true << true << false;
    QTest::newRow("level 5") << 5 << true << false << false;
    QTest::newRow("no right") << -1 << true << false << false;
}

void TestYpEnF::feesLevel()
{
    QFETCH(int, level);
    QFETCH(bool, stamps);
    QFETCH(bool, feesShown);
    QFETCH(bool, amountsShown);
    m_info.LocalInfo.Local_EnshmaEn_On = stamps;
    // The -1 is not stored as a level: the right's row is deleted, and the window itself must then
    // arrive at -1 in Amoibes_See_Way.
    if (level < 0) {
        TOxalDataSet &rights = *m_globals->PermT;
        QVERIFY(rights.locate(u"SEL_ID"_s, FeesRight));
        rights.deleteRecord();
    } else {
        setRight(FeesRight, level);
    }
    TYpEnF *window = open(m_case);
    QVERIFY(window);
    QCOMPARE(messageTexts(), QStringList());
    QCOMPARE(window->Amoibes_See_Way, level);
    // The strip shows at every tested level except 10. isVisibleTo asks whether it would show
    // along with the window, so the answer does not depend on the window being on the screen
    // already.
    QCOMPARE(window->LeftStrip->isVisibleTo(window), level != 10);
    const int fees = ypEnTestCell(m_office, u"select count(*) from T_ECONOM join T_ENTYPES on ET_ID = EN_CATEG where "
                                            "EN_YPOTH = ? and ET_KODID starting with '04001'"_s,
                                  {m_case})
                         .toInt();
    const int economic = ypEnTestCell(m_office, u"select count(*) from T_ECONOM where EN_YPOTH = ?"_s, {m_case}).toInt();
    QVERIFY(fees >= 3);
    TOxalDataSet &eco = *window->EcoT;
    QCOMPARE(ypEnTestFeeRows(eco), feesShown ? fees : 0);
    // Hiding fees must not cost other rows: when they are hidden, exactly the fee rows are missing
    // from the economic actions.
    QCOMPARE(eco.recordCount(), feesShown ? economic : economic - fees);
    // The fee of the order for payment: 400 owed.
    const int feeRow = ypEnTestCell(m_office, u"select EN_ID from T_ECONOM where EN_YPOTH = ? and EN_CATEG = 1004"_s,
                                    {m_case})
                           .toInt();
    // locate also moves the table to the row it finds, and the amounts below are read from that
    // current row. When fees are hidden the row must not be found at all.
    const bool found = eco.locate(u"EN_ID"_s, feeRow);
    QCOMPARE(found, feesShown);
    if (found) {
        // The balance is credit less debit, so 0 - 400 gives -400. At level 3 the debit reads 0,
        // and the balance must be 0 too, as it would otherwise give the amount away.
        QCOMPARE(eco.fieldByName(u"EN_DEBIT"_s).asFloat(), amountsShown ? 400.0 : 0.0);
        QCOMPARE(eco.fieldByName(u"EN_CREDIT"_s).asFloat(), 0.0);
        QCOMPARE(eco.fieldByName(u"EN_BALANCE"_s).asFloat(), amountsShown ? -400.0 : 0.0);
    }
    // Expenses keep their amounts at every level.
    QVERIFY(eco.locate(u"EN_CATEG"_s, 52));
    QCOMPARE(eco.fieldByName(u"EN_CREDIT"_s).asFloat(), 80.0);
}

// A free action (type code under "90") is on the all-actions page only; the
// economic page hides the progress columns.
void TestYpEnF::pagesShowTheirActions()
{
    TYpEnF *window = open(m_case);
    QVERIFY(window);
    const QList<std::pair<TOxalDataSet *, QString>> pages{{window->ExelT, u"01"_s}, {window->RestT, u"10"_s}};
    for (const auto &[table, root] : pages) {
        // An empty table would pass the loop below without a single comparison.
        QVERIFY(table->recordCount() > 0);
        for (int i = 0; i < table->recordCount(); ++i)
            QVERIFY(table->valueAt(i, table->fieldIndex(u"ET_KODID"_s)).toString().startsWith(root));
    }
    // These two pages are told apart by the table their actions come from and not by type code;
    // the count of matching rows must equal the whole page.
    QCOMPARE(ypEnTestCount(*window->EcoT, u"PHYS_TABLEID"_s, 2048), window->EcoT->recordCount());
    QCOMPARE(ypEnTestCount(*window->RelT, u"PHYS_TABLEID"_s, 4096), window->RelT->recordCount());
    // Adds up pages 1 to 4. The first page shows two actions more than these together; the one of
    // category 982 is among them, found once there and on none of the others.
    int total = 0;
    for (int page = 1; page < TYpEnF::PageCount; ++page)
        total += window->PageTable(page)->recordCount();
    QCOMPARE(window->DispAllEnT->recordCount(), total + 2);
    QCOMPARE(ypEnTestCount(*window->DispAllEnT, u"EN_CATEG"_s, 982), 1);
    for (int page = 1; page < TYpEnF::PageCount; ++page)
        QCOMPARE(ypEnTestCount(*window->PageTable(page), u"EN_CATEG"_s, 982), 0);
    QCOMPARE(window->CurrentViewName(), u"ALL_TOGETHER"_s);
    QVERIFY(window->EnView->columnByFieldName(u"EN_INT2"_s)->visible);
    QVERIFY(window->EnView->columnByFieldName(u"EN_FNAME"_s)->visible);
    QTest::keyClick(window->EnView->table(), Qt::Key_3, Qt::AltModifier);
    QCOMPARE(window->CurrentPage(), 2);
    QCOMPARE(window->EnView->dataSet(), window->EcoT);
    QCOMPARE(window->EnView->rowCount(), window->EcoT->recordCount());
    // Hidden is not enough: the columns must also be absent from the column chooser, so that the
    // user cannot bring them back on a page where they do not belong.
    for (const QString &field : {u"EN_INT2"_s, u"EN_FNAME"_s}) {
        const TOxalGridColumn *column = window->EnView->columnByFieldName(field);
        QVERIFY(!column->visible);
        QVERIFY(!column->offeredInChooser());
    }
    QVERIFY(window->EnView->columnByFieldName(u"EN_DEBIT"_s)->visible);
    // Back on the all-actions page the columns are there again.
    QTest::keyClick(window->EnView->table(), Qt::Key_1, Qt::AltModifier);
    QVERIFY(window->EnView->columnByFieldName(u"EN_FNAME"_s)->visible);
    QVERIFY(window->EnView->columnByFieldName(u"EN_FNAME"_s)->offeredInChooser());
}

// Opened for the first time, the window shows its five page tabs whole and
// its header's names uncut.
void TestYpEnF::opensShowingItsPagesAndHeader()
{
    TYpEnF *window = open(m_case);
    QVERIFY(window);
    // Tab and label sizes are settled by the layout once the window is shown; measured earlier
    // they would say nothing about what the user sees.
    QVERIFY(QTest::qWaitForWindowExposed(window, 60000));
    QTabBar *tabs = window->TB;
    QCOMPARE(tabs->count(), 5);
    // When the tabs do not fit, a tab bar cuts or scrolls them, and the rectangle of such a tab
    // then reaches outside the bar.
    for (int tab = 0; tab < tabs->count(); ++tab)
        QVERIFY2(tabs->rect().contains(tabs->tabRect(tab)), qPrintable(tabs->tabText(tab)));
    for (QLabel *label : {window->CustLab, window->UserLab, window->CourtLab, window->AntiLab, window->DeptLab})
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
}

void TestYpEnF::statusColourAndCaption_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QColor>("text");
    // The navy ground takes white text; the red and the pink one take black.
    QTest::newRow("1960 navy") << 1960 << QColor(0x00, 0x00, 0x80) << QColor(Qt::white);
    QTest::newRow("1980 red") << 1980 << QColor(0xFF, 0x00, 0x00) << QColor(Qt::black);
    QTest::newRow("1999 red") << 1999 << QColor(0xFF, 0x00, 0x00) << QColor(Qt::black);
    QTest::newRow("2000 designed") << 2000 << QColor(0xFF, 0x80, 0xC0) << QColor(Qt::black);
}

void TestYpEnF::statusColourAndCaption()
{
    QFETCH(int, status);
    QFETCH(QColor, colour);
    QFETCH(QColor, text);
    // The window reads the status when it opens, so the value is written before. It goes back to
    // 1960 straight after opening and before the checks, so that a failed comparison does not
    // leave the case in another status.
    m_office.execute(u"update T_YPOTHES set YP_STATUS = ? where YP_ID = ?"_s, {status, m_case});
    TYpEnF *window = open(m_case);
    m_office.execute(u"update T_YPOTHES set YP_STATUS = 1960 where YP_ID = ?"_s, {m_case});
    QVERIFY(window);
    QCOMPARE(window->StatusLab->palette().color(QPalette::Window), colour);
    QCOMPARE(window->StatusLab->palette().color(QPalette::WindowText), text);
    QVERIFY(window->StatusLab->isVisibleTo(window));
    QCOMPARE(window->BasCaption(), u"Ενέργειες Υπόθεσης: [%1]  [Κ.Φ: Ε-302/2026 • ΦΑΚ-007]"_s.arg(m_case));
    // The comparison is exact and includes the blank that ends the label's text.
    QCOMPARE(window->AntiLab->text(), u"Οικοδομική Αττικής Ε.Π.Ε. "_s);
    QVERIFY(!window->UserLab->text().isEmpty());
    QVERIFY(!window->DeptLab->text().isEmpty());
}

// The memo column's width tells the layouts apart.
void TestYpEnF::pageSwitchStoresAndRestoresLayouts()
{
    TYpEnF *window = open(m_case);
    QVERIFY(window);
    QWidget *keys = window->EnView->table();
    QTest::keyClick(keys, Qt::Key_3, Qt::AltModifier);
    // Leaving a page stores its layout and entering one restores it. Alt+1 stores 211 under
    // ECONOMICS; 133 is then set on the first page, and the next Alt+3 stores that under
    // ALL_TOGETHER and brings 211 back. If the pages shared one layout, 133 would show on both.
    window->EnView->columnByFieldName(u"EN_MEMO"_s)->width = 211;
    QTest::keyClick(keys, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(window->CurrentViewName(), u"ALL_TOGETHER"_s);
    window->EnView->columnByFieldName(u"EN_MEMO"_s)->width = 133;
    QTest::keyClick(keys, Qt::Key_3, Qt::AltModifier);
    QCOMPARE(window->CurrentViewName(), u"ECONOMICS"_s);
    QCOMPARE(window->EnView->columnByFieldName(u"EN_MEMO"_s)->width, 211);
    QTest::keyClick(keys, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(window->EnView->columnByFieldName(u"EN_MEMO"_s)->width, 133);
    QFile file(window->TheGridIniName);
    QCOMPARE(window->TheGridIniName, privateFile(u"OneCase_Grids.dat"_s));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.contains(u"ALL_TOGETHER"_s));
    QVERIFY(text.contains(u"ECONOMICS"_s));
    // The documents page was not opened here, so it must not have an entry: layouts are written
    // for pages that were used.
    QVERIFY(!text.contains(u"DOCS"_s));
}

// A stored default page 3 opens on the documents page with the layout as
// stored, not the designed one written over it.
void TestYpEnF::defaultPageRestoresItsLayoutUntouched()
{
    TYpEnF *window = open(m_case);
    QVERIFY(window);
    QTest::keyClick(window->EnView->table(), Qt::Key_4, Qt::AltModifier);
    QCOMPARE(window->CurrentViewName(), u"DOCS"_s);
    window->EnView->columnByFieldName(u"EN_MEMO"_s)->width = 199;
    // Stores the open page as the default together with its layout. The width of 199 set above
    // marks the stored layout, so a designed one written over it would show in the last
    // comparison.
    window->SaveOptL->trigger();
    closeAll();
    TYpEnF *again = open(m_case);
    QVERIFY(again);
    QCOMPARE(again->DefTabIndex, 3);
    QCOMPARE(again->CurrentPage(), 3);
    QCOMPARE(again->TB->currentIndex(), 3);
    QCOMPARE(again->EnView->dataSet(), again->RelT);
    QCOMPARE(again->EnView->columnByFieldName(u"EN_MEMO"_s)->width, 199);
    QCOMPARE(messageTexts(), QStringList());
}

void TestYpEnF::unknownDefaultPageOnlyLoadsFilters()
{
    // Page 7 lies beyond the five tabs, yet a filter file name exists for it. This lets the test
    // tell which steps of a page change still happen for an index without a page.
    makeFilterFile(TYpEnF::PageFilterFile(7));
    TYpEnF *window = open(m_case);
    QVERIFY(window);
    // Written through the window's own settings call, so the value lands where the next window
    // looks for its default page.
    window->IniWriteInteger(u"DefPageIdx"_s, 7);
    closeAll();
    TYpEnF *again = open(m_case);
    QVERIFY(again);
    QCOMPARE(again->CurrentPage(), 7);
    // No layout name and the table of all actions still bound: for such an index the page's table
    // and layout are left alone. The bounds below show that the filter was loaded and works,
    // hiding some rows but not all.
    QCOMPARE(again->CurrentViewName(), QString());
    QCOMPARE(again->EnView->dataSet(), again->DispAllEnT);
    QVERIFY(!again->EnView->dataController().filter().isEmpty());
    QVERIFY(again->EnView->rowCount() < again->DispAllEnT->recordCount());
    QVERIFY(again->EnView->rowCount() > 0);
}

void TestYpEnF::filterFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<QString>("message");
    // A page without a filter file is the normal case and must stay silent; a file that cannot be
    // read must give one message.
    QTest::newRow("missing") << QByteArray() << false << QString();
    QTest::newRow("damaged") << QByteArray("not a filter at all") << true << u"<br>κατά την ανάκτηση των κριτηρίων!"_s;
}

void TestYpEnF::filterFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, withFile);
    QFETCH(QString, message);
    if (withFile) {
        // The file belongs to page 2, so it is read when Alt+3 opens that page. The QFile closes
        // at the end of this block, which writes its content out before the window looks at it.
        QFile file(privateFile(TYpEnF::PageFilterFile(2)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    TYpEnF *window = open(m_case);
    QVERIFY(window);
    QTest::keyClick(window->EnView->table(), Qt::Key_3, Qt::AltModifier);
    // In both cases the page opens unfiltered and with all its rows, so a damaged file does not
    // leave half a filter behind.
    QVERIFY(window->EnView->dataController().filter().isEmpty());
    QCOMPARE(window->EnView->rowCount(), window->EcoT->recordCount());
    const QStringList texts = messageTexts();
    if (message.isEmpty()) {
        QCOMPARE(texts, QStringList());
        return;
    }
    QCOMPARE(texts.size(), 1);
    QVERIFY2(texts.at(0).startsWith(u"Σφάλμα:<br>"_s), qPrintable(texts.at(0)));
    QVERIFY2(texts.at(0).contains(message), qPrintable(texts.at(0)));
}

void TestYpEnF::removingTheDefaultFilterKeepsTheShownOne()
{
    makeFilterFile(TYpEnF::PageFilterFile(0));
    TYpEnF *window = open(m_case);
    QVERIFY(window);
    QVERIFY(!window->EnView->dataController().filter().isEmpty());
    const int filtered = window->EnView->rowCount();
    // The filter must hide some rows and keep others, or the row counts compared below could not
    // tell a filter that stayed from one that went.
    QVERIFY(filtered > 0 && filtered < window->DispAllEnT->recordCount());
    // The command deletes the file but leaves the filter on the grid. The filter goes when the
    // page is entered again and finds no file, hence the change to page 1 and back.
    window->RemoveFilteringL->trigger();
    QVERIFY(!QFile::exists(privateFile(TYpEnF::PageFilterFile(0))));
    QCOMPARE(window->EnView->rowCount(), filtered);
    QTest::keyClick(window->EnView->table(), Qt::Key_2, Qt::AltModifier);
    QTest::keyClick(window->EnView->table(), Qt::Key_1, Qt::AltModifier);
    QVERIFY(window->EnView->dataController().filter().isEmpty());
    QCOMPARE(window->EnView->rowCount(), window->DispAllEnT->recordCount());
}

// The user is in the criminal department, the case in the collection one;
// cases by department only.
void TestYpEnF::refusedUserSeesTheMessageAndTheWindowCloses()
{
    const int userDept =
        ypEnTestCell(m_office, u"select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = '020000000000'"_s).toInt();
    QVERIFY(userDept > 0);
    m_office.execute(u"update T_YPOTHES set YP_PLACE = (select VC_ID from T_VARCATEG where VC_CATEG = 7 and VC_KOD = "
                     "'030000000000') where YP_ID = ?"_s,
                     {m_case});
    // The rules count just for this test; the next init replaces them with an empty set.
    TVell_DeptAccessSettings &rules = m_info.Vell_DeptAccessSettings;
    rules.CTL_ACCESS_DEPT = 1;
    rules.CasesByDept = 1;
    const int oldDept = User_Info->User_DeptID;
    User_Info->User_DeptID = userDept;
    // Calls Vell_ShowCaseActions directly because open() would show and list a window that is
    // about to close by itself. The QPointer lets the test watch it go, and the user's department
    // is put back right after the call, before any check can end the test.
    QPointer<TYpEnF> window = Vell_ShowCaseActions(m_case);
    User_Info->User_DeptID = oldDept;
    QCOMPARE(messageTexts(), QStringList{u"Βάσει του τμήματος σας, του τμήματος της υπόθεσης και του status της,\r"
                                         "δεν έχετε πρόσβαση στη συγκεκριμένη υπόθεση!"_s});
    QCOMPARE(m_messages->last().kind, int(mkWarning));
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QTRY_VERIFY(window.isNull());
    // The closed window must also be gone from the list of windows, or asking for the same case
    // again could find an entry with no window behind it.
    QCOMPARE(Find_WindowForm(TYpEnF::WindowKind, m_case), nullptr);
}

void TestYpEnF::threadTexts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    // The number is padded to three digits in brackets, followed by two blanks and the title.
    // Number 0 is the general thread, which the lists carry under id 0.
    QTest::newRow("general thread") << 0 << u"[000]  Γενικό Νήμα"_s;
    QTest::newRow("thread 3") << 3 << u"[003]  Διαπραγμάτευση ρύθμισης"_s;
    QTest::newRow("thread 1") << 1 << u"[001]  Οφειλέτης - εταιρεία"_s;
}

void TestYpEnF::threadTexts()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    TYpEnF *window = open(m_case);
    QVERIFY(window);
    const int id = number == 0 ? 0 : threadId(m_case, number);
    QVERIFY(number == 0 || id > 0);
    QCOMPARE(window->NhmaList->Count(), 4);
    QCOMPARE(window->NhmaList->Strings(0), u"[000]  Γενικό Νήμα"_s);
    // The entry is found by its id and not by its position. The flag makes the test fail when no
    // entry matches, since the loop would then compare nothing.
    bool listed = false;
    for (qsizetype i = 0; i < window->NhmaList->Count(); ++i)
        if (window->NhmaList->Objects(i) == id) {
            QCOMPARE(window->NhmaList->Strings(i), text);
            listed = true;
        }
    QVERIFY(listed);
    // What the thread column of an action on that thread shows.
    TOxalGridDBTableView *view = window->EnView;
    // The cell's value is the thread's id, while its display text is looked up for the user; both
    // are read from the same cell to show that they agree.
    const int column = view->indexOfColumn(view->columnByFieldName(u"EN_THREAD"_s));
    int shown = 0;
    for (int row = 0; row < view->rowCount(); ++row)
        if (view->value(row, column).toInt() == id) {
            QCOMPARE(view->displayText(row, column), text);
            ++shown;
        }
    QVERIFY(shown > 0);
    QCOMPARE(window->AntiList->Count(), 3);
    QCOMPARE(window->AntiList->Strings(0), u"Ανεξάρτητο α/Αντίδικο Νήμα"_s);
}

void TestYpEnF::callsPageReadsTheOpponentsCalls()
{
    TYpEnF *window = open(m_case);
    QVERIFY(window);
    // The calls are not part of the opening request. They are read when their sheet is first
    // shown, which is the one request counted below.
    QVERIFY(!window->CallsQ->isActive());
    QVERIFY(window->PageControl->tabBar()->isVisibleTo(window));
    m_proxy->clear();
    window->PageControl->setCurrentWidget(window->CallsSheet);
    QCOMPARE(m_proxy->requests().size(), 1);
    QVERIFY(window->CallsQ->isActive());
    QCOMPARE(window->CallsQ->recordCount(), 4);
    QCOMPARE(window->CallsView->rowCount(), 4);
    // Two of the four calls carry the mark of success, so the column is shown to hold both
    // outcomes.
    QCOMPARE(ypEnTestCount(*window->CallsQ, u"SUCC"_s, u"+"_s), 2);
    QCOMPARE(window->CallsView->columnByFieldName(u"SUCC"_s)->caption, u"Επιτυχής"_s);
    QVERIFY(!window->CallsView->columnByFieldName(u"TCD_ID"_s)->visible);
}

void TestYpEnF::headerPersonAsksBeforeTheCard_data()
{
    QTest::addColumn<bool>("customer");
    QTest::addColumn<bool>("withPerson");
    QTest::newRow("customer") << true << true;
    QTest::newRow("opponent") << false << true;
    QTest::newRow("no opponent") << false << false;
}

void TestYpEnF::headerPersonAsksBeforeTheCard()
{
    QFETCH(bool, customer);
    QFETCH(bool, withPerson);
    TYpEnF *window = open(m_case);
    QVERIFY(window);
    QVERIFY(window->yp_custid > 0 && window->yp_antiid > 0);
    // Set after opening, so the header still shows the opponent's name while the window has no
    // person to open a card for.
    if (!withPerson)
        window->yp_antiid = 0;
    // The answer must be waiting before the click, because the question is asked while the click
    // is handled. 2 is the second button, "Όχ&ι", so the card itself is not opened.
    m_messages->queueAnswer(2);
    QTest::mouseClick(customer ? window->CustLab : window->AntiLab, Qt::RightButton);
    // With no person the click must do nothing, not even ask. The queued answer is then left over
    // and goes away with the recorder in cleanup.
    if (!withPerson) {
        QCOMPARE(messageTexts(), QStringList());
        return;
    }
    QCOMPARE(messageTexts(),
             QStringList{u"Πρόκειται να ανοίξετε τη κάρτα του επιλεγμένου προσώπου.\rΤο επιθυμείτε;"_s});
    QCOMPARE(m_messages->last().buttons, (QStringList{u"&Ναί"_s, u"Όχ&ι"_s}));
    QCOMPARE(m_messages->last().escButton, 2);
}

// Every command of the bar is an action, the tools menu a sub-menu with the
// thread commands; on a narrow bar each stays a button in sight, on a further
// row, with no overflow button hiding any.
void TestYpEnF::seriesAndToolsStayReachableOnANarrowBar()
{
    TYpEnF *window = open(m_case);
    QVERIFY(window);
    QToolBar *bar = window->RecToolBar;
    QVERIFY(bar->actions().contains(window->AddSeiraEnL));
    QVERIFY(bar->actions().contains(window->ToolsL));
    QCOMPARE(window->ToolsL->menu(), window->ToolsPopup);
    QVERIFY(window->ToolsPopup->actions().contains(window->AddNewThreadL));
    // The frame is narrowed, not the bar, so the bar gets its width from the window's layout as it
    // would when a user drags the edge.
    window->MdiFrame()->resize(420, 500);
    QTRY_VERIFY_WITH_TIMEOUT(bar->width() < 420, 60000);
    for (QAction *command : QList<QAction *>{window->AddSeiraEnL, window->ToolsL, window->DoExitL}) {
        const QWidget *button = bar->widgetForAction(command);
        // Moving buttons to a further row takes some turns of the event loop, so the position is
        // checked repeatedly for up to a minute.
        QTRY_VERIFY2_WITH_TIMEOUT(button && button->isVisible() && bar->rect().contains(button->geometry()),
                                  qPrintable(command->text()), 60000);
    }
    // This is the object name Qt gives to the button that a toolbar shows when its actions do not
    // fit. Not finding it is as good as finding it hidden.
    const auto *overflow = bar->findChild<QToolButton *>(u"qt_toolbar_ext_button"_s);
    QVERIFY(!overflow || !overflow->isVisible());
}

void TestYpEnF::ctrlF1OpensTheToolsMenuOnScreen()
{
    TYpEnF *window = open(m_case);
    QVERIFY(window);
    // Keyboard focus needs an active window, and the test does not wait for the platform to
    // activate one. The key then goes to the widget that really has the focus, which may be a
    // child of the grid.
    QApplication::setActiveWindow(m_main.get());
    window->EnGrid->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1, Qt::ControlModifier);
    QTRY_VERIFY(window->ToolsPopup->isVisible());
    QCOMPARE(Tavrion_OffScreen(*window->ToolsPopup), QString());
    // An open popup takes the mouse and the keyboard, so it is hidden before the window is closed.
    window->ToolsPopup->hide();
}

// The demo office's form script of the window (row 1), rewritten as the
// script card of another workstation would and read back as its notice does.
void TestYpEnF::formScriptRunsItsNewSourceAfterAChange()
{
    // Writes the source into the office and has the globals read that one script again, so both
    // the database and the loaded copy are up to date when this returns.
    const auto setScript = [this](const QString &source) {
        m_office.execute(u"update T_RT_SCRIPTS set RSCR_MEMO = ? where RSCR_ID = 1"_s, {source});
        Vell_ReLoad_OneScript(*m_globals, m_station->dm, 1);
    };
    // Row 1 belongs to the window that all tests open. The guard puts an empty program back on
    // every way out, a failed check included, so the later tests do not run this one's script.
    const auto restore = qScopeGuard([&setScript] { setScript(u"begin end."_s); });
    setScript(u"var Version: string;\n"
              "procedure RT_AfterInit; begin Version := 'παλιό'; end;\n"
              "procedure RT_Notify(Sender: TObject); begin Version := Version + '+'; end;\n"
              "begin end."_s);
    TYpEnF *window = open(m_case);
    QVERIFY(window && window->FormScript && window->FormScript->exists());
    TOxalScript *script = window->FormScript->script();
    QCOMPARE(script->variable(u"Version"_s).toString(), u"παλιό"_s);
    // The handler tells script items by their data: -1 marks one of the script's, while the second
    // action carries none and must leave Version as it is.
    QAction scriptItem;
    scriptItem.setData(-1);
    QAction programItem;
    window->FRT_EventHandler(&programItem); // not the script's: nothing is called
    QCOMPARE(script->variable(u"Version"_s).toString(), u"παλιό"_s);
    window->FRT_EventHandler(&scriptItem);
    QCOMPARE(script->variable(u"Version"_s).toString(), u"παλιό+"_s);
    // The new source sets Version where the old one appended a plus sign, so the final text cannot
    // come from the old procedure.
    setScript(u"var Version: string;\nprocedure RT_Notify(Sender: TObject); begin Version := 'νέο'; end;\nbegin end."_s);
    window->FRT_EventHandler(&scriptItem);
    // The script is fetched from FormScript again, because the pointer taken earlier belongs to
    // the time before the source changed.
    QCOMPARE(window->FormScript->script()->variable(u"Version"_s).toString(), u"νέο"_s);
    QCOMPARE(messageTexts(), QStringList());
}

QTEST_MAIN(TestYpEnF)
// "Άνοιγμα Εγγράφου" hands the related file of the current row, with its
// case's description, to the documents' opener; "Άνοιγμα Φακέλου" opens
// its folder on the desktop.
void TestYpEnF::documentCommandsReachTheOpeners()
{
    // Just the folder is created. The file itself need not exist, since both commands end in
    // recorders and nothing is opened. Greek letters and blanks in the path check that it arrives
    // unaltered.
    const QString folder = m_dir.filePath(u"Έγγραφα"_s);
    QVERIFY(QDir().mkpath(folder));
    const QString fileName = folder + u"/Ε-302-2026 Οφειλή.xls"_s;
    const auto stored = m_office.query(u"select EN_ID, EN_FNAME from T_RELFILES where EN_YPOTH = %1"_s.arg(m_case)).rows;
    // All related files of the case get the same name, so the result does not depend on which row
    // is current. The old names were read beforehand, and the guard writes them back row by row.
    m_office.execute(u"update T_RELFILES set EN_FNAME = ? where EN_YPOTH = ?"_s, {fileName, m_case});
    const auto restoreRows = qScopeGuard([&] {
        for (const auto &row : stored)
            m_office.execute(u"update T_RELFILES set EN_FNAME = ? where EN_ID = ?"_s, {row.at(1), row.at(0)});
    });
    TVell_DM registryDM(m_info, m_station->user);
    m_info.Registry = std::make_unique<TVell_Registry>(m_info, registryDM);
    // Guards run in reverse order of their declaration, so the registry is dropped before
    // registryDM, which it was built on, goes out of scope.
    const auto forgetRegistry = qScopeGuard([this] { m_info.Registry.reset(); });
    QVariantList routed;
    // Puts a recorder in the place of the real opener and keeps the arguments of the last call:
    // first the file name, then the description of the case.
    m_info.Registry->Routes.Documents.Vell_OpenRelatedFile.FillWithRecorder(
        [&routed](const QString &, const QVariantList &args) { routed = args; });
    QStringList desktop;
    // Desktop links are collected in a list instead of being opened. The setter hands back the
    // opener it replaces, which the guard below installs again.
    const TOxalLinkOpener before = Oxal_SetLinkOpener([&desktop](const QUrl &url) { desktop << url.toLocalFile(); });
    const auto restoreOpener = qScopeGuard([&before] { Oxal_SetLinkOpener(before); });
    TYpEnF *window = open(m_case);
    QVERIFY(window);
    QTest::keyClick(window->EnView->table(), Qt::Key_4, Qt::AltModifier);
    QCOMPARE(window->CurrentPage(), 3);
    QVERIFY(window->OpenDocL->isEnabled());
    window->OpenDocL->trigger();
    QCOMPARE(routed.value(0).toString(), fileName);
    QVERIFY(routed.value(1).toString().startsWith(u"ΥΠΟΘΕΣΗ: ID %1, Κωδ.Φακέλου Α: Ε-302/2026, Πελάτης: "_s.arg(m_case)));
    window->OpenFolderL->trigger();
    // One link and no more, to the folder of the file, with the slash at its end.
    QCOMPARE(desktop, QStringList{folder + u'/'});
    QVERIFY(messageTexts().isEmpty());
}

#include "tst_YpEnF.moc"
