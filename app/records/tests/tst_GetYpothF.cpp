// The complex case search on the offscreen platform against a real server of
// the test office: what one hit and several hits open, the question before a
// large result, the action-type lists, the pickers' answers, the department
// correction, the collection page's normalising, the status panels, and the
// criteria kept in memory and in files (code page, byte-order marks, cut
// lines, unknown values), including a file that tries to widen the search.

#include <Tavrion_RouteRecorder.h>
#include <Tavrion_TestOffice.h>

#include <OxalCrGrid.h>
#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_TableImage.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_DatePeriods.h>
#include <Oxal_DateTime.h>
#include <Oxal_Shape.h>
#include <Oxal_FileDialogs.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_CriteriaFiles.h>
#include <Vell_DataMod.h>
#include <Vell_GetYpothF.h>
#include <Vell_GetYpothSimpleF.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_Registry.h>
#include <Vell_SetupCases.h>
#include <Vell_SetupRecords.h>
#include <Vell_UserRightsLoad.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QRadioButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QMenu>
#include <QtTest>

#include <OxalCrCell.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The server holds the five cases 9801 to 9805 without a gap, with 9802 to 9804 written out as
// plain numbers below. A range from first to last therefore finds five cases. The numbers 9890 to
// 9899 must stay free, as nothingFound() searches there and expects nothing.
constexpr int csFirstCase = 9801, csLastCase = 9805;
constexpr int csCustomer = 9811;
// Cases 9801, 9802 and 9805 belong to the first department, 9803 and 9804 to the second. The tests
// for picker answers and for the department correction depend on this split.
constexpr int csDeptOne = 9831, csDeptTwo = 9832;

// One recorded opening: the route's name and its first argument as a number. For the case card
// that number is a case, for the list windows it is the ID of the record set. QCOMPARE needs the
// equality operator to compare whole lists of these.
struct TOpened {
    QString routine;
    int id = 0;
    bool operator==(const TOpened &other) const { return routine == other.routine && id == other.id; }
};

} // namespace

// Lets the enum travel as a data column through QTest::addColumn and QFETCH. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TVell_GetYpothF::TFindWhat)

class TestGetYpothF : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void periodsOfTheMainWindow();
    void askingRule_data();
    void askingRule();
    void singleHitOpensTheCard_data();
    void singleHitOpensTheCard();
    void severalHitsOpenByAction_data();
    void severalHitsOpenByAction();
    void largeResultQuestion_data();
    void largeResultQuestion();
    void nothingFound();
    void actionTypeLists();
    void emptyTextMatchesEveryFilledValue();
    void pickerAnswersFillTheirRows();
    void departmentOutsideTheBranchIsCorrected();
    void byDatesWayWithoutSwitchesIsSwitchedOff();
    void statusPanels();
    void roundTripThroughMemory();
    void collectionOnlyFile();
    void wantedLines_data();
    void wantedLines();
    void longLineIsCut();
    void targetDateWayComesBack();
    void greekAndMarkedFiles_data();
    void greekAndMarkedFiles();
    void missingFileGivesDefaults();
    void saveAndLoadThroughTheDialogs();
    void widenedStatusListFindsNothingMore();
    void reopeningBringsTheCriteriaBack();
    void gridRowsAndHeadings();
    void createSetAnswers_data();
    void createSetAnswers();
    void mainWindowRefreshReachesTheOpenSearch();
    void demoCustomerStatusAndBeginDate();
    void goSimpleOpensTheQuickSearch();
    void unwritableFileIsReported();

private:
    TVell_GetYpothF *openSearch();
    void closeAll();
    TCritElemCtl &criterion(TOxalCrGrid *grid, const QString &strID);
    void setCaseRange(TVell_GetYpothF *window, int from, int upTo);
    QList<int> members(int setID);
    int setAttr(int setID);
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Declared first, so the server is destroyed last, after the objects that may still hold a
    // connection to it. The info and user objects likewise come before the data module, which is
    // built on references to them.
    TTestOffice m_server;
    TVell_ApplInfo m_info;
    TOxal_UserInfo m_user;
    std::unique_ptr<TVell_DM> m_dm;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // One folder serves the whole run and is removed with the test object. Files left by one test
    // are still there for the next, so each test uses file names of its own.
    QTemporaryDir m_dir;
    // Filled by the callback that initTestCase() gives to the route recorder and emptied by
    // init(), so a test sees only what was opened during its own run.
    QList<TOpened> m_opened;
};

// Builds the office once for all tests: server and rows first, then the info object, the
// connection, the login, the help tables, the main window and the routes. A failing QVERIFY leaves
// the function at once, and Qt Test then runs none of the tests.
void TestGetYpothF::initTestCase()
{
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    // Category 7 is the one that the YP_PLACE criterion carries as its IntID, and the tests hand
    // back a picked department with answer kind 20007. Rows of another category would not serve as
    // departments here.
    const QString dept = u"insert into T_VARCATEG (VC_ID, VC_CATEG, VC_KOD, VC_PERIG) values (?, 7, ?, ?)"_s;
    m_server.execute(dept, {csDeptOne, u"G10000000000"_s, u"Εμπορικό"_s});
    m_server.execute(dept, {csDeptTwo, u"G20000000000"_s, u"Εργατικό"_s});
    m_server.execute(u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_SNAME) "
                     "values (?, 1, '+', 'Καραγιάννης', 'Νίκος', F_SEARCH_FORM('Καραγιάννης Νίκος'))"_s,
                     {csCustomer});
    const QString caseRow = u"insert into T_YPOTHES (YP_ID, YP_THEMA, YP_ARC1, YP_ARC2, YP_STATUS, YP_CUST, YP_PLACE, "
                            "YP_BEGDATE) values (?, ?, ?, ?, ?, ?, ?, current_date)"_s;
    // Status and second archive number are spread on purpose. Status 1910 fits 9801, 9802 and
    // 9805; 1960 fits only 9803 and 1980 only 9804. YP_ARC2 is null for 9802 and 9804, which
    // emptyTextMatchesEveryFilledValue() needs.
    m_server.execute(caseRow, {csFirstCase, u"Αγωγή αποζημίωσης"_s, u"ΣΥΝ-1"_s, u"Β-1"_s, 1910, csCustomer, csDeptOne});
    m_server.execute(caseRow, {9802, u"Διαταγή πληρωμής"_s, u"ΣΥΝ-2"_s, QVariant(), 1910, csCustomer, csDeptOne});
    m_server.execute(caseRow, {9803, u"Έφεση"_s, u"ΣΥΝ-3"_s, u"Β-3"_s, 1960, csCustomer, csDeptTwo});
    m_server.execute(caseRow, {9804, u"Ανακοπή"_s, u"ΣΥΝ-4"_s, QVariant(), 1980, csCustomer, csDeptTwo});
    m_server.execute(caseRow, {csLastCase, u"Αναστολή"_s, u"ΣΥΝ-5"_s, u"Β-5"_s, 1910, csCustomer, csDeptOne});
    // The customer is the main one of two cases and a second one of a third.
    const QString link = u"insert into T_CROSSYP (CRY_ID, CRY_YP, CRY_PERSON, CRY_KIND, CRY_MAIN) values (?, ?, ?, 1, ?)"_s;
    // YP_CUST names this customer in all five cases, yet pickerAnswersFillTheirRows() expects only
    // 9801 and 9802. The "+" in these links makes the difference, so changing a mark changes that
    // test's result.
    m_server.execute(link, {9821, csFirstCase, csCustomer, u"+"_s});
    m_server.execute(link, {9822, 9802, csCustomer, u"+"_s});
    m_server.execute(link, {9823, 9803, csCustomer, u"-"_s});

    m_info.Init_Info();
    m_info.HostName = u"127.0.0.1"_s;
    m_info.Port = m_server.port();
    m_info.PCName = u"PC-85"_s;
    m_info.LockApplIDStr = u"VARESHv4_CLIENT"_s;
    m_info.Appl_DisplayLang = 1;
    // The temporary folder starts empty, so the subfolder has to be made before its path is handed
    // out. The path ends with a slash, and saveAndLoadThroughTheDialogs() expects the dialogs to
    // start in exactly this string.
    QVERIFY(QDir().mkpath(m_dir.filePath(u"Private"_s)));
    m_info.FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    m_info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    // The global pointers lead to members of the test object. They are set before the data module
    // and the forms are built and are cleared in cleanupTestCase(), after those are gone.
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_user;
    m_dm = std::make_unique<TVell_DM>(m_info, m_user);
    m_info.Appl_DataModule = m_dm.get();
    m_globals = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_globals.get();
    QVERIFY(m_dm->Apply_Settings_and_LowLevelConnect());
    // The login has to follow the connection, and its result is checked before the user's rights
    // and the help tables are loaded, since both loads work with this user and this data module.
    m_user.User_id = m_dm->Try_Login(u"DEMO"_s, TTestOffice::demoPassword());
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_user.User_id));
    Vell_ReLoad_CurrUser(*m_globals, *m_dm, m_user, false, false);
    Vell_Load_HelpTables(*m_globals, *m_dm, 255, u"04.107"_s);
    m_main = std::make_unique<TOxalMainFormF>();
    m_info.MainForm = m_main.get();
    m_main->resize(1200, 900);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get(), 60000));
    // The registry is built on the data module and must exist before the setup calls and the
    // recorder, because the route addresses given to the recorder lie inside it.
    m_info.Registry = std::make_unique<TVell_Registry>(m_info, *m_dm);
    Vell_SetupCases(*m_info.Registry);
    Vell_SetupRecords(*m_info.Registry);
    // What the search opens is each a window of its own: here, what it asked for.
    TVell_Routes &routes = m_info.Registry->Routes;
    // Comes after both setup calls, so nothing they store in these routes can displace the
    // recorder. The search window's own route is not in the list, which is why openSearch() still
    // opens a real window.
    Tavrion_RecordRoutes({&routes.Cases.Vell_ShowCaseCard, &routes.Records.Vell_ShowCaseListOfSet,
                          &routes.Collection.Vell_ShowAllYpColl, &routes.Collection.Vell_ShowCasesPart2Users,
                          &routes.Collection.Vell_ShowCollCasesSpecMoves, &routes.Documents.Vell_ShowPrExCases,
                          &routes.Cases.Vell_ShowEnTypePicker},
                         [this](const QString &route, const QVariantList &args) {
                             // QList::value() gives an empty variant when a route was called
                             // without arguments, so the recorded ID is then 0 instead of an index
                             // out of range.
                             m_opened.append({route, args.value(0).toInt()});
                         });
}

