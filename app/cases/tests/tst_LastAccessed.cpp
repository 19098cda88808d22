// The last-accessed lists on the offscreen platform against a real server
// of the test office: which entries each list and tab shows, what a row
// opens, the settings pages of each list and the settings read at start,
// and the entries the case card leaves when it is opened and stored.

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridGroupByBox.h>
#include <Oxal_IniFiles.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_Lookups.h>
#include <Vell_LastCasesF.h>
#include <Vell_LastSynallF.h>
#include <Vell_Registry.h>
#include <Vell_SelectCasesSettings.h>
#include <Vell_UserSettings.h>
#include <Vell_SetupCases.h>
#include <Vell_SetupPersons.h>
#include <Vell_UserRightsLoad.h>
#include <Vell_YpRec.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QGuiApplication>
#include <QHash>
#include <QScopeGuard>
#include <QMdiArea>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// IDs far above the small numbers are chosen by hand, so the rows inserted here can be told apart
// in the lists and addressed directly as window keys, such as 9851 for the card of the first case.
constexpr int laCaseWithCustomer = 9851, laCaseWithoutCustomer = 9852;
constexpr int laCustomer = 9861, laOpponent = 9862;
// One person of each kind, with the record type its card logs under.
const QList<QPair<int, int>> laPersonKinds{{1, 1}, {2, 2}, {8, 3}, {16, 4}, {64, 5}, {32, 6}, {1024, 7}};

// A click on the box itself: the box is as wide as its page.
void laClick(QCheckBox *box)
{
    // A click in the middle of the widget could land on empty space right of the caption and
    // toggle nothing. Six pixels from the left edge, at half the height, falls on the indicator
    // whatever the width of the page.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
}

// Folds the kind, a power of two up to 1024, into a small offset that still differs for the seven
// kinds in laPersonKinds: kind 64 gives 9934, kind 32 gives 9902, and kind 1024 gives 9924 because
// 1024 % 97 is 54. A kind added to the table must not share a remainder with another, or two
// persons would be inserted under one ID.
int laPersonOfKind(int kind)
{
    return 9870 + kind % 97;
}

// What a start reads of the logging: the lists' settings, and whether opened
// records are logged at all from the workstation's preferences.
void laLoadStartSettings()
{
    // Both reads work on the global Vell_ApplInfo, so initTestCase must have set it. init()
    // removes the ini file, so a first call in a test yields the defaults, and a second call after
    // a settings page was saved yields what that page wrote.
    Vell_Load_LastAccLogSettings();
    TOxalIniFile ini(Vell_ApplInfo->FilesInfo->Local_IniFName);
    Vell_ReadUserSettings(ini, *Vell_ApplInfo);
}

} // namespace

// One office, login, main window and registry serve the whole run, while init() and cleanup()
// around each data row empty the log table, drop the ini file and close the windows. A test
// usually writes log rows with addEntry(), opens a list through the registry, finds the window
// again by kind and key, and reads its rows with listed(). QtTest runs the slots in the order they
// are declared here.
class TestLastAccessed : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void demoOfficeFillsEveryList_data();
    void demoOfficeFillsEveryList();
    void cleanup();
    void cleanupTestCase();

    void casesListsShowTheirOwnEntries_data();
    void casesListsShowTheirOwnEntries();
    void personTabsListTheirRecordTypes_data();
    void personTabsListTheirRecordTypes();
    void personKindColours();
    void caseRowOpens_data();
    void caseRowOpens();
    void settingsPagesKeepTheirOwnValues_data();
    void settingsPagesKeepTheirOwnValues();
    void startupSettingsAndDefaults();
    void caseCardLeavesItsEntries();
    void showRoutinesBringTheOpenListForward();
    void failedReadGivesTheCursorBack();

private:
    // The third argument is the LASTACC_UPDATED mark: 1 for a record that was changed, 0 for one
    // that was only opened. The "changed only" box filters on it.
    void addEntry(int table, int record, int updated);
    QList<int> listed(TVellBaseLastGridF *window, const QString &field);
    // Counts the MDI subwindows, not the entries of the window array, so it shows what is really
    // open in the main window. Tests use it to prove that nothing extra was opened.
    int openWindows() const { return int(m_main->MdiArea()->subWindowList().size()); }
    int entries(int table, int record, int updated);
    void closeAll();

    TTestOffice m_office;
    std::unique_ptr<TTestWorkstation> m_station;
    std::unique_ptr<TVellGlobF> m_globals;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TVell_DM> m_registryDM;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Appl_Info and Vell_ApplInfo point at this member during the run, and it also owns the
    // registry. cleanupTestCase() therefore releases the registry and clears the pointers by hand
    // before the member goes.
    TVell_ApplInfo m_info;
    QTemporaryDir m_dir;
    int m_user = 0;
    // Log rows of the demo user by record type, counted right after the login. They have to be
    // remembered here because init() empties the table before the first test runs.
    QHash<int, int> m_demoEntries;
};

