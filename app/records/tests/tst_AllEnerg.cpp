// The action list of a set on the offscreen platform against a real server
// of the test office: the union over the three action tables and its tabs,
// picking and showing a set, the row-limit warning, the refusals of opening
// from a row, saving the set and the tabs' layouts.
#include <Tavrion_RouteRecorder.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_WindowDriver.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_BitBtn.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_AllEnerg.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_OneEnClass.h>
#include <Vell_OneEnCustomF.h>
#include <Vell_Registry.h>
#include <Vell_SetupCases.h>
#include <Vell_SetupDocuments.h>
#include <Vell_SetupRecords.h>
#include <Vell_SelectRecSet.h>
#include <Vell_TreeCodes.h>
#include <Vell_UserRightsLoad.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Fixed IDs for the sets of these tests; cleanup() deletes both after each test.
constexpr int actionListSetID = 8701;
constexpr int otherSetID = 8702;
// The three codes are single bits that name the table of an action in RSD_RECTYPE. Their sum, 1024
// + 2048 + 4096 = 7168, is the record type addSet() writes for a set of actions.
constexpr int energTable = 1024;
constexpr int economTable = 2048;
constexpr int relFilesTable = 4096;
// Action IDs of the tests' own rows, far above the demo office's.
constexpr int firstTestAction = 870000;

// Action types of the test office by their tree code.
constexpr int progressType = 1001;  // 010070010000 Δικάσιμος
constexpr int otherType = 1007;     // 100010000000 Τηλεφωνική επικοινωνία
constexpr int freeType = 981;       // 900010000000 Προσωπικό γεγονός
constexpr int feeType = 1004;       // 040010010000 Αμοιβή παράστασης
constexpr int stampType = 1005;     // 040040030100 Δικαστικό ένσημο
constexpr int wordType = 1006;      // 080010010000 Υπόμνημα (Word)
constexpr int protectedType = 90;   // 080170000000 Προστατευμένα Έγγραφα

// One action row to insert. The table code decides which fields count: debit and credit are stored
// only for economTable, fileName only for relFilesTable, and int3 for all three.
struct TTestAction
{
    int table;
    int id;
    int type;
    double debit = 0;
    double credit = 0;
    QString fileName;
    int int3 = 0;
};

// Runs `action` on the next modal box once it is shown.
void whenBoxShown(std::function<void(TOxalAlertF *)> action)
{
    // The box blocks its caller in its own event loop, so this must be called before the action
    // that opens the box; the timer keeps ticking inside that loop.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        // Another modal window, or a box not yet visible, means waiting for the next tick.
        auto *box = qobject_cast<TOxalAlertF *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped before the action runs, since the action may process events and a second tick
        // would answer the box twice. deleteLater is used because the timer is still inside its
        // own signal.
        timer->stop();
        timer->deleteLater();
        action(box);
    });
    timer->start();
}

// Takes the files that the program hands to the desktop.
class TAllEnergDesktop : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices calls this slot by its name, given as text in setUrlHandler, so renaming it
    // breaks the link without a compile error.
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

// Each test inserts its own actions and a set holding them, opens the list on that set and checks
// what the window shows. The server and the window desk live for the whole run, while the message
// recorder is new for each test and the list window and the inserted rows are removed after it.
// Changes to anything longer-lived, such as the case or the registry, must be undone by the test
// itself, which is done with scope guards so that a failed check restores them too.
class TestAllEnerg : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs the first two once around the whole run, and init() and cleanup() around every
    // test and every data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void economicMovesOnly();
    void tabsLetThroughTheirKind_data();
    void tabsLetThroughTheirKind();
    void sameIDInTwoTablesIsTwoRows();
    void pickedSetWaitsForDisplay();
    void openingAgainReplacesTheSet();
    void rowLimitWarning_data();
    void rowLimitWarning();
    void opponentMissing();
    void linkedFileRefusals_data();
    void linkedFileRefusals();
    void actionCardOpensItsFileWithTheDesktop();
    void savingStoresDescriptionAndAttribute();
    void tabLayoutsComeBack();
    void sharedColumnsHoldTheLevel2Group();
    void threadOpponentsAfterTheQuestion_data();
    void threadOpponentsAfterTheQuestion();
    void rowOpensItsCaseAndSet_data();
    void rowOpensItsCaseAndSet();