// Runs before each test and data row and puts back whatever an earlier one may have changed:
// recorded messages, openings, access rights, the user's department and the criteria kept in
// memory. Without the fresh OnTheFly, a newly opened search would bring back the criteria of the
// test before.
void TestGetYpothF::init()
{
    Init_GlWindArray();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_opened.clear();
    m_info.Vell_DeptAccessSettings = TVell_DeptAccessSettings();
    m_info.OnTheFly = TVell_OnTheFly();
    m_user.User_DeptID = 0;
}

// Runs after a failed test as well. The window is closed while the message recorder still exists,
// so a message raised on closing meets the recorder and not a real box that nobody answers.
void TestGetYpothF::cleanup()
{
    closeAll();
    m_messages.reset();
    // The runner set by saveAndLoadThroughTheDialogs() holds a reference to a local list of that
    // test, so it must not outlive the test.
    Oxal_SetFileDialogRunner({});
}

// Takes things down against the order of their building: the main window first, the data module
// last, because the registry was built with a reference to it. Resetting an empty pointer does
// nothing, so this also works after a setup that stopped halfway.
void TestGetYpothF::cleanupTestCase()
{
    m_main.reset();
    m_info.Registry.reset();
    m_globals.reset();
    m_dm.reset();
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

// Closes the complex search if one is open and does nothing if not. Closing also stores the
// criteria in memory, which reopeningBringsTheCriteriaBack() uses. A window pointer that a test
// got earlier must not be used after this call.
void TestGetYpothF::closeAll()
{
    if (TOxalFormF *form = Find_WindowForm(TVell_GetYpothF::WindowKind, 0)) {
        // Has to be set before CloseWindow(), which is where it takes effect.
        form->immed_exit = true;
        form->CloseWindow();
    }
    // Objects handed to deleteLater() normally go only when control returns to the event loop.
    // This delivers those deletions at once for all objects, so the old window is gone before the
    // window list is reset and the next one opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Init_GlWindArray();
}

// Opens the search the way the program does and then looks it up in the window list. The result is
// null when no such window is found or it is of another type, so callers check it with QVERIFY.
// That macro returns without a value and therefore cannot be used in here.
TVell_GetYpothF *TestGetYpothF::openSearch()
{
    Vell_ShowCaseSearch();
    auto *window = qobject_cast<TVell_GetYpothF *>(Find_WindowForm(TVell_GetYpothF::WindowKind, 0));
    if (window)
        (void)QTest::qWaitForWindowExposed(window, 60000);
    // The result of the wait is dropped: a window that is not exposed within the 60 seconds is
    // returned all the same.
    return window;
}

// Every date range and criteria grid of the search offers the main
// window's periods; a period chosen there fills the range pressed.
void TestGetYpothF::periodsOfTheMainWindow()
{
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    QMenu *periods = m_main->DatesPopup;
    QVERIFY(periods && !periods->actions().isEmpty());
    // Compares pointers, not contents: the grids and the ranges must share the main window's one
    // menu object, not hold copies of it.
    for (TOxalCrGrid *grid : {window->CaseGr, window->CustGr, window->AntiGr})
        QCOMPARE(grid->PeriodPopupMenu, periods);
    for (TOxalDateFromTo *range : {window->ExistDateEd, window->NoExistDateEd, window->AnathesiDate1Ed,
                                   window->AnathesiDate2Ed, window->ACTV_Date_ED})
        QCOMPARE(range->PopupMenu(), periods);
    TOxalDateFromTo *range = window->ExistDateEd;
    // Both ends are emptied first, so the dates compared at the end can only come from the menu.
    range->SetDateFrom(0);
    range->SetDateTo(0);
    // One menu serves several ranges, so the button has to be pressed first: the press settles
    // which range receives the dates when an item is triggered.
    QTest::mouseClick(range->PeriodButton(), Qt::LeftButton, {}, QPoint(2, 2));
    QAction *thisMonth = nullptr;
    for (QAction *item : periods->actions())
        if (Oxal_MenuItemTag(item) == 102)
            thisMonth = item;
    QVERIFY(thisMonth);
    thisMonth->trigger();
    periods->hide();
    QDate from, to;
    // The expected dates are worked out from the edit's own idea of today, with the same tag 102
    // as the menu item. The comparison therefore does not depend on a second reading of the clock.
    QVERIFY(Oxal_PeriodDates(102, range->FromEdit()->Today(), from, to));
    QCOMPARE(Oxal_ToQDate(range->DateFrom()), from);
    QCOMPARE(Oxal_ToQDate(range->DateTo()), to);
}

// Finds a criterion by either kind of ID: text that reads as a number is looked up by number, so
// "10001" goes to GetIndexByIntID() and "YP_ID" to GetIndexByStrID(). The ID must exist in the
// grid; Q_ASSERT stops on a missing one in a debug build. The reference leads into the grid's own
// array and ends with the window.
TCritElemCtl &TestGetYpothF::criterion(TOxalCrGrid *grid, const QString &strID)
{
    bool isNumber = false;
    const int id = strID.toInt(&isNumber);
    const int idx = isNumber ? grid->GetIndexByIntID(id) : grid->GetIndexByStrID(strID);
    Q_ASSERT(idx >= 0);
    return grid->CritArr[idx];
}

// Limits a search to a run of case numbers, both ends included: 9803 to 9803 gives one case, 9802
// to 9805 gives four. The two numbers alone have no effect on the search; IsAct is what makes the
// criterion count.
void TestGetYpothF::setCaseRange(TVell_GetYpothF *window, int from, int upTo)
{
    TCritElemCtl &range = criterion(window->CaseGr, u"YP_ID"_s);
    range.Int1 = from;
    range.Int2 = upTo;
    range.IsAct = true;
}

// Reads from the server which cases a set really holds, independently of what the window reports.
// The rows are sorted by case ID, so tests can compare them with a list written in rising order.
// An empty set and an unknown one both give an empty list.
QList<int> TestGetYpothF::members(int setID)
{
    QList<int> found;
    for (const QList<QVariant> &row :
         m_server.query(u"select RSD_REC from T_RECSET_DET where RSD_RECSET = ? order by 1"_s, {setID}).rows)
        found.append(row.at(0).toInt());
    return found;
}

// Gives -1 when the set has no row, so a missing set cannot pass for the 0 of an ordinary search
// result or the 1 of a set the user chose to keep.
int TestGetYpothF::setAttr(int setID)
{
    const auto rows = m_server.query(u"select RST_ATTR from T_RECSETS where RST_ID = ?"_s, {setID}).rows;
    return rows.isEmpty() ? -1 : rows.first().at(0).toInt();
}

void TestGetYpothF::askingRule_data()
{
    QTest::addColumn<TVell_GetYpothF::TFindWhat>("what");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("asks");
    // The rows come in pairs around each limit: the limit itself passes without a question and one
    // more case asks. A set has no such limit and asks with as few as two cases.
    QTest::newRow("list at 100,000") << TVell_GetYpothF::FindList << 100000 << false;
    QTest::newRow("list at 100,001") << TVell_GetYpothF::FindList << 100001 << true;
    QTest::newRow("workbench at 15,000") << TVell_GetYpothF::FindColl << 15000 << false;
    QTest::newRow("workbench at 15,001") << TVell_GetYpothF::FindColl << 15001 << true;
    QTest::newRow("distribution at 15,000") << TVell_GetYpothF::FindPartToUsers << 15000 << false;
    QTest::newRow("distribution at 15,001") << TVell_GetYpothF::FindPartToUsers << 15001 << true;
    QTest::newRow("moves at 20,000") << TVell_GetYpothF::FindSpecMoves << 20000 << false;
    QTest::newRow("moves at 20,001") << TVell_GetYpothF::FindSpecMoves << 20001 << true;
    QTest::newRow("print at 50,000") << TVell_GetYpothF::FindPrint << 50000 << false;
    QTest::newRow("print at 50,001") << TVell_GetYpothF::FindPrint << 50001 << true;
    QTest::newRow("set, always") << TVell_GetYpothF::FindCreateSet << 2 << true;
}

void TestGetYpothF::askingRule()
{
    QFETCH(TVell_GetYpothF::TFindWhat, what);
    QFETCH(int, count);
    QFETCH(bool, asks);
    // The rule is a static function of the action and the count, so the limits can be checked
    // without opening a window or filling the server.
    QCOMPARE(TVell_GetYpothF::MustAsk(what, count), asks);
}

// Six actions with the same expected result. The set action is the telling row: MustAsk() says yes
// for it with two cases, yet with a single hit it must open the card without asking.
void TestGetYpothF::singleHitOpensTheCard_data()
{
    QTest::addColumn<TVell_GetYpothF::TFindWhat>("what");
    QTest::newRow("search") << TVell_GetYpothF::FindList;
    QTest::newRow("workbench") << TVell_GetYpothF::FindColl;
    QTest::newRow("distribution") << TVell_GetYpothF::FindPartToUsers;
    QTest::newRow("moves") << TVell_GetYpothF::FindSpecMoves;
    QTest::newRow("set") << TVell_GetYpothF::FindCreateSet;
    QTest::newRow("print") << TVell_GetYpothF::FindPrint;
}

void TestGetYpothF::singleHitOpensTheCard()
{
    QFETCH(TVell_GetYpothF::TFindWhat, what);
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    // Both bounds are the same, which leaves exactly one case. The card is then opened with the
    // case's own ID, 9803, and not with the ID of the set that was built.
    setCaseRange(window, 9803, 9803);
    window->DoFindLExecute(what);
    QCOMPARE(window->RecSetCount, 1);
    QCOMPARE(members(window->RecSetID), QList<int>{9803});
    QCOMPARE(m_opened, (QList<TOpened>{{u"Vell_ShowCaseCard"_s, 9803}}));
    QCOMPARE(m_messages->count(), 0);
}

void TestGetYpothF::severalHitsOpenByAction_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("routine");
    // The first column names an action member of the window, and the test turns it into a pointer
    // through a hash. A new row needs an entry there too, because an unknown name gives a null
    // pointer.
    QTest::newRow("F5") << u"DoFindL"_s << u"Vell_ShowCaseListOfSet"_s;
    QTest::newRow("workbench") << u"FindCollL"_s << u"Vell_ShowAllYpColl"_s;
    QTest::newRow("distribution") << u"DoPartCases2UsersL"_s << u"Vell_ShowCasesPart2Users"_s;
    QTest::newRow("moves") << u"collcasespecmovesL"_s << u"Vell_ShowCollCasesSpecMoves"_s;
    QTest::newRow("print") << u"DoPrintL"_s << u"Vell_ShowPrExCases"_s;
}