// The order matters: rows go into the database first, then comes the login, then the application
// globals that the main window and the registry are built on. The registry is last because it
// takes the application info and its own data module, and the two setup calls then add the windows
// and routes that the tests open.
void TestLastAccessed::initTestCase()
{
    Oxal_ClusterName = u"VELL_CLUSTER"_s;
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The last placeholder goes through the database function F_SEARCH_FORM, so the plain full
    // name is passed and the stored SY_SNAME is its search form.
    const QString person = u"insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_SNAME) "
                           "values (?, ?, '+', ?, ?, F_SEARCH_FORM(?))"_s;
    m_office.execute(person, {laCustomer, 1, u"Λαμπράκη"_s, u"Ιφιγένεια"_s, u"Λαμπράκη Ιφιγένεια"_s});
    m_office.execute(person, {laOpponent, 2, u"Ρήγας"_s, u"Κλεάνθης"_s, u"Ρήγας Κλεάνθης"_s});
    for (const auto &[kind, table] : laPersonKinds)
        m_office.execute(person, {laPersonOfKind(kind), kind, u"Πρόσωπο"_s, QString::number(table), u"Πρόσωπο"_s});
    const QString caseRow = u"insert into T_YPOTHES (YP_ID, YP_THEMA, YP_ARC1, YP_STATUS, YP_CUST, YP_ANTI, YP_BEGDATE) "
                            "values (?, ?, ?, 1910, ?, ?, current_date)"_s;
    m_office.execute(caseRow, {laCaseWithCustomer, u"Ανακοπή"_s, u"ΤΕΛ-1"_s, laCustomer, laOpponent});
    // Customer and opponent 0 stand for "none". caseRowOpens() uses this case to show that the two
    // person actions then open nothing.
    m_office.execute(caseRow, {laCaseWithoutCustomer, u"Χωρίς πελάτη"_s, u"ΤΕΛ-2"_s, 0, 0});

    m_station = std::make_unique<TTestWorkstation>(m_office, u"PC-62"_s);
    QVERIFY(m_station->logInDrainingByHand(u"DEMO"_s, Uni_UpperCase(TTestOffice::demoPassword())));
    m_user = m_station->user.User_id;
    // This must stay between the login and the first init(), which deletes the rows. Types beyond
    // the four that demoOfficeFillsEveryList() checks are counted too, so a data row for one of
    // them needs no change here.
    for (int table : {1, 2, 3, 4, 5, 6, 7, 9, 34})
        m_demoEntries[table] = m_office
                                   .query(u"select count(*) from T_LAST_ACCESSED where LASTACC_USER = ? and LASTACC_TABLE = ?"_s,
                                          {m_user, table})
                                   .rows.at(0)
                                   .at(0)
                                   .toInt();
    m_info.Init_Info();
    m_info.Appl_DisplayLang = 1;
    m_info.Appl_Level = 600;
    QVERIFY(QDir().mkpath(m_dir.filePath(u"Private"_s)));
    // Settings are kept in a temporary directory, so the run neither reads nor changes the ini
    // file of a real workstation. The directory has to exist before an ini file can be written
    // into it.
    m_info.FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
    m_info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
    Appl_Info = &m_info;
    Vell_ApplInfo = &m_info;
    User_Info = &m_station->user;
    m_globals = std::make_unique<TVellGlobF>();
    m_info.Appl_GlobalsForm = m_globals.get();
    m_info.Appl_DataModule = &m_station->dm;
    Vell_ReLoad_CurrUser(*m_globals, m_station->dm, m_station->user, false, false);
    Vell_Load_HelpTables(*m_globals, m_station->dm, 255, u"04.107"_s);
    m_main = std::make_unique<TOxalMainFormF>();
    m_info.MainForm = m_main.get();
    m_main->resize(1200, 900);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get(), 60000));
    // The registry gets a data module of its own, separate from the workstation's, built for the
    // same logged-in user. It has to outlive the registry, which is why cleanupTestCase() releases
    // them in the opposite order.
    m_registryDM = std::make_unique<TVell_DM>(m_info, m_station->user);
    m_info.Registry = std::make_unique<TVell_Registry>(m_info, *m_registryDM);
    Vell_SetupPersons(*m_info.Registry);
    Vell_SetupCases(*m_info.Registry);
}