private:
    // The actions must be stored apart from the set: addSet() only refers to them by table and ID.
    void addActions(const QList<TTestAction> &actions);
    void addSet(int id, const QList<TTestAction> &members, int inactive = 0, int attr = 0);
    TVell_AllEnergF *openList(int setID);
    // The "RSD_RECTYPE;EN_ID" keys the list lets through on the tab.
    QStringList keysOnTab(TVell_AllEnergF &list, int tab);
    TOxalGridColumn *column(TVell_AllEnergF &list, const QString &field);

    // Declared before the desk, which is built on it, so that it is also destroyed after it.
    TTestOffice m_server;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // The case that owns all the inserted actions, chosen in initTestCase().
    int m_case = 0;
};

void TestAllEnerg::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_server);
    QVERIFY(m_desk->open(1200, 900));
    m_desk->info.Appl_Level = 600;
    Vell_InitEnTypeRoots();
    // The case must have an opponent: the test of a missing opponent takes it away and puts it
    // back, and the thread test expects to find it in the rows.
    const auto cases = m_server.query(u"select first 1 YP_ID from T_YPOTHES where YP_ANTI > 0 order by YP_ID"_s).rows;
    QCOMPARE(cases.size(), 1);
    m_case = cases.at(0).at(0).toInt();
}

void TestAllEnerg::cleanupTestCase()
{
    m_desk.reset();
}

void TestAllEnerg::init()
{
    Init_GlWindArray();
    // A fresh recorder starts each test at zero messages, which the exact counts below rely on.
    m_messages = std::make_unique<TOxalMessageRecorder>();
    // Set again each time because rowLimitWarning() lowers it to a few rows.
    m_desk->info.MaxRR.MaxYpEnergGen = 10000;
}

void TestAllEnerg::cleanup()
{
    // The window goes first, while its rows and the message recorder still exist.
    Test_DiscardWindowOfKind(TVell_AllEnergF::WindowKind);
    m_messages.reset();
    // All test rows lie at 870000 or above, so one bound clears each table without listing the
    // IDs.
    for (const QString &table : {u"T_ENERG"_s, u"T_ECONOM"_s, u"T_RELFILES"_s})
        m_server.execute(u"delete from %1 where EN_ID >= ?"_s.arg(table), {firstTestAction});
    m_server.execute(u"delete from T_RECSETS where RST_ID in (?, ?)"_s, {actionListSetID, otherSetID});
}

// Inserts the columns common to the three tables first, then fills the columns of the particular
// table with a second statement. Every action belongs to m_case and is dated today by the server.
void TestAllEnerg::addActions(const QList<TTestAction> &actions)
{
    for (const TTestAction &a : actions) {
        // Any code other than the two named here falls through to T_ENERG.
        const QString table = a.table == economTable ? u"T_ECONOM"_s : a.table == relFilesTable ? u"T_RELFILES"_s : u"T_ENERG"_s;
        m_server.execute(u"insert into %1 (EN_ID, EN_CATEG, EN_YPOTH, EN_DATE, EN_STATUS, EN_MEMO, EN_INT3) "
                         "values (?, ?, ?, current_date, '-', 'Ενέργεια δοκιμής', ?)"_s.arg(table),
                         {a.id, a.type, m_case, a.int3});
        if (a.table == economTable)
            m_server.execute(u"update T_ECONOM set EN_DEBIT = ?, EN_CREDIT = ? where EN_ID = ?"_s, {a.debit, a.credit, a.id});
        if (a.table == relFilesTable)
            m_server.execute(u"update T_RELFILES set EN_FNAME = ? where EN_ID = ?"_s, {a.fileName, a.id});
    }
}

// Stores a set header and one detail row per member. The first `inactive` members are marked 0 and
// the others 1. With three members and inactive = 1 the header counts 3 records and 2 active, and
// the details carry 0, 1, 1.
void TestAllEnerg::addSet(int id, const QList<TTestAction> &members, int inactive, int attr)
{
    // Removes a header left under the same fixed ID, for instance by a broken run, so that the
    // insert cannot collide.
    m_server.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {id});
    m_server.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_ATTR, "
                     "RST_NUMOFRECS, RST_NUMOFRECS_ACT) values (?, 'Ενέργειες δοκιμής', 7168, ?, ?, ?, ?, ?)"_s,
                     {id, User_Info->User_id, User_Info->User_id, attr, members.size(), members.size() - inactive});
    int row = 0;
    // The counter is compared before it grows, so exactly the leading members become inactive; the
    // order of the list therefore matters.
    for (const TTestAction &a : members)
        m_server.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                         "values (0, ?, ?, ?, ?)"_s,
                         {id, a.id, a.table, row++ < inactive ? 0 : 1});
}