void TestGetYpothF::severalHitsOpenByAction()
{
    QFETCH(QString, action);
    QFETCH(QString, routine);
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    // The range covers five cases and status 1910 leaves 9801, 9802 and 9805. Three hits are too
    // many for the card and far below the limits for a question, so the list window opens
    // directly.
    setCaseRange(window, csFirstCase, csLastCase);
    TCritElemCtl &status = criterion(window->CaseGr, u"YP_STATUS"_s);
    status.Str1 = u"1910"_s;
    status.IsAct = true;
    const QHash<QString, QAction *> actions{{u"DoFindL"_s, window->DoFindL},
                                            {u"FindCollL"_s, window->FindCollL},
                                            {u"DoPartCases2UsersL"_s, window->DoPartCases2UsersL},
                                            {u"collcasespecmovesL"_s, window->collcasespecmovesL},
                                            {u"DoPrintL"_s, window->DoPrintL}};
    if (action == u"DoFindL"_s) {
        // The key is sent to the case grid, where a user's cursor would be, to show that F5
        // reaches the search from inside the grid. The other rows trigger their action directly.
        window->CaseGr->setFocus();
        QTest::keyClick(window->CaseGr, Qt::Key_F5);
    } else {
        actions.value(action)->trigger();
    }
    QCOMPARE(members(window->RecSetID), (QList<int>{csFirstCase, 9802, csLastCase}));
    // With several hits the opened window receives the ID of the set, not of a case. The attribute
    // checked next stays 0, as the set is only the result of a search.
    QCOMPARE(m_opened, (QList<TOpened>{{routine, window->RecSetID}}));
    QCOMPARE(setAttr(window->RecSetID), 0);
}

void TestGetYpothF::largeResultQuestion_data()
{
    QTest::addColumn<TVell_GetYpothF::TFindWhat>("what");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("routine");
    // The answers are counted from 1: 1 cancels and 2 shows the cases. An empty routine name means
    // that nothing may be opened.
    QTest::newRow("list, cancel") << TVell_GetYpothF::FindList << 100001 << 1 << QString();
    QTest::newRow("list, shown") << TVell_GetYpothF::FindList << 100001 << 2 << u"Vell_ShowCaseListOfSet"_s;
    QTest::newRow("distribution, cancel") << TVell_GetYpothF::FindPartToUsers << 15001 << 1 << QString();
    QTest::newRow("print, shown") << TVell_GetYpothF::FindPrint << 50001 << 2 << u"Vell_ShowPrExCases"_s;
}