// Brings back the state that tests change: the window array, the recorded messages, the log rows,
// the ini file and the logging settings in memory. Both the file and the memory copy must be
// reset, since a value left in either would hide whether a test's own settings were read.
void TestLastAccessed::init()
{
    Init_GlWindArray();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_office.execute(u"delete from T_LAST_ACCESSED"_s);
    // The application's own ini object is closed before the file is deleted, so the next use
    // starts from a missing file rather than from one still held open.
    m_info.CloseLocalIni();
    QFile::remove(m_info.FilesInfo->Local_IniFName);
    m_info.UserLogInfo = TUserLog_Info();
}

void TestLastAccessed::cleanup()
{
    // The windows are closed while the message recorder still exists, so a message raised during
    // closing reaches the recorder and does not wait for an answer.
    closeAll();
    m_messages.reset();
}

void TestLastAccessed::cleanupTestCase()
{
    // The main window goes first, while the registry, the data modules and the globals that its
    // forms may use are still there. Left to the destructor, m_info and its registry would be
    // destroyed before m_main, because members are released in reverse order of declaration.
    m_main.reset();
    m_info.Registry.reset();
    m_registryDM.reset();
    m_globals.reset();
    m_station.reset();
    // The globals point into this object and into the workstation that was just released, so they
    // are cleared rather than left dangling.
    Appl_Info = nullptr;
    Vell_ApplInfo = nullptr;
    User_Info = nullptr;
}

void TestLastAccessed::closeAll()
{
    // subWindowList() returns a list by value, so closing a form inside the loop does not disturb
    // the iteration. Subwindows whose widget is not a TOxalFormF are skipped, and the count check
    // below would then report them.
    for (QMdiSubWindow *frame : m_main->MdiArea()->subWindowList())
        if (auto *form = qobject_cast<TOxalFormF *>(frame->widget())) {
            form->immed_exit = true;
            form->CloseWindow();
        }
    // Closing may finish only in the event loop, so the check keeps processing events until no
    // subwindow is left or its timeout ends the function.
    QTRY_COMPARE(openWindows(), 0);
    // Forms released with deleteLater() are destroyed now and not during the next test. The window
    // array is reset only afterwards, so that no entry remains for a form that has gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Init_GlWindArray();
}

void TestLastAccessed::demoOfficeFillsEveryList_data()
{
    QTest::addColumn<int>("table");
    QTest::newRow("customers") << 1;
    QTest::newRow("opponents") << 2;
    QTest::newRow("case actions") << 9;
    QTest::newRow("case cards") << 34;
}

// The demo user finds rows in the three lists at the first login.
void TestLastAccessed::demoOfficeFillsEveryList()
{
    QFETCH(int, table);
    QVERIFY(m_demoEntries.value(table) > 0);
}

// Draws the ID from the generator, so later calls get higher IDs and the order of the calls is the
// order of the entries. The tests rely on this when they expect the newest entry first.
void TestLastAccessed::addEntry(int table, int record, int updated)
{
    m_office.execute(u"insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC, LASTACC_UPDATED) "
                     "values (gen_id(GEN_LASTACC_ID, 1), ?, ?, ?, ?)"_s,
                     {m_user, table, record, updated});
}

// Counts rows for one exact combination of record type, record and mark, so an opened and a
// changed entry of the same record are counted separately.
int TestLastAccessed::entries(int table, int record, int updated)
{
    return m_office
        .query(u"select count(*) from T_LAST_ACCESSED where LASTACC_USER = ? and LASTACC_TABLE = ? and LASTACC_REC = ? "
               "and LASTACC_UPDATED = ?"_s,
               {m_user, table, record, updated})
        .rows.at(0)
        .at(0)
        .toInt();
}

// The field's values of the rows, in the list's order.
QList<int> TestLastAccessed::listed(TVellBaseLastGridF *window, const QString &field)
{
    // Walks the window's own data set, not the grid, so it leaves the cursor past the last row; a
    // test that triggers a row action afterwards must call first() again. A data set that is not
    // open gives an empty list, which then fails the comparison instead of the read.
    QList<int> values;
    TOxalKbmClientQuery &rows = *window->LocRQ1;
    if (!rows.isActive())
        return values;
    for (rows.first(); !rows.eof(); rows.next())
        values.append(rows.fieldByName(field).asInteger());
    return values;
}