// Opens the list through the public function and then looks the window up by kind under key 0. The
// result is null when no such window is open, so callers check it first.
TVell_AllEnergF *TestAllEnerg::openList(int setID)
{
    Vell_ShowEnergListOfSet(setID);
    return qobject_cast<TVell_AllEnergF *>(Find_WindowForm(TVell_AllEnergF::WindowKind, 0));
}

// Selects the tab, reads every row its filter lets through and returns the keys. The tab stays
// selected afterwards and the cursor stands at the end, which the callers must allow for.
QStringList TestAllEnerg::keysOnTab(TVell_AllEnergF &list, int tab)
{
    list.TB->setCurrentIndex(tab);
    QStringList keys;
    TOxalDataSet &data = *list.GAllEnQ;
    for (data.first(); !data.eof(); data.next())
        keys << u"%1;%2"_s.arg(data.fieldByName(u"RSD_RECTYPE"_s).asInteger()).arg(data.fieldByName(u"EN_ID"_s).asInteger());
    // Sorted as text, so expected lists must be in text order: "1024;870002" comes before
    // "2048;870001" although its ID is higher.
    keys.sort();
    return keys;
}

// Gives null when the grid has no column for the field, which the thread test uses as its check.
TOxalGridColumn *TestAllEnerg::column(TVell_AllEnergF &list, const QString &field)
{
    return list.View1->columnByFieldName(field);
}

// A set of money moves alone must fill the economic tab, leave the action and file tabs empty, and
// bring the money columns with it.
void TestAllEnerg::economicMovesOnly()
{
    const QList<TTestAction> moves = {{economTable, firstTestAction, feeType, 150.0, 0},
                                      {economTable, firstTestAction + 1, stampType, 0, 12.5}};
    addActions(moves);
    addSet(actionListSetID, moves);
    TVell_AllEnergF *list = openList(actionListSetID);
    QVERIFY(list);
    QCOMPARE(list->GAllEnQ->recordCount(), 2);
    QVERIFY(keysOnTab(*list, 1).isEmpty());
    QCOMPARE(keysOnTab(*list, 2), (QStringList{u"2048;870000"_s, u"2048;870001"_s}));
    // These checks depend on tab 2 still being selected by the keysOnTab() call above.
    QVERIFY(column(*list, u"EN_DEBIT"_s)->visible);
    QVERIFY(column(*list, u"EN_CREDIT"_s)->visible);
    // The row is sought by its ID, so the test does not depend on the order of the rows.
    QVERIFY(list->GAllEnQ->locate(u"EN_ID"_s, QVariantList{firstTestAction}));
    QCOMPARE(list->GAllEnQ->fieldByName(u"EN_DEBIT"_s).asFloat(), 150.0);
    QVERIFY(list->GAllEnQ->locate(u"EN_ID"_s, QVariantList{firstTestAction + 1}));
    QCOMPARE(list->GAllEnQ->fieldByName(u"EN_CREDIT"_s).asFloat(), 12.5);
    QVERIFY(keysOnTab(*list, 3).isEmpty());
    // Tab 3 is now selected: the files tab hides the amounts, keeps them out of the column chooser
    // and shows the file name instead.
    QVERIFY(!column(*list, u"EN_DEBIT"_s)->visible);
    QVERIFY(!column(*list, u"EN_CREDIT"_s)->offeredInChooser());
    QVERIFY(column(*list, u"EN_FNAME"_s)->visible);
}

void TestAllEnerg::tabsLetThroughTheirKind_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("type");
    // Holds the indexes of all the tabs on which the action must appear; on the others the list
    // must be empty.
    QTest::addColumn<QList<int>>("tabs");
    QTest::newRow("progress 01") << energTable << progressType << QList<int>{0, 1};
    QTest::newRow("other actions 10") << energTable << otherType << QList<int>{0, 4};
    // A free action has no tab of its own and is seen only on tab 0.
    QTest::newRow("free action 90") << energTable << freeType << QList<int>{0};
    QTest::newRow("economic 04") << economTable << feeType << QList<int>{0, 2};
    QTest::newRow("related file 08") << relFilesTable << wordType << QList<int>{0, 3};
}

void TestAllEnerg::tabsLetThroughTheirKind()
{
    QFETCH(int, table);
    QFETCH(int, type);
    QFETCH(QList<int>, tabs);
    const QList<TTestAction> actions = {{table, firstTestAction, type}};
    addActions(actions);
    addSet(actionListSetID, actions);
    TVell_AllEnergF *list = openList(actionListSetID);
    QVERIFY(list);
    const QString key = u"%1;%2"_s.arg(table).arg(firstTestAction);
    // All five tabs are visited, so a row that shows up where it does not belong fails just like a
    // missing one.
    for (int tab = 0; tab < 5; ++tab)
        QCOMPARE(keysOnTab(*list, tab), tabs.contains(tab) ? QStringList{key} : QStringList{});
}