// The server cannot hold that many cases here: a real set of two stands in,
// counted as the row says.
void TestGetYpothF::largeResultQuestion()
{
    QFETCH(TVell_GetYpothF::TFindWhat, what);
    QFETCH(int, count);
    QFETCH(int, answer);
    QFETCH(QString, routine);
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    setCaseRange(window, 9803, 9804);
    window->Create_RecSet();
    QCOMPARE(window->RecSetCount, 2);
    // Open_Found() goes by this field and does not count again, so overwriting it after the set is
    // built is enough to bring up the question.
    window->RecSetCount = count;
    // The answer has to be waiting before Open_Found() runs, because the recorder answers the
    // question during that call.
    m_messages->queueAnswer(answer);
    window->Open_Found(what);
    QCOMPARE(m_messages->count(), 1);
    const TOxalMessageRequest &question = m_messages->last();
    // The number is formatted with the current locale, as its grouping sign differs between
    // systems; a fixed "100,001" would pass on some machines only.
    QVERIFY(question.text.startsWith(u"Οι υποθέσεις που έχετε επιλέξει είναι: <b>%1</b>!"_s.arg(QLocale().toString(count))));
    QCOMPARE(question.text.contains(u"Ανάθεση τους σε Χειριστές"_s), what == TVell_GetYpothF::FindPartToUsers);
    // Buttons are held from 0 while answers count from 1, so index 1 here is the button that
    // answer 2 presses. Escape stands for answer 1, the cancel.
    QCOMPARE(question.buttons.value(1), u"Να εμφανισθούν"_s);
    QCOMPARE(question.escButton, 1);
    QCOMPARE(m_opened.size(), routine.isEmpty() ? 0 : 1);
    if (!routine.isEmpty())
        QCOMPARE(m_opened.first(), (TOpened{routine, window->RecSetID}));
    QCOMPARE(setAttr(window->RecSetID), 0);
}

void TestGetYpothF::nothingFound()
{
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    // No case has a number in this range. The empty result must bring one message and open no
    // window.
    setCaseRange(window, 9890, 9899);
    window->DoFindLExecute(TVell_GetYpothF::FindList);
    QCOMPARE(window->RecSetCount, 0);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν βρέθηκε καμμία Εγγραφή!"_s);
    QVERIFY(m_opened.isEmpty());
}

void TestGetYpothF::actionTypeLists()
{
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    auto *add = window->YFindL->parentWidget()->findChild<QPushButton *>(u"AddB"_s);
    QVERIFY(add);
    // The click on the add button is recorded as a call of the picker's route, so no picker window
    // appears. The answers are then passed in by hand.
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(m_opened.first().routine, u"Vell_ShowEnTypePicker"_s);
    // The picker's answers, each as it hands one back.
    for (int type = 1; type <= TVell_GetYpothF::MaxActionTypes; ++type) {
        // A picker leaves its answer in Var_Arr and then calls back with its kind, so the value
        // has to be in place before CallBack() runs.
        m_info.Var_Arr[0] = type;
        window->CallBack(nullptr, TVell_GetYpothF::EnTypePickerKind, nullptr);
    }
    // The loop runs up to the window's own constant, and the plain 50 here pins that constant as
    // well. A changed limit fails at this line even though the list and the constant still agree.
    QCOMPARE(window->YFindL->count(), 50);
    QCOMPARE(window->LastEncateg, 50);
    QCOMPARE(m_messages->count(), 0);
    m_info.Var_Arr[0] = 51;
    // One type beyond the limit is refused with a message and the list keeps its 50 entries. The
    // message count is not reset during this test, so the later checks expect running totals of 2
    // and 3.
    window->CallBack(nullptr, TVell_GetYpothF::EnTypePickerKind, nullptr);
    QCOMPARE(window->YFindL->count(), 50);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s);
    m_opened.clear();
    // With a full list the button refuses by itself: the message comes and the picker is not
    // opened at all.
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(m_messages->count(), 2);
    QCOMPARE(m_messages->last().text, u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s);
    QVERIFY(m_opened.isEmpty());

    auto *removeAll = window->YFindL->parentWidget()->findChild<QPushButton *>(u"RemAllB"_s);
    // Answer 1 declines the question and leaves the list full; answer 2 further down empties it.
    m_messages->queueAnswer(1);
    QTest::mouseClick(removeAll, Qt::LeftButton);
    QCOMPARE(m_messages->count(), 3);
    QVERIFY(m_messages->last().text.contains(u"Ειδών Ενεργειών που πρέπει να υπάρχουν;"_s));
    QCOMPARE(window->YFindL->count(), 50);
    m_messages->queueAnswer(2);
    QTest::mouseClick(removeAll, Qt::LeftButton);
    QCOMPARE(window->YFindL->count(), 0);
}

void TestGetYpothF::emptyTextMatchesEveryFilledValue()
{
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    setCaseRange(window, csFirstCase, csLastCase);
    TCritElemCtl &arc2 = criterion(window->CaseGr, u"YP_ARC2"_s);
    // An active text criterion with no text asks for any filled value. Case 9802 and case 9804
    // have no second archive number and drop out, while 9801, 9803 and 9805 remain.
    arc2.Str1.clear();
    arc2.IsAct = true;
    window->Create_RecSet();
    QCOMPARE(members(window->RecSetID), (QList<int>{csFirstCase, 9803, csLastCase}));
}

void TestGetYpothF::pickerAnswersFillTheirRows()
{
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    // Presses the row's button first, as a user would, so the grid has asked for the customer
    // before the answer of kind 150 arrives. The ID comes in the first slot and the name to show
    // in the second.
    criterion(window->CaseGr, u"CUST__CRY_PERSON"_s).OnCriterioBtnClick(nullptr);
    m_info.Var_Arr[0] = csCustomer;
    m_info.Var_Arr[1] = u"Καραγιάννης Νίκος"_s;
    window->CallBack(nullptr, 150, nullptr);
    const TCritElemCtl &customer = criterion(window->CaseGr, u"CUST__CRY_PERSON"_s);
    QVERIFY(customer.IsAct);
    QCOMPARE(customer.Int1, csCustomer);
    QCOMPARE(customer.DispValStr, u"Καραγιάννης Νίκος"_s);

    // A category answer of a kind no grid asked for changes nothing.
    m_info.Var_Arr[0] = csDeptTwo;
    window->CallBack(nullptr, 20099, nullptr);
    // The single active criterion is still the customer, which shows that the unknown kind 20099
    // switched nothing on.
    QCOMPARE(window->CaseGr->Get_ActCriteria(), 1);
    window->CallBack(nullptr, 20007, nullptr);
    QCOMPARE(criterion(window->CaseGr, u"YP_PLACE"_s).Int1, csDeptTwo);

    criterion(window->CaseGr, u"CUST__CRY_PERSON"_s).HowApply = 0;
    // The answer just before set the second department, but the two cases expected here belong to
    // the first. Left active, this criterion would leave the search without a hit.
    window->CaseGr->CritArr[window->CaseGr->GetIndexByStrID(u"YP_PLACE"_s)].IsAct = false;
    window->DoFindLExecute(TVell_GetYpothF::FindList);
    QCOMPARE(members(window->RecSetID), (QList<int>{csFirstCase, 9802}));
    QCOMPARE(m_opened, (QList<TOpened>{{u"Vell_ShowCaseListOfSet"_s, window->RecSetID}}));

    m_info.Var_Arr[0] = 3;
    // The user picker's answer carries only the user, so this name tells the window which button's
    // value to set. It has to be in place before CallBack().
    window->LastUserSelName = u"ANATHESIUSERB"_s;
    window->CallBack(nullptr, TVell_GetYpothF::UserPickerKind, nullptr);
    QCOMPARE(window->AnathesiuserB->IntValue, 3);
}

void TestGetYpothF::departmentOutsideTheBranchIsCorrected()
{
    // The rights must be set before the window opens, because the test expects the warning shape
    // and the department criterion to be there from the start. init() puts the rights back for the
    // next test.
    m_info.Vell_DeptAccessSettings.CTL_ACCESS_DEPT = 1;
    m_info.Vell_DeptAccessSettings.CasesByDept = 1;
    m_user.User_DeptID = csDeptOne;
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    QVERIFY(window->Criterio_Dept);
    QVERIFY(window->Shape1->isVisible());
    QVERIFY(window->Shape1->toolTip().startsWith(u"Κατά την επιλογή των εμφανιζόμενων υποθέσεων\r\n"_s));
    m_info.Var_Arr[0] = csDeptTwo;
    window->CallBack(nullptr, 20007, nullptr);
    const TCritElemCtl &dept = criterion(window->CaseGr, u"YP_PLACE"_s);
    // The user belongs to the first department and picks the second: the criterion is set back to
    // the user's own department, stays active and one message says so. Picking the own department
    // afterwards must not raise a second message.
    QCOMPARE(dept.Int1, csDeptOne);
    QVERIFY(dept.IsAct);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"H επιλογή σας σχετικά με το Κριτήριο Αναζήτησης «Τμήμα»\r"
                                      "διορθώθηκε ώστε να αντανακλά τα δικαιώματα πρόσβασής σας!"_s);
    QCOMPARE(m_messages->last().buttons.size(), 1);
    m_info.Var_Arr[0] = csDeptOne;
    window->CallBack(nullptr, 20007, nullptr);
    QCOMPARE(m_messages->count(), 1);
}