void TestLastAccessed::casesListsShowTheirOwnEntries_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("onlyChanged");
    QTest::addColumn<QList<int>>("cases");
    const int a = laCaseWithCustomer, b = laCaseWithoutCustomer;
    // The expected orders follow from the four inserts in the test, newest first. Cards get case a
    // with mark 1 and then case b with mark 0, so the list is b, a and the filter leaves a.
    // Actions get b with mark 1 and then a with mark 0, which gives a, b and leaves b.
    QTest::newRow("case cards") << int(TLastCasesF::CardsKind) << false << QList<int>{b, a};
    QTest::newRow("case cards, changed only") << int(TLastCasesF::CardsKind) << true << QList<int>{a};
    QTest::newRow("case actions") << int(TLastCasesF::ActionsKind) << false << QList<int>{a, b};
    QTest::newRow("case actions, changed only") << int(TLastCasesF::ActionsKind) << true << QList<int>{b};
}

void TestLastAccessed::casesListsShowTheirOwnEntries()
{
    QFETCH(int, kind);
    QFETCH(bool, onlyChanged);
    QFETCH(QList<int>, cases);
    addEntry(34, laCaseWithCustomer, 1);
    addEntry(9, laCaseWithoutCustomer, 1);
    addEntry(34, laCaseWithoutCustomer, 0);
    addEntry(9, laCaseWithCustomer, 0);
    // An entry of another user for the same case and type, inserted last. If the list did not
    // filter by user, case a would show up a second time and the expected lists would not match.
    m_office.execute(u"insert into T_LAST_ACCESSED (LASTACC_ID, LASTACC_USER, LASTACC_TABLE, LASTACC_REC) "
                     "values (gen_id(GEN_LASTACC_ID, 1), ?, 34, ?)"_s,
                     {m_user + 1000, laCaseWithCustomer});
    m_info.Registry->ShowWindow(kind, 0);
    auto *window = qobject_cast<TLastCasesF *>(Find_WindowForm(kind, 0));
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window, 60000));
    if (onlyChanged)
        laClick(window->KataxOn);
    QCOMPARE(window->KataxOn->isChecked(), onlyChanged);
    QCOMPARE(listed(window, u"YP_ID"_s), cases);
    QCOMPARE(window->View1->columnByFieldName(u"LASTACC_UPDATED"_s)->caption, u"Με Αλλαγή"_s);
    // The query delivers YP_ID, which listed() has just read, but the grid must not show the raw
    // ID as a column.
    QVERIFY(!window->View1->columnByFieldName(u"YP_ID"_s));
    // The choice is kept with the window.
    window->CloseWindow();
    // The window has to be gone before it is asked for again. Otherwise ShowWindow() could bring
    // the old one forward, and the box would prove nothing about the stored choice.
    QTRY_COMPARE(openWindows(), 0);
    m_info.Registry->ShowWindow(kind, 0);
    window = qobject_cast<TLastCasesF *>(Find_WindowForm(kind, 0));
    QVERIFY(window);
    QCOMPARE(window->KataxOn->isChecked(), onlyChanged);
}

void TestLastAccessed::personTabsListTheirRecordTypes_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QList<int>>("kinds");
    // This is laPersonKinds read backwards, because the entries are added in that order and the
    // newest comes first. The other tabs hold one kind each.
    QTest::newRow("all") << u"Όλοι"_s << QList<int>{1024, 32, 64, 16, 8, 2, 1};
    QTest::newRow("customers") << u"Πελάτες"_s << QList<int>{1};
    QTest::newRow("opponents") << u"Αντίδικοι"_s << QList<int>{2};
    QTest::newRow("bailiffs") << u"Δικ.Επιμελητές"_s << QList<int>{64};
    QTest::newRow("external lawyers") << u"Εξωτ.Δικηγόροι"_s << QList<int>{16};
    QTest::newRow("notaries") << u"Συμβολαιογράφοι"_s << QList<int>{32};
    QTest::newRow("contacts") << u"Επαφές"_s << QList<int>{1024};
    QTest::newRow("opponents' lawyers") << u"Δικηγ.Αντιδίκων"_s << QList<int>{8};
}