// IDs are unique only within a table. The two rows share 870000 and differ in the table code, so
// both must be kept.
void TestAllEnerg::sameIDInTwoTablesIsTwoRows()
{
    const QList<TTestAction> actions = {{energTable, firstTestAction, progressType},
                                        {economTable, firstTestAction, feeType, 20.0, 0}};
    addActions(actions);
    addSet(actionListSetID, actions);
    TVell_AllEnergF *list = openList(actionListSetID);
    QVERIFY(list);
    QCOMPARE(keysOnTab(*list, 0), (QStringList{u"1024;870000"_s, u"2048;870000"_s}));
    // The selection key has to include the record type, or selecting one of the two rows would
    // also mean the other.
    QCOMPARE(list->Temp_Selection_PK, u"RSD_RECTYPE;EN_ID"_s);
    QVERIFY(!column(*list, u"RSD_RECTYPE"_s)->visible);
    QCOMPARE(column(*list, u"RSD_RECTYPE"_s)->caption, u"RecType"_s);
}

// Follows the list from opening without a set, through choosing one, to displaying it. Choosing
// fills SelectedSet but loads nothing; only the display button makes it DispSet and runs the
// query.
void TestAllEnerg::pickedSetWaitsForDisplay()
{
    const QList<TTestAction> actions = {{energTable, firstTestAction, progressType},
                                        {relFilesTable, firstTestAction + 1, wordType}};
    addActions(actions);
    addSet(actionListSetID, actions, 0, 1);
    // -1 stands for no set: the window opens with the set panel and an inactive query.
    TVell_AllEnergF *list = openList(-1);
    QVERIFY(list);
    QVERIFY(list->SetPanel->isVisible());
    QVERIFY(!list->GAllEnQ->isActive());
    QVERIFY(!list->DoSaveSetL->isVisible());
    QCOMPARE(list->BasCaption().trimmed(), u"Εμφάνιση Set Ενεργειών"_s);
    // A disabled action ignores trigger(), so it is enabled by hand to reach the message behind
    // it.
    list->DisplayTheSetL->setEnabled(true);
    list->DisplayTheSetL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν έχετε επιλέξει ακόμη Set!"_s);
    QVERIFY(!list->GAllEnQ->isActive());

    // Prepared before the picker is opened, because the trigger below does not return until the
    // picker has been answered.
    TTestWindowDriver::answer<TVell_SelectSetF>(TVell_SelectSetF::WindowKind, [](TVell_SelectSetF *picker) {
        picker->FindLExecute();
        // If the set is not in the list the picker is left through its exit, so the test fails at
        // the next check and does not hang.
        if (picker->GYQ->locate(u"RST_ID"_s, QVariantList{actionListSetID}))
            picker->SelectARow();
        else
            picker->ExitLExecute();
        return false;
    });
    list->DoSelectSetL->trigger();
    QCOMPARE(list->SelectedSet.SetID, actionListSetID);
    // Both counts are 2 because the set has no inactive members. The text ends with a space, which
    // belongs to the expected value.
    QCOMPARE(list->SetEdit->text(), u"[%1] [# 2/2] Ενέργειες δοκιμής "_s.arg(actionListSetID));
    QVERIFY(list->DisplayTheSetL->isEnabled());
    QVERIFY(!list->DoReloadL->isEnabled());
    // The choice alone must not start the query.
    QVERIFY(!list->GAllEnQ->isActive());
    list->DispSetB->click();
    QCOMPARE(list->DispSet.SetID, actionListSetID);
    QCOMPARE(keysOnTab(*list, 0), (QStringList{u"1024;870000"_s, u"4096;870001"_s}));
    QVERIFY(!list->DoReloadL->isEnabled());
}

// A second call with another set must reuse the open window and load the new set into it, keeping
// the tab the user was on.
void TestAllEnerg::openingAgainReplacesTheSet()
{
    const QList<TTestAction> first = {{energTable, firstTestAction, progressType}};
    const QList<TTestAction> second = {{economTable, firstTestAction + 1, feeType, 5.0, 0},
                                       {energTable, firstTestAction + 2, otherType}};
    addActions(first + second);
    addSet(actionListSetID, first);
    addSet(otherSetID, second);
    TVell_AllEnergF *list = openList(actionListSetID);
    QVERIFY(list);
    QCOMPARE(keysOnTab(*list, 0), QStringList{u"1024;870000"_s});
    list->TB->setCurrentIndex(4);
    // Comparing the pointers proves that no second window was made.
    QCOMPARE(openList(otherSetID), list);
    QCOMPARE(list->DispSet.SetID, otherSetID);
    // The tab chosen stays, and its filter with it.
    QCOMPARE(list->TB->currentIndex(), 4);
    // The new set has two rows, but only 870002 is of the kind tab 4 shows; the economic move
    // 870001 appears once tab 0 is chosen.
    QCOMPARE(list->GAllEnQ->recordCount(), 1);
    QCOMPARE(keysOnTab(*list, 0), (QStringList{u"1024;870002"_s, u"2048;870001"_s}));
}