void TestGetYpothF::byDatesWayWithoutSwitchesIsSwitchedOff()
{
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    window->PG->setCurrentWidget(window->CollPage);
    window->AnathesiOn->setChecked(true);
    window->CrCollDatesOn->setChecked(true);
    // A date in the field is not enough. The way by dates is chosen, but neither of the two date
    // switches is on, so the collection condition has nothing to go by. Create_RecSet() then
    // clears AnathesiOn and the case range alone finds all five cases.
    window->AnathesiDate1Ed->SetDateFrom(46000);
    setCaseRange(window, csFirstCase, csLastCase);
    window->Create_RecSet();
    QVERIFY(!window->AnathesiOn->isChecked());
    QCOMPARE(members(window->RecSetID).size(), 5);

    window->AnathesiOn->setChecked(true);
    window->AnathesiDate1On->setChecked(true);
    // The same normalising, called directly: with one date switch on there is a condition to
    // apply, and AnathesiOn has to stay checked.
    window->Get_IfCollUsed(true);
    QVERIFY(window->AnathesiOn->isChecked());
}

void TestGetYpothF::statusPanels()
{
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    // Criteria changed from code do not refresh the panels in this test, so Display_Activated() is
    // called by hand before each group of checks.
    window->Display_Activated();
    QCOMPARE(window->SBar.at(0)->GetFullHTMLText(), u" Υποθέσεων:"_s);
    QVERIFY(!window->SBar.at(4)->GetFullHTMLText().contains(u"COLLECTION"_s));
    // The panel counts active criteria, not cases or bounds: a range from 1 to 2 on YP_ID is one
    // criterion and shows as 1.
    setCaseRange(window, 1, 2);
    criterion(window->CustGr, u"CUST__PLACE"_s).IsAct = true;
    criterion(window->CustGr, u"CUST__PLACE"_s).Int1 = 1;
    window->CrCollDatesOn->setChecked(true);
    // AnathesiOn is held off while the way by dates is chosen, and the last panel still has to
    // show its word.
    window->AnathesiOn->setChecked(false);
    window->Display_Activated();
    QCOMPARE(window->SBar.at(0)->GetFullHTMLText(), u" Υποθέσεων: <FONT color=\"clred\"><b>1</b></FONT>"_s);
    QCOMPARE(window->SBar.at(1)->GetFullHTMLText(), u" Πελατών: <FONT color=\"clred\"><b>1</b></FONT>"_s);
    QCOMPARE(window->SBar.at(2)->GetFullHTMLText(), u" Αντιδίκων:"_s);
    // The action panel carries the red markup even while it has no word to show, so the expected
    // text includes the empty bold pair.
    QCOMPARE(window->SBar.at(3)->GetFullHTMLText(), u" <FONT color=\"clred\"><b></b></FONT>"_s);
    QCOMPARE(window->SBar.at(4)->GetFullHTMLText(), u" <FONT color=\"clred\"><b>COLLECTION</b></FONT>"_s);
    // A choice in the action box together with a start date is enough for the panel to show its
    // word; no action type has been added to the list.
    window->ExistCB->setCurrentIndex(1);
    window->ExistDateEd->SetDateFrom(46000);
    window->Display_Activated();
    QCOMPARE(window->SBar.at(3)->GetFullHTMLText(), u" <FONT color=\"clred\"><b>ΕΝΕΡΓΕΙΕΣ</b></FONT>"_s);
}

void TestGetYpothF::roundTripThroughMemory()
{
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    setCaseRange(window, csFirstCase, csLastCase);
    TCritElemCtl &thema = criterion(window->CaseGr, u"YP_THEMA"_s);
    // The text holds both Greek and single quotation marks, to show that neither is lost or
    // changed on the way through the stored line.
    thema.Str1 = u"Αγωγή «εισαγωγικά» 'μονά'"_s;
    thema.IsAct = true;
    TCritElemCtl &customer = criterion(window->CaseGr, u"CUST__CRY_PERSON"_s);
    customer.Int1 = csCustomer;
    customer.HowApply = 1;
    customer.DispValStr = u"Καραγιάννης Νίκος"_s;
    customer.IsAct = true;
    TCritElemCtl &begins = criterion(window->CaseGr, u"YP_BEGDATE"_s);
    // Dates are day counts from 30 December 1899: 45658 is 1 January 2025 and 46022 is 31 December
    // 2025.
    begins.Date1 = 45658;
    begins.Date2 = 46022;
    begins.IsAct = true;
    TCritElemCtl &antiType = criterion(window->AntiGr, u"ANTI__COLL__STRTYPE"_s);
    // Filled in but left inactive: the value has to come back while the criterion stays switched
    // off, so storing must not be limited to active rows.
    antiType.Str1 = u"Δ0"_s;
    criterion(window->CustGr, u"CUST__EPAG"_s).Int1 = 44;
    // The types are added out of order, and the lists are read back into variables before storing.
    // The test compares with what the window really held and does not assume whether the list
    // sorts them.
    for (const int type : {30, 10, 20})
        window->AddActionType(window->YFindL, type);
    for (const int type : {7, 3})
        window->AddActionType(window->YNoFindL, type);
    window->ExistCB->setCurrentIndex(2);
    window->ExistDateEd->SetValues({45700, 45800, oxalptBetween});
    window->YFFindOn->setChecked(true);
    window->HowHandleExistCB->setCurrentIndex(1);
    window->NoExistCB->setCurrentIndex(3);
    // An end date of 0 leaves that side of the range open, here together with the excluding way of
    // use.
    window->NoExistDateEd->SetValues({45600, 0, oxalptNotBetween});
    window->YNoFFindOn->setChecked(true);
    window->HowHandleNoExistCB->setCurrentIndex(1);
    window->AnathesiOn->setChecked(true);
    window->AnathesiuserB->IntValue = 4;
    window->AnathesitargetDateEd->SetDate(45900);
    window->CrCollDatesOn->setChecked(true);
    window->AnathesiDate1On->setChecked(true);
    window->AnathesiDate1Ed->SetValues({45000, 45100, oxalptBetween});
    window->AnathesiDate2On->setChecked(true);
    window->AnathesiDate2Ed->SetValues({45200, 45300, oxalptBetween});
    window->CaseRateOn->setChecked(true);
    window->CaseRateWayCB->setCurrentIndex(2);
    window->RateUserB->IntValue = 5;
    window->RateCodesEd->setText(u"|Α1|,|Β2|"_s);
    window->LECO_COLTYPE_ON->setChecked(true);
    window->LECO_COLTYPE_ED->setText(u"MORTGAGE|PLEDGE"_s);
    window->ACTV_Comment_On->setChecked(true);
    window->ACTV_Comment_ED->setText(u"Επικοινωνία"_s);
    window->ACTV_Date_On->setChecked(true);
    window->ACTV_Date_ED->SetValues({45400, 45500, oxalptBetween});

    const QList<int> wanted = TVell_GetYpothF::ActionTypes(window->YFindL);
    const QList<int> unwanted = TVell_GetYpothF::ActionTypes(window->YNoFindL);
    QCOMPARE(wanted.size(), 3);
    window->Store_Criteria(u"ON_THE_FLY"_s);
    // A copy, because the criteria in memory are written again at the end of the test and compared
    // with this first version.
    const QStringList stored = m_info.OnTheFly.GetYpothCriteria;
    QVERIFY(stored.contains(u"EEE-WANTED+|10"_s));
    // Empties the values and switches the criteria off before restoring, so the checks below
    // cannot pass on values that were simply left in the window.
    window->ClearLExecute();
    window->DoUncheckLExecute();
    QCOMPARE(window->CaseGr->Get_ActCriteria(), 0);
    window->Restore_Criteria(u"ON_THE_FLY"_s);

    QCOMPARE(criterion(window->CaseGr, u"YP_THEMA"_s).Str1, u"Αγωγή «εισαγωγικά» 'μονά'"_s);
    const TCritElemCtl &back = criterion(window->CaseGr, u"CUST__CRY_PERSON"_s);
    QVERIFY(back.IsAct);
    QCOMPARE(back.Int1, csCustomer);
    QCOMPARE(back.HowApply, 1);
    QCOMPARE(criterion(window->CaseGr, u"YP_BEGDATE"_s).Date2, 46022.0);
    QCOMPARE(criterion(window->AntiGr, u"ANTI__COLL__STRTYPE"_s).Str1, u"Δ0"_s);
    QVERIFY(!criterion(window->AntiGr, u"ANTI__COLL__STRTYPE"_s).IsAct);
    QCOMPARE(TVell_GetYpothF::ActionTypes(window->YFindL), wanted);
    QCOMPARE(TVell_GetYpothF::ActionTypes(window->YNoFindL), unwanted);
    QCOMPARE(window->ExistCB->currentData().toInt(), 2);
    QCOMPARE(window->NoExistDateEd->HowUseRange(), oxalptNotBetween);
    QVERIFY(window->YNoFFindOn->isChecked());
    // The box was set by index 1 and is checked by its data, which is 2 for that entry; its data
    // does not start at 0 as its index does.
    QCOMPARE(window->HowHandleExistCB->currentData().toInt(), 2);
    QVERIFY(window->CrCollDatesOn->isChecked());
    QCOMPARE(window->AnathesiuserB->IntValue, 4);
    QCOMPARE(window->AnathesitargetDateEd->Date(), 45900.0);
    QCOMPARE(window->AnathesiDate2Ed->DateTo(), 45300.0);
    QCOMPARE(window->CaseRateWayCB->currentIndex(), 2);
    QCOMPARE(window->RateUserB->IntValue, 5);
    QCOMPARE(window->RateCodesEd->text(), u"|Α1|,|Β2|"_s);
    QCOMPARE(window->ACTV_Comment_ED->text(), u"Επικοινωνία"_s);
    QCOMPARE(window->ACTV_Date_ED->DateFrom(), 45400.0);
    window->Store_Criteria(u"ON_THE_FLY"_s);
    // Storing the restored window must give the very same lines. This also covers the fields not
    // compared one by one above, such as CUST__EPAG with its 44 or the ACTV_Date_ED end date.
    QCOMPARE(m_info.OnTheFly.GetYpothCriteria, stored);
}