void TestLastAccessed::personTabsListTheirRecordTypes()
{
    QFETCH(QString, tab);
    QFETCH(QList<int>, kinds);
    for (const auto &[kind, table] : laPersonKinds)
        addEntry(table, laPersonOfKind(kind), 0);
    // A case entry among the persons, which must not turn up on any tab, including the one that
    // shows all kinds.
    addEntry(34, laCaseWithCustomer, 0);
    Vell_ShowLastPersons();
    auto *window = qobject_cast<TLastSynallF *>(Find_WindowForm(TLastSynallF::WindowKind, 0));
    QVERIFY(window);
    int index = -1;
    // The tab is looked up by its caption, so the data rows do not depend on the tab order. An
    // index of -1 after the loop means that the caption is missing.
    for (int i = 0; i < window->TB->count(); ++i)
        if (window->TB->tabText(i) == tab)
            index = i;
    QVERIFY(index >= 0);
    window->TB->setCurrentIndex(index);
    QCOMPARE(listed(window, u"SY_KIND"_s), kinds);
    // The group-by box belongs to the first tab only, where the kinds are mixed; on a tab with a
    // single kind it must be hidden or absent.
    QCOMPARE(window->View1->groupByBox() && window->View1->groupByBox()->isVisible(), index == 0);
    window->CloseWindow();
    QTRY_COMPARE(openWindows(), 0);
    TOxalIniFile ini(m_info.FilesInfo->Local_IniFName);
    // The tab index is written when the window closes, so the file is read only after the window
    // has gone. The default -1 cannot equal a real index, so a missing key fails the check.
    QCOMPARE(ini.ReadInteger(u"LAST_SYNALL"_s, u"Tab"_s, -1), index);
}

void TestLastAccessed::personKindColours()
{
    addEntry(1, laPersonOfKind(1), 1);
    addEntry(2, laPersonOfKind(2), 0);
    Vell_ShowLastPersons();
    auto *window = qobject_cast<TLastSynallF *>(Find_WindowForm(TLastSynallF::WindowKind, 0));
    QVERIFY(window);
    QVERIFY(window->Kind_Col);
    QCOMPARE(window->Kind_Col->caption, u"Είδος"_s);
    const int kindColumn = window->View1->indexOfColumn(window->Kind_Col);
    QString text = u"?"_s;
    // The column handlers are called directly, without painting, which makes the result
    // independent of the offscreen rendering. The text starts as "?" to show that the handler
    // replaces it with the description of kind 2.
    window->Kind_Col->onGetDisplayText(*window->Kind_Col, 0, 2, text);
    QCOMPARE(text, Vell_Get_SynallKindDescr(2, 1));
    TOxalGridCellDraw cell;
    cell.row = 0; // the newest: the opponent
    // The handler sets the colour but returns false, so both the return value and the changed cell
    // are checked.
    QVERIFY(!window->Kind_Col->onCustomDrawCell(*window->Kind_Col, cell));
    QCOMPARE(window->View1->value(0, kindColumn).toInt(), 2);
    QCOMPARE(cell.textColor, QColor(128, 0, 0));
    cell = TOxalGridCellDraw();
    cell.row = 1;
    cell.selected = true;
    window->Kind_Col->onCustomDrawCell(*window->Kind_Col, cell);
    // For a selected row either of two backgrounds is accepted, since the test does not control
    // whether the grid has the focus.
    QVERIFY(cell.background == QColor(0, 0, 128) || cell.background == QColor(0xE2, 0xE2, 0xE2));
}

void TestLastAccessed::caseRowOpens_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("caseID");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("openedKind"); // the window kind opened, 0 for nothing
    QTest::addColumn<int>("openedKey");  // the window's key
    const int a = laCaseWithCustomer, none = laCaseWithoutCustomer;
    // The same action depends on the list it is triggered from: GotocaseL opens window kind 300,
    // the card, from the card list, but kind 301, the actions, from the actions list. GotoEnergL
    // leads to 301 from the card list as well. The person windows use the person's ID as key, not
    // the case's.
    QTest::newRow("card list, the card") << int(TLastCasesF::CardsKind) << a << u"GotocaseL"_s << 300 << a;
    QTest::newRow("actions list, the actions") << int(TLastCasesF::ActionsKind) << a << u"GotocaseL"_s << 301 << a;
    QTest::newRow("card list, the actions") << int(TLastCasesF::CardsKind) << a << u"GotoEnergL"_s << 301 << a;
    QTest::newRow("the customer") << int(TLastCasesF::CardsKind) << a << u"GotoCustL"_s << 401 << laCustomer;
    QTest::newRow("the opponent") << int(TLastCasesF::ActionsKind) << a << u"GotoAntiL"_s << 402 << laOpponent;
    QTest::newRow("no customer") << int(TLastCasesF::CardsKind) << none << u"GotoCustL"_s << 0 << 0;
    QTest::newRow("no opponent") << int(TLastCasesF::ActionsKind) << none << u"GotoAntiL"_s << 0 << 0;
}