void TestAllEnerg::rowLimitWarning_data()
{
    // How far the limit lies above the three rows of the set.
    QTest::addColumn<int>("limitAboveRows");
    QTest::addColumn<bool>("warned");
    QTest::newRow("exactly the limit") << 0 << true;
    QTest::newRow("one row fewer") << 1 << false;
}

void TestAllEnerg::rowLimitWarning()
{
    QFETCH(int, limitAboveRows);
    QFETCH(bool, warned);
    const QList<TTestAction> actions = {{energTable, firstTestAction, progressType},
                                        {economTable, firstTestAction + 1, feeType},
                                        {relFilesTable, firstTestAction + 2, wordType}};
    addActions(actions);
    addSet(actionListSetID, actions);
    // With 0 the limit is 3 and equals the rows loaded, so the warning is due; with 1 it is 4 and
    // the list stays silent.
    m_desk->info.MaxRR.MaxYpEnergGen = 3 + limitAboveRows;
    TVell_AllEnergF *list = openList(actionListSetID);
    QVERIFY(list);
    QCOMPARE(list->GAllEnQ->recordCount(), 3);
    // Drops anything said during the opening, so that only the reload is counted.
    m_messages->clear();
    list->DoReloadL->trigger();
    QCOMPARE(m_messages->count(), warned ? 1 : 0);
    if (warned)
        QVERIFY(m_messages->last().text.startsWith(u"Ο αριθμός των επιστραφέντων εγγραφών (<b>3</b>) είναι ίσος"_s));
}

void TestAllEnerg::opponentMissing()
{
    const QList<TTestAction> actions = {{energTable, firstTestAction, progressType}};
    addActions(actions);
    addSet(actionListSetID, actions);
    const int opponent = m_server.query(u"select YP_ANTI from T_YPOTHES where YP_ID = ?"_s, {m_case}).rows.at(0).at(0).toInt();
    // This changes the case shared by all tests; the guard below puts the opponent back even when
    // a check ends the test early.
    m_server.execute(u"update T_YPOTHES set YP_ANTI = 0 where YP_ID = ?"_s, {m_case});
    const auto restore = qScopeGuard([&] {
        m_server.execute(u"update T_YPOTHES set YP_ANTI = ? where YP_ID = ?"_s, {opponent, m_case});
    });
    TVell_AllEnergF *list = openList(actionListSetID);
    QVERIFY(list);
    list->AntiCardL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν έχει ορισθεί Αντίδικος για αυτή την Υπόθεση!"_s);
}

void TestAllEnerg::linkedFileRefusals_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("permitted");
    // Goes into EN_INT3; 1 marks a file held by the application server.
    QTest::addColumn<int>("int3");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("message");
    const QString refused = u"Δεν επιτρέπεται η πρόσβαση στο συνδεδεμένο αρχείο:\rΠρόκειται για «Προστατευόμενο Έγγραφο»!"_s;
    const QString serverHeld = u"Το επιλεγμένο αρχείο διαχειρίζεται από τον Application Server<br>και όχι τα Windows. "
                               "Δεν έχει νόημα το Άνοιγμα Φακέλου!"_s;
    QTest::newRow("protected document") << protectedType << false << 0 << false << refused;
    QTest::newRow("protected folder") << protectedType << false << 0 << true << refused;
    QTest::newRow("server-held folder") << wordType << false << 1 << true << serverHeld;
    // The right to open protected documents lifts only that refusal: the folder of a server-held
    // file is still refused.
    QTest::newRow("server-held, right held") << protectedType << true << 1 << true << serverHeld;
    // Opening the document itself, and not its folder, meets a different message for a server-held
    // file.
    QTest::newRow("server-held document") << wordType << false << 1 << false << u"not implemented in Zeph v.3 and 4!"_s;
}