void TestGetYpothF::collectionOnlyFile()
{
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    // The window gets a case range and an action type that the file does not mention. Restoring
    // must clear them, because a file replaces the criteria and is not added to them.
    setCaseRange(window, 1, 9);
    window->AddActionType(window->YFindL, 12);
    const QString file = filePath(u"coll.cse"_s);
    QString error;
    QVERIFY(Vell_WriteCriteriaFile(file,
                                   {u"COL-$$$CaseRateOn=1"_s, u"COL-$$$RateCodesEd=|Α1|"_s, u"COL-$$$AnathesiWay=2"_s,
                                    u"COL-$$$AnathesiDate1Ed=2025.01.01||2025.02.01(0)"_s, u"XYZ-$$$YFFindOn=1"_s},
                                   error));
    window->Restore_Criteria(file);
    for (TOxalCrGrid *grid : {window->CaseGr, window->CustGr, window->AntiGr})
        QCOMPARE(grid->Get_ActCriteria(), 0);
    QCOMPARE(window->YFindL->count(), 0);
    QVERIFY(!window->YFFindOn->isChecked());
    QVERIFY(window->CaseRateOn->isChecked());
    QCOMPARE(window->RateCodesEd->text(), u"|Α1|"_s);
    QVERIFY(window->CrCollDatesOn->isChecked());
    QVERIFY(window->AnathesiDate1Ed->DateFrom() > 0);
    // The file says nothing about the second date range, so it must be at its default way of use,
    // 1.
    QCOMPARE(window->AnathesiDate2Ed->HowUseRange(), THowUseRange(1));
    QCOMPARE(window->HowHandleNoExistCB->currentData().toInt(), 1);
}

void TestGetYpothF::wantedLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<int>>("wanted");
    QTest::addColumn<QList<int>>("unwanted");
    QTest::newRow("zero") << u"EEE-WANTED+|0"_s << QList<int>{} << QList<int>{};
    QTest::newRow("letters") << u"EEE-WANTED+|ab"_s << QList<int>{} << QList<int>{};
    // The sign right after WANTED picks the list and the number follows the bar, so this line is
    // the excluded type -4. Like zero and letters it is dropped without a message.
    QTest::newRow("negative") << u"EEE-WANTED-|-4"_s << QList<int>{} << QList<int>{};
    QTest::newRow("a type") << u"EEE-WANTED+|15"_s << QList<int>{15} << QList<int>{};
    QTest::newRow("an excluded type") << u"EEE-WANTED-|16"_s << QList<int>{} << QList<int>{16};
}

void TestGetYpothF::wantedLines()
{
    QFETCH(QString, line);
    QFETCH(QList<int>, wanted);
    QFETCH(QList<int>, unwanted);
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    // Puts the line straight into the memory store, so the reading of lines is tested without a
    // file or its code page.
    m_info.OnTheFly.GetYpothCriteria = {line};
    window->Restore_Criteria(u"ON_THE_FLY"_s);
    QCOMPARE(TVell_GetYpothF::ActionTypes(window->YFindL), wanted);
    QCOMPARE(TVell_GetYpothF::ActionTypes(window->YNoFindL), unwanted);
    QCOMPARE(m_messages->count(), 0);
}

void TestGetYpothF::longLineIsCut()
{
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    const QString head = u"$$$RateCodesEd="_s;
    // The tag takes 4 characters and the head 15, so 1081 letters fill the line up to 1100.
    const QString line = u"COL-"_s + head + QString(1100 - 4 - head.size(), u'Ψ');
    QCOMPARE(line.size(), 1100);
    const QString file = filePath(u"long.cse"_s);
    QString error;
    QVERIFY(Vell_WriteCriteriaFile(file, {line}, error));
    window->Restore_Criteria(file);
    // The limit of 1024 applies after the tag is taken off and still includes the head of 15
    // characters, so 1009 of the 1081 letters come through.
    QCOMPARE(window->RateCodesEd->text().size(), 1024 - head.size());
    QCOMPARE(Vell_SplitTaggedLines({line}, {u"COL-"_s}).value(u"COL-"_s).value(0).size(), 1024);
}

void TestGetYpothF::targetDateWayComesBack()
{
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    window->CrCollDatesOn->setChecked(true);
    // Way 1 stands for the target date and way 2, used in collectionOnlyFile(), for the way by
    // dates. The other way is checked beforehand so that the switch is really seen to move.
    m_info.OnTheFly.GetYpothCriteria = {u"COL-$$$AnathesiWay=1"_s};
    window->Restore_Criteria(u"ON_THE_FLY"_s);
    QVERIFY(window->CrCollTargetDateOn->isChecked());
    QVERIFY(!window->CrCollDatesOn->isChecked());
    window->CrCollDatesOn->setChecked(true);
    // A way that is no number must leave the way by dates checked. This differs from a missing
    // file, which ends on the target date.
    m_info.OnTheFly.GetYpothCriteria = {u"COL-$$$AnathesiWay=x"_s};
    window->Restore_Criteria(u"ON_THE_FLY"_s);
    QVERIFY(window->CrCollDatesOn->isChecked());
}

void TestGetYpothF::greekAndMarkedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = u"CCC-0|YP_THEMA|1|0|Διαταγή πληρωμής\r\nEEE-WANTED+|8\r\n"_s;
    // The named encoder depends on the Qt build knowing this code page. The same text is written
    // in three encodings, and only the last two carry a mark that tells the reader which one it
    // is.
    QStringEncoder greek("windows-1253");
    QTest::newRow("Greek code page") << QByteArray(greek(text));
    QTest::newRow("UTF-8 with a mark") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QTest::newRow("UTF-16 with a mark") << QByteArray(utf16(text));
}