void TestLastAccessed::caseRowOpens()
{
    QFETCH(int, kind);
    QFETCH(int, caseID);
    QFETCH(QString, action);
    QFETCH(int, openedKind);
    QFETCH(int, openedKey);
    addEntry(kind == TLastCasesF::CardsKind ? 34 : 9, caseID, 0);
    m_info.Registry->ShowWindow(kind, 0);
    auto *window = qobject_cast<TLastCasesF *>(Find_WindowForm(kind, 0));
    QVERIFY(window);
    QCOMPARE(listed(window, u"YP_ID"_s), QList<int>{caseID});
    // listed() has left the cursor behind the last row, and the actions work on the current row,
    // so it is moved back to the only entry.
    window->LocRQ1->first();
    const QList<QAction *> actions{window->GotocaseL, window->GotoEnergL, window->GotoCustL, window->GotoAntiL};
    const QStringList names{u"GotocaseL"_s, u"GotoEnergL"_s, u"GotoCustL"_s, u"GotoAntiL"_s};
    actions.at(names.indexOf(action))->trigger();
    if (openedKind == 0) {
        // Only the list itself may be open, and no message may have appeared: a case without the
        // person is passed over silently.
        QCOMPARE(openWindows(), 1);
        QCOMPARE(m_messages->count(), 0);
    } else {
        QVERIFY(Find_WindowForm(openedKind, openedKey));
    }
}

void TestLastAccessed::settingsPagesKeepTheirOwnValues_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("maxKey");
    QTest::addColumn<QString>("logKey");
    QTest::addColumn<QString>("otherMaxKey");
    QTest::newRow("case cards") << int(TLastCasesF::CardsKind) << u"MaxLogCases"_s << u"LogCases"_s
                                << u"MaxLogCasesEnerg"_s;
    QTest::newRow("case actions") << int(TLastCasesF::ActionsKind) << u"MaxLogCasesEnerg"_s << u"LogCasesEnerg"_s
                                  << u"MaxLogCases"_s;
}

void TestLastAccessed::settingsPagesKeepTheirOwnValues()
{
    QFETCH(int, kind);
    QFETCH(QString, maxKey);
    QFETCH(QString, logKey);
    QFETCH(QString, otherMaxKey);
    const bool cards = kind == TLastCasesF::CardsKind;
    // Two different limits, 41 and 42, reveal a page that reads or writes the other list's
    // setting. After 7 is saved from the card list the pair must be 7 and 42, from the actions
    // list 41 and 7.
    m_info.UserLogInfo.Max_LastCases = 41;
    m_info.UserLogInfo.Max_LastCaseEnerg = 42;
    m_info.UserLogInfo.Last_CasesLOg = true;
    m_info.UserLogInfo.Last_CaseEnergLog = true;
    m_info.Registry->ShowWindow(kind, 0);
    auto *window = qobject_cast<TLastCasesF *>(Find_WindowForm(kind, 0));
    QVERIFY(window);
    QCOMPARE(window->MaxEd->value(), cards ? 41 : 42);
    QVERIFY(window->LogOn->isChecked());
    window->DoSettingsL->trigger();
    QCOMPARE(window->PG->currentIndex(), window->SetPageIdx);
    QVERIFY(!window->GotocaseL->isVisible() && !window->DoSettingsL->isVisible() && window->GotoGridL->isVisible());
    window->MaxEd->setValue(7);
    laClick(window->LogOn);
    QTest::mouseClick(window->SaveB, Qt::LeftButton);
    QCOMPARE(m_info.UserLogInfo.Max_LastCases, cards ? 7 : 41);
    QCOMPARE(m_info.UserLogInfo.Max_LastCaseEnerg, cards ? 42 : 7);
    QCOMPARE(m_info.UserLogInfo.Last_CasesLOg, !cards);
    QCOMPARE(m_info.UserLogInfo.Last_CaseEnergLog, cards);
    window->GotoGridL->trigger();
    QCOMPARE(window->PG->currentIndex(), 0);
    QVERIFY(window->GotocaseL->isVisible() && !window->GotoGridL->isVisible());
    TOxalIniFile ini(m_info.FilesInfo->Local_IniFName);
    // The defaults -1 and true differ from the expected 7 and false, so a key that was not written
    // cannot pass. The last check shows that the save leaves the other list's limit out of the
    // file altogether, which init() had removed.
    QCOMPARE(ini.ReadInteger(u"LASTACC_LOG_SETTINGS"_s, maxKey, -1), 7);
    QCOMPARE(ini.ReadBool(u"LASTACC_LOG_SETTINGS"_s, logKey, true), false);
    QVERIFY(!ini.ValueExists(u"LASTACC_LOG_SETTINGS"_s, otherMaxKey));
}