void TestAllEnerg::linkedFileRefusals()
{
    QFETCH(int, type);
    QFETCH(bool, permitted);
    QFETCH(int, int3);
    QFETCH(bool, folder);
    QFETCH(QString, message);
    const QList<TTestAction> actions = {{relFilesTable, firstTestAction, type, 0, 0, m_desk->dir.filePath(u"Έγγραφα/υπόμνημα.doc"_s), int3}};
    addActions(actions);
    addSet(actionListSetID, actions);
    bool opened = false;
    auto &openFile = m_desk->info.Registry->Routes.Documents.Vell_OpenRelatedFileLocal;
    // The recorder takes the place of the real opener, so a call that slips past the refusal is
    // noticed and no file is opened.
    openFile.FillWithRecorder([&opened](const QString &, const QVariantList &) { opened = true; });
    // The registry outlives the test, so the recorder, which refers to a local variable, must not
    // stay in the slot.
    const auto forget = qScopeGuard([&] { openFile.Clear(); });
    TVell_AllEnergF *list = openList(actionListSetID);
    QVERIFY(list);
    // Set on the open window, overriding whatever right it had, so the row does not depend on the
    // rights of the test user.
    list->Permit_OpenProtectedFile = permitted;
    (folder ? list->OpenFolderL : list->OpenEggrL)->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, message);
    QVERIFY(!opened);
}

// The card's "Άνοιγμα Αρχείου" (Ctrl+O) takes the linked files' opener,
// which hands the file found in its place to the desktop.
void TestAllEnerg::actionCardOpensItsFileWithTheDesktop()
{
    const QString fileName = m_desk->dir.filePath(u"Έγγραφα/υπόμνημα.doc"_s);
    QVERIFY(QDir().mkpath(m_desk->dir.filePath(u"Έγγραφα"_s)));
    // Opening for writing creates an empty file, and the temporary object closes it at the end of
    // the statement; its existence is enough.
    QVERIFY(QFile(fileName).open(QIODevice::WriteOnly));
    const auto removeFile = qScopeGuard([&fileName] { QFile::remove(fileName); });
    const QList<TTestAction> actions = {{relFilesTable, firstTestAction, wordType, 0, 0, fileName}};
    addActions(actions);
    addSet(actionListSetID, actions);
    // A new registry takes the desk's place so that the real setup functions can fill it, while
    // the old one is kept aside and returned by the guard. Guards run in reverse order, so the
    // card created later is closed while this registry is still in place.
    std::unique_ptr<TVell_Registry> kept
        = std::exchange(m_desk->info.Registry, std::make_unique<TVell_Registry>(m_desk->info, *m_desk->registryDM));
    const auto restore = qScopeGuard([this, &kept] { m_desk->info.Registry = std::move(kept); });
    Vell_SetupCases(*m_desk->info.Registry);
    Vell_SetupRecords(*m_desk->info.Registry);
    Vell_SetupDocuments(*m_desk->info.Registry);
    TAllEnergDesktop desktop;
    // While this handler is set, file URLs go to the test object and no program is started for
    // them.
    QDesktopServices::setUrlHandler(u"file"_s, &desktop, "open");
    const auto unhandle = qScopeGuard([] { QDesktopServices::unsetUrlHandler(u"file"_s); });
    TVell_AllEnergF *list = openList(actionListSetID);
    QVERIFY(list);
    list->OpenEnergL->trigger();
    // The card is keyed by the action's ID. QPointer turns null if the card is deleted, which the
    // closing guard checks.
    QPointer<TOneEnDocF> card = qobject_cast<TOneEnDocF *>(Find_WindowForm(TOneEnDocF::WindowKind, firstTestAction));
    QVERIFY(card);
    QVERIFY(QTest::qWaitForWindowExposed(card, 60000));
    const auto closeCard = qScopeGuard([&card] {
        if (card) {
            card->immed_exit = true;
            card->CloseWindow();
        }
    });
    QCOMPARE(card->BaseEnClass->EData.En_ID, firstTestAction);
    // A key press reaches the shortcut only in the active window, so the card is activated and its
    // focus awaited before Ctrl+O.
    QApplication::setActiveWindow(card->window());
    card->setFocus();
    QTRY_VERIFY(card->hasFocus());
    QTest::keyClick(card, Qt::Key_O, Qt::ControlModifier);
    // Exactly one URL, equal to the stored path, shows that the file was opened once and from its
    // own place.
    QCOMPARE(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(fileName)});
    QCOMPARE(m_messages->count(), 0);
}