void TestGetYpothF::greekAndMarkedFiles()
{
    QFETCH(QByteArray, bytes);
    const QString file = filePath(u"greek.cse"_s);
    QFile out(file);
    // The three rows share one file name, so the file is emptied on opening; a shorter version
    // would otherwise keep the tail of a longer one.
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(bytes);
    // Closing writes out what is still buffered, before the window reads the same file by its
    // path.
    out.close();
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    window->Restore_Criteria(file);
    const TCritElemCtl &thema = criterion(window->CaseGr, u"YP_THEMA"_s);
    QVERIFY(thema.IsAct);
    QCOMPARE(thema.Str1, u"Διαταγή πληρωμής"_s);
    QCOMPARE(TVell_GetYpothF::ActionTypes(window->YFindL), QList<int>{8});

    // What this window writes is the Greek code page, read back the same.
    const QString written = filePath(u"written.cse"_s);
    window->Store_Criteria(written);
    QFile in(written);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray raw = in.readAll();
    QStringEncoder greek("windows-1253");
    // Looks at the raw bytes, because reading the file back through the window would succeed with
    // any encoding it recognises.
    QVERIFY(raw.contains(QByteArray(greek(u"Διαταγή πληρωμής"_s))));
    QVERIFY(!raw.startsWith("\xEF\xBB\xBF"));
    window->ClearLExecute();
    window->Restore_Criteria(written);
    QCOMPARE(criterion(window->CaseGr, u"YP_THEMA"_s).Str1, u"Διαταγή πληρωμής"_s);
}

void TestGetYpothF::missingFileGivesDefaults()
{
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    // Fills a grid, an action list and the collection page with something other than the defaults,
    // so the reset by the missing file can be seen in each of them. No message is expected.
    setCaseRange(window, 1, 5);
    window->AddActionType(window->YNoFindL, 2);
    window->HowHandleExistCB->setCurrentIndex(1);
    window->CrCollDatesOn->setChecked(true);
    window->Restore_Criteria(filePath(u"none.cse"_s));
    QCOMPARE(window->CaseGr->Get_ActCriteria(), 0);
    QCOMPARE(criterion(window->CaseGr, u"YP_ID"_s).Int1, 0);
    QCOMPARE(window->YNoFindL->count(), 0);
    QCOMPARE(window->HowHandleExistCB->currentData().toInt(), 1);
    QVERIFY(window->CrCollTargetDateOn->isChecked());
    QCOMPARE(m_messages->count(), 0);
}

void TestGetYpothF::saveAndLoadThroughTheDialogs()
{
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    const QString file = filePath(u"mine.cse"_s);
    QList<TOxalFileDialog> asked;
    // Plays the user who accepts the dialog. The dialog is copied before its file name is filled
    // in, so the list holds what the window asked for. The list is captured by reference, which is
    // why cleanup() removes this runner.
    Oxal_SetFileDialogRunner([&asked, file](TOxalFileDialog &dialog, QWidget *) {
        asked.append(dialog);
        dialog.FileName = file;
        return true;
    });
    setCaseRange(window, 9802, 9804);
    window->SaveL->trigger();
    QVERIFY(QFile::exists(file));
    // The window is emptied between saving and loading; otherwise the upper bound of 9804 would
    // still be there even if loading did nothing.
    window->ClearLExecute();
    window->LoadL->trigger();
    QCOMPARE(criterion(window->CaseGr, u"YP_ID"_s).Int2, 9804);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).Kind, dkSave);
    QCOMPARE(asked.at(0).Title, u"Καταγραφή Κριτηρίων Επιλογής Υποθέσεων"_s);
    QCOMPARE(asked.at(1).Title, u"Ανάκτηση Κριτηρίων Επιλογής Υποθέσεων"_s);
    QCOMPARE(asked.at(1).Filter, u"Κριτήρια Επιλογής Υποθέσεων (*.cse)|*.cse"_s);
    QCOMPARE(asked.at(1).DefaultExt, u"cse"_s);
    QCOMPARE(asked.at(1).InitialDir, m_info.FilesInfo->Private_Path);
}

// A criteria file is the user's to edit: a status list that tries to add a
// condition of its own must not widen the search.
void TestGetYpothF::widenedStatusListFindsNothingMore()
{
    const QString file = filePath(u"widened.cse"_s);
    QString error;
    QVERIFY(Vell_WriteCriteriaFile(file,
                                   {u"CCC-0|YP_ID|1|0|%1|%2"_s.arg(csFirstCase).arg(csLastCase),
                                    u"CCC-0|YP_STATUS|1|0|1910) or (1=1|Ενεργή"_s},
                                   error));
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    window->Restore_Criteria(file);
    // The odd status line must not simply be ignored: without a status condition the range alone
    // would find all five cases. The criterion stays active and matches nothing.
    QVERIFY(criterion(window->CaseGr, u"YP_STATUS"_s).IsAct);
    window->DoFindLExecute(TVell_GetYpothF::FindList);
    // Makes sure that a set was really built, so the empty list checked next comes from a search
    // that ran.
    QVERIFY(window->RecSetID >= 0);
    QCOMPARE(members(window->RecSetID), QList<int>{});
    QVERIFY(m_opened.isEmpty());

    // The counterpart: a plain list with a comma still works. Status 1960 gives 9803 and 1980
    // gives 9804.
    QVERIFY(Vell_WriteCriteriaFile(file,
                                   {u"CCC-0|YP_ID|1|0|%1|%2"_s.arg(csFirstCase).arg(csLastCase),
                                    u"CCC-0|YP_STATUS|1|0|1960,1980|Ενεργή"_s},
                                   error));
    window->Restore_Criteria(file);
    window->DoFindLExecute(TVell_GetYpothF::FindList);
    QCOMPARE(members(window->RecSetID), (QList<int>{9803, 9804}));
}

void TestGetYpothF::reopeningBringsTheCriteriaBack()
{
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    QCOMPARE(m_info.SelectCaseComplex_Holder != nullptr, true);
    QCOMPARE(window->BasCaption(), u"Αναζήτηση Υποθέσεων (Σύνθετη)"_s);
    setCaseRange(window, 9802, 9803);
    window->AddActionType(window->YFindL, 21);
    // Nothing is stored by hand here. Closing the window has to write the criteria to memory, and
    // the next opening has to read them back.
    closeAll();
    QVERIFY(!m_info.OnTheFly.GetYpothCriteria.isEmpty());
    window = openSearch();
    QVERIFY(window);
    QVERIFY(criterion(window->CaseGr, u"YP_ID"_s).IsAct);
    QCOMPARE(criterion(window->CaseGr, u"YP_ID"_s).Int1, 9802);
    QCOMPARE(TVell_GetYpothF::ActionTypes(window->YFindL), QList<int>{21});
    // Called while the search is open, the main window's entry must bring up the same window and
    // not build a second one.
    m_info.SelectCaseComplex_Holder();
    QCOMPARE(Find_WindowForm(TVell_GetYpothF::WindowKind, 0), window);
}