void TestLastAccessed::startupSettingsAndDefaults()
{
    laLoadStartSettings();
    // A reference, so it keeps showing the current settings after m_info.UserLogInfo is assigned
    // anew further down.
    const TUserLog_Info &log = m_info.UserLogInfo;
    QVERIFY(log.User_DbLog_Enabled && log.Last_SynallLog && log.Last_CasesLOg && log.Last_CaseEnergLog
            && log.Last_LGDocsLog);
    QCOMPARE((QList<int>{log.Max_LastCust, log.Max_lastAnti, log.Max_lastEdik, log.max_lastAdik, log.Max_lastDEP,
                         log.Max_lastSymb, log.max_lastepaf, log.Max_LastCaseEnerg, log.Max_LastCases,
                         log.Max_LastLGDocs}),
             (QList<int>{100, 100, 10, 10, 30, 10, 50, 100, 100, 100}));

    // The persons' page writes its eight keys, read back at the next start.
    Vell_ShowLastPersons();
    auto *window = qobject_cast<TLastSynallF *>(Find_WindowForm(TLastSynallF::WindowKind, 0));
    QVERIFY(window);
    QCOMPARE(window->DepMaxed->value(), 30);
    const QList<QSpinBox *> edits{window->CustMaxEd, window->AntiMaxEd, window->EdikMaxEd, window->AdikMaxEd,
                                  window->DepMaxed,  window->SymbMaxEd, window->EpafMaxEd};
    // The boxes get the values 1 to 7 in the order of the list compared below, so two swapped keys
    // would show up as swapped numbers.
    for (int i = 0; i < edits.size(); ++i)
        edits.at(i)->setValue(i + 1);
    laClick(window->LogOn);
    window->SaveSettL->trigger();
    // The settings in memory are thrown away first; only what the page wrote to the ini file can
    // bring 1 to 7 back. The limit for cases, which this page does not own, returns to its default
    // of 100.
    m_info.UserLogInfo = TUserLog_Info();
    laLoadStartSettings();
    QCOMPARE((QList<int>{log.Max_LastCust, log.Max_lastAnti, log.Max_lastEdik, log.max_lastAdik, log.Max_lastDEP,
                         log.Max_lastSymb, log.max_lastepaf}),
             (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    QVERIFY(!log.Last_SynallLog);
    QCOMPARE(log.Max_LastCases, 100);
}

void TestLastAccessed::caseCardLeavesItsEntries()
{
    laLoadStartSettings();
    Vell_ShowCaseCard(laCaseWithCustomer);
    auto *card = qobject_cast<TYpRecF *>(Find_WindowForm(TYpRecF::WindowKind, laCaseWithCustomer));
    QVERIFY(card);
    // Opening the card must leave one entry marked 0 and none marked 1. The check waits, so the
    // entry does not have to be written by the time the show routine returns.
    QTRY_COMPARE(entries(34, laCaseWithCustomer, 0), 1);
    QCOMPARE(entries(34, laCaseWithCustomer, 1), 0);
    card->show();
    QApplication::setActiveWindow(card->window());
    card->DoEnterEditL->trigger();
    card->ThemaEd->setFocus();
    // The Greek letters are sent as text with an unknown key code, because QTest's character
    // overloads are meant for plain Latin input.
    for (const QChar letter : u" κατά διαταγής"_s)
        QTest::sendKeyEvent(QTest::Click, card->ThemaEd, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    // A value the store does not produce here, so that the 1 expected below can only come from
    // this F12 and not from an earlier result.
    card->Update_res = -99;
    QTest::keyClick(card->ThemaEd, Qt::Key_F12);
    QCOMPARE(card->Update_res, 1);
    QTRY_COMPARE(entries(34, laCaseWithCustomer, 1), 1);
    // Storing the card must not log the case under type 9, which feeds the actions list.
    QCOMPARE(entries(9, laCaseWithCustomer, 0) + entries(9, laCaseWithCustomer, 1), 0);

    Vell_ShowLastCases();
    auto *list = qobject_cast<TLastCasesF *>(Find_WindowForm(TLastCasesF::CardsKind, 0));
    QVERIFY(list);
    // value(0) gives 0 for an empty list, so a missing row fails the comparison instead of
    // asserting on the index.
    QCOMPARE(listed(list, u"YP_ID"_s).value(0), laCaseWithCustomer);
}

void TestLastAccessed::showRoutinesBringTheOpenListForward()
{
    const TVell_CasesRoutes &routes = m_info.Registry->Routes.Cases;
    // The three routes are run twice each. Three open windows at the end, not six, show that the
    // second run found the window from the first.
    for (const TVell_Route<void()> *route :
         {&routes.Vell_ShowLastPersons, &routes.Vell_ShowLastCases, &routes.Vell_ShowLastCaseActions}) {
        QVERIFY(route->IsFilled());
        route->Run(route->Name());
        route->Run(route->Name());
    }
    QCOMPARE(openWindows(), 3);
    QVERIFY(Find_WindowForm(TLastSynallF::WindowKind, 0));
    QCOMPARE(Find_WindowForm(TLastCasesF::CardsKind, 0)->BasCaption(), u"ΤΕΛΕΥΤΑΙΕΣ ΑΝΟΙΓΜΕΝΕΣ ΚΑΡΤΕΣ ΥΠΟΘΕΣΕΩΝ"_s);
    QCOMPARE(Find_WindowForm(TLastCasesF::ActionsKind, 0)->BasCaption(), u"ΤΕΛΕΥΤΑΙΕΣ ΑΝΟΙΓΜΕΝΕΣ ΚΙΝΗΣΕΙΣ ΥΠΟΘΕΣΕΩΝ"_s);
}

// The macro supplies main(), which creates the application before the test object. The test
// defined below it is a declared slot like the others and runs last, following its place in the
// class.
QTEST_MAIN(TestLastAccessed)
// A list that cannot be read says so, gives the cursor back and reads
// again once the database answers.
void TestLastAccessed::failedReadGivesTheCursorBack()
{
    addEntry(34, laCaseWithCustomer, 1);
    m_info.Registry->ShowWindow(TLastCasesF::CardsKind, 0);
    auto *window = qobject_cast<TLastCasesF *>(Find_WindowForm(TLastCasesF::CardsKind, 0));
    QVERIFY(window);
    QCOMPARE(listed(window, u"YP_ID"_s), QList<int>{laCaseWithCustomer});
    // Renaming the column makes the window's next read fail on the server while the connection
    // stays usable, so the recovery can be tried with the same window.
    m_office.execute(u"alter table T_LAST_ACCESSED alter column LASTACC_UPDATED to LASTACC_CHANGED"_s);
    // A failed check returns from the function at once. The guard then renames the column back,
    // since init() only deletes rows and would not repair the table.
    auto renamedBack = qScopeGuard(
        [this] { m_office.execute(u"alter table T_LAST_ACCESSED alter column LASTACC_CHANGED to LASTACC_UPDATED"_s); });
    try {
        // Read_Data() has to handle the failure itself. An exception that escapes is turned into a
        // test failure with its text, as it would otherwise leave the test function.
        window->Read_Data();
    } catch (const std::exception &error) {
        QFAIL(error.what());
    }
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().buttons, QStringList{u"&ΟΚ"_s});
    QVERIFY(!m_messages->last().text.isEmpty());
    // A grid left locked after the failure would not show the rows of the next read, which is why
    // rowCount() is checked at the end besides the data set.
    QVERIFY(!window->View1->isLocked());
    // The guard is dismissed before the explicit rename, because a second one would look for a
    // column that no longer has that name.
    renamedBack.dismiss();
    m_office.execute(u"alter table T_LAST_ACCESSED alter column LASTACC_CHANGED to LASTACC_UPDATED"_s);
    addEntry(34, laCaseWithoutCustomer, 1);
    window->Read_Data();
    QCOMPARE(listed(window, u"YP_ID"_s), (QList<int>{laCaseWithoutCustomer, laCaseWithCustomer}));
    QCOMPARE(window->View1->rowCount(), 2);
}

#include "tst_LastAccessed.moc"