// Saves a displayed set under a new description, then repeats the save and cancels it.
void TestAllEnerg::savingStoresDescriptionAndAttribute()
{
    const QList<TTestAction> actions = {{energTable, firstTestAction, progressType},
                                        {economTable, firstTestAction + 1, feeType},
                                        {relFilesTable, firstTestAction + 2, wordType}};
    addActions(actions);
    // One of the three members is inactive, so the list loads two rows and the success message
    // speaks of two.
    addSet(actionListSetID, actions, 1);
    TVell_AllEnergF *list = openList(actionListSetID);
    QVERIFY(list);
    QCOMPARE(list->GAllEnQ->recordCount(), 2);
    QVERIFY(list->DoSaveSetL->isVisible());
    // The answer is armed first, since the trigger waits for the box. Button 1 confirms and button
    // 0, used further down, cancels.
    whenBoxShown([](TOxalAlertF *box) {
        TTestWindowDriver::typeText(box->Memo(), u"Δικάσιμοι Δεκεμβρίου"_s);
        box->Button(1)->click();
    });
    list->DoSaveSetL->trigger();
    const auto header = m_server.query(u"select RST_DESCR, RST_ATTR from T_RECSETS where RST_ID = ?"_s, {actionListSetID}).rows;
    QCOMPARE(header.at(0).at(0).toString(), u"Δικάσιμοι Δεκεμβρίου"_s);
    // addSet() stored 0 here, so the 1 was written by the save.
    QCOMPARE(header.at(0).at(1).toInt(), 1);
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.startsWith(
        u"Δημιουργήθηκε καί Καταγράφηκε επιτυχώς Set με ID: <b>%1</b> και Αριθμό Εγγραφών: <b>2</b>!"_s.arg(actionListSetID)));

    // Cancelling stores nothing.
    whenBoxShown([](TOxalAlertF *box) {
        TTestWindowDriver::typeText(box->Memo(), u"Άλλη περιγραφή"_s);
        box->Button(0)->click();
    });
    list->DoSaveSetL->trigger();
    QCOMPARE(m_server.query(u"select RST_DESCR from T_RECSETS where RST_ID = ?"_s, {actionListSetID}).rows.at(0).at(0).toString(),
             u"Δικάσιμοι Δεκεμβρίου"_s);
    // Still the one message of the first save: a cancelled save reports nothing.
    QCOMPARE(m_messages->count(), 1);
}

// Column layouts belong to the single tab. Two tabs get different widths, the window is closed and
// opened again, and each width must return on its own tab only.
void TestAllEnerg::tabLayoutsComeBack()
{
    const QList<TTestAction> actions = {{economTable, firstTestAction, feeType, 1.0, 0}};
    addActions(actions);
    addSet(actionListSetID, actions);
    TVell_AllEnergF *list = openList(actionListSetID);
    QVERIFY(list);
    list->TB->setCurrentIndex(2);
    column(*list, u"EN_DEBIT"_s)->width = 211;
    // Leaving tab 2 must keep its layout, while that of tab 0 is still showing when the window
    // closes, so both ways of storing are covered.
    list->TB->setCurrentIndex(0);
    column(*list, u"EN_MEMO"_s)->width = 173;
    // Closes the window in this test, because the widths can only be proved by a newly created
    // one.
    Test_CloseWindowOfKind(TVell_AllEnergF::WindowKind);
    QVERIFY(!Find_WindowForm(TVell_AllEnergF::WindowKind, 0));

    list = openList(actionListSetID);
    QVERIFY(list);
    QCOMPARE(column(*list, u"EN_MEMO"_s)->width, 173);
    // Tab 2 has not been selected yet, so its width must not have leaked into the tab shown first.
    QVERIFY(column(*list, u"EN_DEBIT"_s)->width != 211);
    list->TB->setCurrentIndex(2);
    QCOMPARE(column(*list, u"EN_DEBIT"_s)->width, 211);
}

void TestAllEnerg::sharedColumnsHoldTheLevel2Group()
{
    const QList<TTestAction> actions = {{energTable, firstTestAction, progressType}};
    addActions(actions);
    addSet(actionListSetID, actions);
    TVell_AllEnergF *list = openList(actionListSetID);
    QVERIFY(list);
    // The group code is cut from the type's tree code: 010070010000 gives its first five
    // characters, 01007, and seven zeros complete it to 010070000000, the value expected below.
    QVERIFY(Vell_AllEnergFields().contains(u"ET_KODID, substring(ET_KODID from 1 for 5)||'0000000' LEV2CATEG,\r\n"_s));
    QCOMPARE(list->GAllEnQ->fieldByName(u"LEV2CATEG"_s).asString(), u"010070000000"_s);
    TOxalGridColumn *category = column(*list, u"LEV2CATEG"_s);
    QVERIFY(category);
    QCOMPARE(category->caption, u"Κατηγορία"_s);
    QVERIFY(category->sortByDisplayText);
    // The cell shows the group's name and not its code, and the column is sorted by that shown
    // text.
    QCOMPARE(list->View1->displayText(0, list->View1->indexOfColumn(category)), u"Συζητήσεις"_s);
}