void TestGetYpothF::gridRowsAndHeadings()
{
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    // A row without a criterion is a heading. LinkTable holds a negative number for such a row,
    // and the -1 given to value() treats a row beyond the table in the same way.
    const auto headings = [](TOxalCrGrid *grid) {
        QStringList found;
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->LinkTable.value(row, -1) < 0)
                found << grid->Cell(0, row)->text();
        return found;
    };
    const QStringList caseHeadings = headings(window->CaseGr);
    QCOMPARE(caseHeadings.first(), u"Βασικά Πεδία"_s);
    QCOMPARE(caseHeadings.last(), u"Πρόσθετα"_s);
    QVERIFY(caseHeadings.contains(u"Οριζόμενα Αλφαριθμητικά"_s));
    QCOMPARE(headings(window->CustGr).first(), u"Βασικά Πεδία"_s);
    QCOMPARE(headings(window->AntiGr).first(), u"Βασικά Πεδία"_s);
    QCOMPARE(window->CaseGr->CritArr.at(0).StrID, u"YP_ID"_s);
    // The last criterion is found through the used count, as the array itself may be longer than
    // the part in use.
    QCOMPARE(window->CaseGr->CritArr.at(window->CaseGr->CritArrUsedCount() - 1).StrID, u"YP_WHEN_LUPD"_s);
    QCOMPARE(criterion(window->CaseGr, u"CUST__CRY_PERSON"_s).CrType, int(crtBitBtnWithKind));
    QCOMPARE(criterion(window->CaseGr, u"YP_STATUS"_s).CheckedItems->Count(), 4);
    QCOMPARE(criterion(window->CaseGr, u"YP_PLACE"_s).IntID, 7);
    bool userText = false;
    for (int i = 0; i < window->CaseGr->CritArrUsedCount(); ++i) {
        const TCritElemCtl &c = window->CaseGr->CritArr.at(i);
        if (!TVell_BaseGetYpothF::IsUserFieldCriterion(c))
            continue;
        // User field criteria have numbers between 10001 and 10499. Among them the test looks for
        // at least one text field below 10100, because a loop that met no user field at all would
        // pass without checking anything.
        QVERIFY2(c.IntID > 10000 && c.IntID < 10500, qPrintable(c.Descr));
        QVERIFY(c.Descr.endsWith(u':'));
        userText = userText || (c.IntID < 10100 && c.CrType == crtStr);
    }
    QVERIFY(userText);
    QCOMPARE(criterion(window->CustGr, u"CUST__PRICELIST"_s).CrType, int(crtBitBtn));
    QCOMPARE(criterion(window->AntiGr, u"ANTI__COLL__STRTYPE"_s).CrType, int(crtStr));
}

void TestGetYpothF::createSetAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("attr");
    QTest::addColumn<bool>("listed");
    // Only "keep" gives the set the attribute 1, and it opens no list. "Show" opens the list and
    // leaves the attribute at 0; "cancel" does neither.
    QTest::newRow("cancel") << Oxal_MsgCancelCaption() << 0 << false;
    QTest::newRow("show") << u"Εμφάνιση"_s << 0 << true;
    QTest::newRow("keep") << u"Δημιουργία Set"_s << 1 << false;
}

// The question with a text area is the real box, answered as a user would.
void TestGetYpothF::createSetAnswers()
{
    QFETCH(QString, button);
    QFETCH(int, attr);
    QFETCH(bool, listed);
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    setCaseRange(window, 9802, 9805);
    bool answered = false;
    // The box is modal and blocks inside trigger(), so the answer has to be scheduled beforehand;
    // the timer then fires within the box's own event loop.
    QTimer::singleShot(100, this, [&answered, button] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box)
            return;
        if (auto *memo = box->findChild<QPlainTextEdit *>())
            memo->setPlainText(u"Εκκρεμείς του πελάτη"_s);
        // Captions are compared without their "&" and "^" signs, so a shortcut mark in either text
        // does not hide the button.
        for (QPushButton *push : box->findChildren<QPushButton *>())
            if (push->text().remove(u'&') == QString(button).remove(u'&').remove(u'^')) {
                answered = true;
                push->click();
                return;
            }
        // Reached when no button has the wanted caption. Closing the box keeps the run from
        // hanging, and the flag stays false so the test fails at the next check.
        box->close();
    });
    window->DoCreateSetL->trigger();
    QVERIFY(answered);
    QCOMPARE(setAttr(window->RecSetID), attr);
    QCOMPARE(members(window->RecSetID).size(), 4);
    QCOMPARE(m_opened.size(), listed ? 1 : 0);
    // The text typed into the box is looked for only when the set was kept, where it becomes the
    // set's description.
    if (attr == 1)
        QCOMPARE(m_server.query(u"select RST_DESCR from T_RECSETS where RST_ID = ?"_s, {window->RecSetID})
                     .rows.value(0).value(0).toString(),
                 u"Εκκρεμείς του πελάτη"_s);
}

void TestGetYpothF::mainWindowRefreshReachesTheOpenSearch()
{
    QVERIFY(m_info.MainWindow_Hooks.GetYpoth_DisplayActivated_Holder);
    // Called with no search window open, before the first opening and again after closing: the
    // main window may refresh at either moment, and the call has to find nothing to do without
    // failing.
    m_info.MainWindow_Hooks.GetYpoth_DisplayActivated_Holder();
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    QCOMPARE(Vell_OpenCaseSearch(), window);
    setCaseRange(window, 1, 2);
    m_info.MainWindow_Hooks.GetYpoth_DisplayActivated_Holder();
    QCOMPARE(window->SBar.at(0)->GetFullHTMLText(), u" Υποθέσεων: <FONT color=\"clred\"><b>1</b></FONT>"_s);
    closeAll();
    QVERIFY(!Vell_OpenCaseSearch());
    m_info.MainWindow_Hooks.GetYpoth_DisplayActivated_Holder();
}

// The demo office's customer Παπαδόπουλος, picked as the customer picker
// hands him back, has two cases in progress begun within the year.
void TestGetYpothF::demoCustomerStatusAndBeginDate()
{
    // The person is looked up on the server because the demo data sets its own IDs. Exactly one
    // row is required before the values are used.
    const auto person = m_server.query(u"select SY_ID, SY_LNAME || ' ' || SY_FNAME from T_SYNALL where SY_AFM = '045123787'"_s).rows;
    QCOMPARE(person.size(), 1);
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    criterion(window->CaseGr, u"CUST__CRY_PERSON"_s).OnCriterioBtnClick(nullptr);
    m_info.Var_Arr[0] = person.at(0).at(0);
    m_info.Var_Arr[1] = person.at(0).at(1);
    window->CallBack(nullptr, 150, nullptr);
    TCritElemCtl &status = criterion(window->CaseGr, u"YP_STATUS"_s);
    status.Str1 = u"1960"_s;
    status.IsAct = true;
    TCritElemCtl &begins = criterion(window->CaseGr, u"YP_BEGDATE"_s);
    const QDate today = QDate::currentDate();
    // Turns a calendar date into the day count that the criteria use, with 30 December 1899 as day
    // 0. The range runs from one year ago up to and including today, so the result depends on the
    // day of the run.
    begins.Date1 = QDate(1899, 12, 30).daysTo(today.addYears(-1));
    begins.Date2 = QDate(1899, 12, 30).daysTo(today);
    begins.IsAct = true;
    window->DoFindL->trigger();
    QList<int> expected;
    // The expected IDs are read by archive number and sorted as members() sorts them, so the two
    // lists can be compared directly.
    for (const QList<QVariant> &row : m_server.query(u"select YP_ID from T_YPOTHES where YP_ARC1 in ('Α-101/2026', "
                                                     "'Π-201/2026') order by 1"_s).rows)
        expected.append(row.at(0).toInt());
    QCOMPARE(expected.size(), 2);
    QCOMPARE(members(window->RecSetID), expected);
    QCOMPARE(m_opened, (QList<TOpened>{{u"Vell_ShowCaseListOfSet"_s, window->RecSetID}}));
}

void TestGetYpothF::goSimpleOpensTheQuickSearch()
{
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    QVERIFY(!window->Shape1->isVisible());
    // Set to the other mode first, so the 0 checked below is seen to come from the action.
    m_info.OnTheFly.SelectCases_Mode = 1;
    window->GoSimpleL->trigger();
    // The search closes itself from within its own action and is deleted later, so pending
    // deletions are delivered before the window list is asked about it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(m_info.OnTheFly.SelectCases_Mode, 0);
    QVERIFY(!Find_WindowForm(TVell_GetYpothF::WindowKind, 0));
    TOxalFormF *quick = Find_WindowForm(TVell_getYpothSimpleF::WindowKind, 0);
    QVERIFY(quick);
    // The test closes the quick search itself, because closeAll() looks only for the complex one.
    quick->immed_exit = true;
    quick->CloseWindow();
}

void TestGetYpothF::unwritableFileIsReported()
{
    TVell_GetYpothF *window = openSearch();
    QVERIFY(window);
    // The folder does not exist, so the file cannot be created. Unlike reading a missing file,
    // which passes silently, a failed save has to bring exactly one message with some text.
    const QString file = filePath(u"no-such-folder/criteria.cse"_s);
    window->Store_Criteria(file);
    QVERIFY(!QFile::exists(file));
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(!m_messages->last().text.isEmpty());
}

// Supplies main() with an application object and runs the slots. The moc output is included below
// because a class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestGetYpothF)
#include "tst_GetYpothF.moc"