void TestAllEnerg::threadOpponentsAfterTheQuestion_data()
{
    // Counted from 1 over the buttons of the question: 1 is the cancel button, 2 is yes.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("reloaded");
    QTest::newRow("reload now") << 2 << true;
    QTest::newRow("at the next opening") << 1 << false;
}

// Switching the thread columns on asks whether to reload at once. Only after a yes may the field,
// its column and the opponent's action appear, all three together.
void TestAllEnerg::threadOpponentsAfterTheQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, reloaded);
    const QList<TTestAction> actions = {{energTable, firstTestAction, progressType}};
    addActions(actions);
    addSet(actionListSetID, actions);
    TVell_AllEnergF *list = openList(actionListSetID);
    QVERIFY(list);
    // setChecked() does not emit triggered, so the option goes off without the question; the
    // forced reload then gives a known start without thread fields.
    list->DisplayThreadsL->setChecked(false);
    list->Force_Reset_And_ReLoad();
    QVERIFY(!list->GAllEnQ->findField(u"THREADANTI_NAME"_s));
    QVERIFY(!list->ThrAntiCardL->isVisible());
    // Queued before the trigger, because the question is answered from the recorder while the
    // trigger runs.
    m_messages->queueAnswer(answer);
    list->DisplayThreadsL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Ά&κυρο"_s, u"&Ναί"_s}));
    QCOMPARE(list->GAllEnQ->findField(u"THREADANTI_NAME"_s) != nullptr, reloaded);
    QCOMPARE(column(*list, u"THREADANTI_NAME"_s) != nullptr, reloaded);
    QCOMPARE(list->ThrAntiCardL->isVisible(), reloaded);
    if (reloaded) {
        // Outside a thread the case's own opponent stands in.
        const int opponent = m_server.query(u"select YP_ANTI from T_YPOTHES where YP_ID = ?"_s, {m_case}).rows.at(0).at(0).toInt();
        QCOMPARE(list->GAllEnQ->fieldByName(u"THR_ANTI"_s).asInteger(), opponent);
    }
}

void TestAllEnerg::rowOpensItsCaseAndSet_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("routine");
    // Names what the routine must receive: "case" stands for m_case and "set" for the ID of the
    // displayed set.
    QTest::addColumn<QString>("argument");
    QTest::newRow("case card") << u"MasterL"_s << u"Vell_ShowCaseCard"_s << u"case"_s;
    QTest::newRow("case actions") << u"GoToYpEnL"_s << u"Vell_ShowCaseActions"_s << u"case"_s;
    QTest::newRow("print") << u"PrintL"_s << u"Vell_ShowPrExEnerg"_s << u"set"_s;
    QTest::newRow("mass change") << u"MassAmendL"_s << u"Vell_ShowMassEnChange"_s << u"set"_s;
}

// Triggers an action of the list and checks the routine it reaches and the ID it passes, without
// opening the real target window.
void TestAllEnerg::rowOpensItsCaseAndSet()
{
    QFETCH(QString, action);
    QFETCH(QString, routine);
    QFETCH(QString, argument);
    const QList<TTestAction> actions = {{economTable, firstTestAction, feeType}};
    addActions(actions);
    addSet(actionListSetID, actions);
    QVariantList received;
    // The route is found by its name as text; the check below catches a name that matches no
    // route.
    TVell_RouteSlot *route = Tavrion_RouteNamed(m_desk->info.Registry->Routes, routine);
    QVERIFY(route);
    route->FillWithRecorder([&received](const QString &, const QVariantList &args) { received = args; });
    const auto forget = qScopeGuard([&] { route->Clear(); });
    TVell_AllEnergF *list = openList(actionListSetID);
    QVERIFY(list);
    auto *trigger = list->findChild<QAction *>(action);
    QVERIFY(trigger);
    // Enabled by hand so that the trigger is not swallowed, whatever state the window left the
    // action in.
    trigger->setEnabled(true);
    trigger->trigger();
    QVERIFY(!received.isEmpty());
    // Only the first argument is compared; further ones are left open.
    QCOMPARE(received.at(0).toInt(), argument == u"case"_s ? m_case : actionListSetID);
}

// Supplies main() with a QApplication. The moc file is included after it because the classes with
// Q_OBJECT are declared in this source and not in a header.
QTEST_MAIN(TestAllEnerg)
#include "tst_AllEnerg.moc"
