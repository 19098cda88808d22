// The tools of the action list of a set on the offscreen platform against a
// real server of the test office: the column chooser and its remembered
// choice, taking checked rows out of the set or keeping only them, sets of
// the records the rows name, keeping the latest action of each case, and the
// deletion of every action of the set.
#include <Oxal_BitBtn.h>
#include <Tavrion_RouteRecorder.h>
#include <Tavrion_TestDesk.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_WindowDriver.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_BusyWind.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_Edit.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MCTextListBox.h>
#include <Oxal_MainFormF.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_TextListBox.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_AllEnerg.h>
#include <Vell_ApplInfo.h>
#include <Vell_DataMod.h>
#include <Vell_EnergFieldChooser.h>
#include <Vell_Fields.h>
#include <Vell_Lookups.h>
#include <Vell_MainLooks.h>
#include <Vell_HelpTablesLoad.h>
#include <Vell_NotedSetChange.h>
#include <Vell_Registry.h>
#include <Vell_TreeCodes.h>
#include <Vell_UserRightsLoad.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The one set ID the tests share. addSet deletes a set with this ID before inserting it, and
// cleanup deletes it again, so each test starts with members of its own.
constexpr int toolsSetID = 8711;
// Table codes as stored in RSD_RECTYPE. Together they make 1024 + 2048 + 4096 = 7168, the
// RST_RECTYPE that addSet writes for a set holding rows of all three tables.
constexpr int toolsEnerg = 1024;
constexpr int toolsEconom = 2048;
constexpr int toolsRelFiles = 4096;
// Action IDs of the tests' own rows, far above the demo office's.
constexpr int toolsFirstAction = 871000;
constexpr int toolsProgressType = 1001; // 010070010000 Δικάσιμος
constexpr int toolsFeeType = 1004;      // 040010010000 Αμοιβή παράστασης
constexpr int toolsWordType = 1006;     // 080010010000 Υπόμνημα (Word)
// Written to EN_EDIK by addActions and expected back as the single member of the set of external
// lawyers.
constexpr int toolsExtLawyer = 12;      // Βασιλείου Αθανάσιος, external lawyer of the demo office
// The two rights are set through Tavrion_SetCachedQueryLevel. They live in the desk's globals and
// outlast a test, so a test that changes one puts the earlier level back through a scope guard.
constexpr int toolsFeesRight = 100003;
constexpr int toolsMassDeleteRight = 100006;

// One action row for addActions and, by its table and ID alone, one member for addSet. It is
// filled by position, so the order of the fields matters: {toolsEconom, id, type, 0, 1, "09:00"}
// is an action of yesterday at nine on the first case.
struct TToolsAction
{
    // One of the three table codes above. addActions puts a row with another value into T_ENERG.
    int table;
    // Unique only within its table. Some tests give rows of two tables the same ID on purpose.
    int id;
    int type;
    int caseID = 0;    // 0: the tests' first case
    // Counted back from the database's current date, so a larger number is an older action.
    int daysAgo = 0;
    QString time = u"10:00"_s;
    // 0 is written as it is, not as null, and means that the action names no external lawyer.
    int extLawyerID = 0;
};

// The table goes into the key because an ID alone can occur in two tables. Keys are sorted as
// text. With four-digit codes and six-digit IDs this equals the order by table and then by ID, so
// "1024;871001" comes before "2048;871000", and the expected lists must be written in that order.
QString toolsKey(int table, int id)
{
    return u"%1;%2"_s.arg(table).arg(id);
}

} // namespace

// Tests share one server and one desk; Qt Test runs init and cleanup around each test and around
// each row of its _data slot. A test writes its actions and their set to the database, opens the
// list on that set, ticks rows, queues the answers to the coming questions and then triggers the
// action. The outcome is read twice where it matters: from the database with activeMembers and
// from the window with listedKeys. Rows must be written before the list is opened, and answers
// queued before the trigger.
class TestAllEnergTools : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void checkedKeysBecomeMembers_data();
    void checkedKeysBecomeMembers();
    void everyRowCheckedIsRefused_data();
    void everyRowCheckedIsRefused();
    void unsavedSetChangesAtOnce_data();
    void unsavedSetChangesAtOnce();
    void savedSetIntoANewSetShown();
    void sameIDInTwoTablesLosesOnlyTheChecked();
    void settingsPanelShowsItsLists_data();
    void settingsPanelShowsItsLists();
    void keyColumnsShowTheirNames_data();
    void keyColumnsShowTheirNames();
    void feeFieldsOnlyForFeeViewers_data();
    void feeFieldsOnlyForFeeViewers();
    void chosenCaseFieldsBecomeColumnsAndStay();
    void everyFieldChosenStillReads();
    void checkedKeysShown_data();
    void checkedKeysShown();
    void relatedRecordsMakeASetAndOpenIt_data();
    void relatedRecordsMakeASetAndOpenIt();
    void latestActionPerCaseUntilReload();
    void linkedFilesOfTheMarkedRows_data();
    void linkedFilesOfTheMarkedRows();
    void massDeletionNamesAndDeletesTheWholeSet();
    void refusedDeletionDeletesNothing();
    void massDeletionNeedsItsRight();

private:
    void addActions(const QList<TToolsAction> &actions);
    void addSet(int id, const QList<TToolsAction> &members, int attr);
    TVell_AllEnergF *openList(int setID);
    QStringList activeMembers(int setID);
    QStringList listedKeys(TVell_AllEnergF &list);
    void check(TVell_AllEnergF &list, const QStringList &keys);
    void answerInputDialog(const QString &text);
    QList<int> usedCaseFields();
    static void openSettingsByKeys(TVell_AllEnergF &list, bool throughToolsMenu);

    // Declared before the desk that is built on it. Members are destroyed in reverse order, so the
    // desk can't outlive its server.
    TTestOffice m_server;
    std::unique_ptr<TTestWindowDesk> m_desk;
    // Takes the program's messages during a test and replies with the queued answers. init makes a
    // new one, so counts start at zero in each data row.
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Two different cases of the demo office. The query that fills them sorts by ID, so m_case is
    // the lower one.
    int m_case = 0;
    int m_otherCase = 0;
};

// The server must run before the desk opens on it. A check that fails here makes Qt Test skip the
// test functions, so they can rely on the desk and both case IDs.
void TestAllEnergTools::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_server);
    QVERIFY(m_desk->open(1200, 900));
    // The product's editors and styles, as the program's main window has them.
    Vell_FillMainLooks(*m_desk->main);
    m_desk->info.Appl_Level = 600;
    Vell_InitEnTypeRoots();
    // The demo user is no administrator: the deletion tests give him the right.
    Tavrion_SetCachedQueryLevel(*m_desk->globals, toolsMassDeleteRight, 1);
    // Two cases are needed to tell "per case" results from results over the whole set. They are
    // taken from the demo data instead of being inserted, so cleanup has no cases to delete.
    const auto cases = m_server.query(u"select first 2 YP_ID from T_YPOTHES where YP_ANTI > 0 order by YP_ID"_s).rows;
    QCOMPARE(cases.size(), 2);
    m_case = cases.at(0).at(0).toInt();
    m_otherCase = cases.at(1).at(0).toInt();
}

// The desk is closed here, while the server is still running, and not left to the destructor.
void TestAllEnergTools::cleanupTestCase()
{
    m_desk.reset();
}

// Puts back what a test may have changed. The row limit is 10000 again because the mass deletion
// test lowers it to 10, which would cut the lists of later tests.
void TestAllEnergTools::init()
{
    Init_GlWindArray();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_desk->info.MaxRR.MaxYpEnergGen = 10000;
}

// Runs after a failed test too, so a window or rows left by an early return don't reach the next
// test. The window goes first, while the recorder still takes messages and the rows it shows still
// exist.
void TestAllEnergTools::cleanup()
{
    Test_DiscardWindowOfKind(TVell_AllEnergF::WindowKind);
    m_messages.reset();
    // Everything from the first test ID upwards goes, whichever test wrote it. The table name is
    // put into the text because SQL takes parameters for values only.
    for (const QString &table : {u"T_ENERG"_s, u"T_ECONOM"_s, u"T_RELFILES"_s})
        m_server.execute(u"delete from %1 where EN_ID >= ?"_s.arg(table), {toolsFirstAction});
    // A copy made by the program gets an ID the tests don't choose, so copies are found by the
    // start of the name that was typed for them.
    m_server.execute(u"delete from T_RECSETS where RST_ID = ? or RST_DESCR starting with 'Αντίγραφο δοκιμής'"_s,
                     {toolsSetID});
}

// Inserts the rows as they are given, without putting them into a set. Case 0 is replaced by
// m_case here, so the tests can leave the case out. The casts give the date and time parameters a
// definite type.
void TestAllEnergTools::addActions(const QList<TToolsAction> &actions)
{
    for (const TToolsAction &a : actions) {
        const QString table = a.table == toolsEconom    ? u"T_ECONOM"_s
                              : a.table == toolsRelFiles ? u"T_RELFILES"_s
                                                         : u"T_ENERG"_s;
        m_server.execute(u"insert into %1 (EN_ID, EN_CATEG, EN_YPOTH, EN_DATE, EN_TIME, EN_STATUS, EN_MEMO, EN_EDIK) "
                         "values (?, ?, ?, current_date - cast(? as integer), cast(? as time), '-', 'Ενέργεια δοκιμής', ?)"_s.arg(table),
                         {a.id, a.type, a.caseID ? a.caseID : m_case, a.daysAgo, a.time, a.extLawyerID});
    }
}

// Writes the set's header and its members straight to the database. An attr of 0 makes an unsaved
// set and 1 a saved one, which decides whether the list offers a copy before it changes members.
// Both counters start at the number of members, and the members get RSD_ATTR 1, which
// activeMembers counts as present. The rows themselves must come from addActions.
void TestAllEnergTools::addSet(int id, const QList<TToolsAction> &members, int attr)
{
    m_server.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {id});
    m_server.execute(u"insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, RST_ATTR, "
                     "RST_NUMOFRECS, RST_NUMOFRECS_ACT) values (?, 'Ενέργειες εργαλείων', 7168, ?, ?, ?, ?, ?)"_s,
                     {id, User_Info->User_id, User_Info->User_id, attr, members.size(), members.size()});
    for (const TToolsAction &a : members)
        m_server.execute(u"insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, RSD_ATTR) "
                         "values (0, ?, ?, ?, 1)"_s,
                         {id, a.id, a.table});
}

// Opens the list by the program's own routine and then looks the window up by its kind. The result
// is null when no such window is found, so callers check it before use.
TVell_AllEnergF *TestAllEnergTools::openList(int setID)
{
    Vell_ShowEnergListOfSet(setID);
    return qobject_cast<TVell_AllEnergF *>(Find_WindowForm(TVell_AllEnergF::WindowKind, 0));
}

// Reads the set from the database, so it shows what was really stored, whatever the window
// displays. A member whose RSD_ATTR is 0 or less counts as taken out even if its row is still
// there.
QStringList TestAllEnergTools::activeMembers(int setID)
{
    QStringList keys;
    for (const QVariantList &row : m_server.query(u"select RSD_RECTYPE, RSD_REC from T_RECSET_DET where RSD_RECSET = ? "
                                                  "and RSD_ATTR > 0"_s,
                                                  {setID})
                                       .rows)
        keys << toolsKey(row.at(0).toInt(), row.at(1).toInt());
    keys.sort();
    return keys;
}

// Walks the list's own data set, so it sees the rows the window has loaded, which can be fewer
// than the set has. The cursor is left at the end.
QStringList TestAllEnergTools::listedKeys(TVell_AllEnergF &list)
{
    QStringList keys;
    TOxalDataSet &data = *list.GAllEnQ;
    for (data.first(); !data.eof(); data.next())
        keys << toolsKey(data.fieldByName(u"RSD_RECTYPE"_s).asInteger(), data.fieldByName(u"EN_ID"_s).asInteger());
    keys.sort();
    return keys;
}

// Sets the whole selection, not an addition to it: rows outside keys get 0, so earlier ticks are
// gone. The column is created first because TEMP_SEL is looked up by name in the loop. Keys that
// match no loaded row are ignored.
void TestAllEnergTools::check(TVell_AllEnergF &list, const QStringList &keys)
{
    list.TempSel_CreateColumn(list.View1);
    TOxalDataSet &data = *list.GAllEnQ;
    for (data.first(); !data.eof(); data.next()) {
        const QString key = toolsKey(data.fieldByName(u"RSD_RECTYPE"_s).asInteger(),
                                     data.fieldByName(u"EN_ID"_s).asInteger());
        data.edit();
        data.fieldByName(u"TEMP_SEL"_s).setInteger(keys.contains(key) ? 1 : 0);
        data.post();
    }
}

// Must be called before the action that opens the dialog. The function that fills the dialog runs
// after this method has returned, so it holds its own copy of the text.
void TestAllEnergTools::answerInputDialog(const QString &text)
{
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [text](TSimpleInputForm *dialog) {
        if (auto *edit = qobject_cast<TOxalEdit *>(dialog->co[1].input))
            edit->setText(text);
        QTest::mouseClick(dialog->OkB, Qt::LeftButton);
        return false;
    });
}

// The case fields in use, by rising ID. Tests build the expected text of a choice from this order,
// so the sorting is part of the result.
QList<int> TestAllEnergTools::usedCaseFields()
{
    QList<int> ids;
    for (const QVariantList &row : m_server.query(u"select UL_ID from T_USRLEKT where UL_ID between 10001 and 10900 "
                                                  "and UL_USED = '+' order by UL_ID"_s)
                                       .rows)
        ids << row.at(0).toInt();
    return ids;
}

void TestAllEnergTools::checkedKeysBecomeMembers_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("members");
    // The numbers lose their leading zeros and the leading comment is dropped: 001024|000017
    // becomes 1024:17.
    QTest::newRow("one line") << QStringList{u"/* 00001 */ 001024|000017,002048|000005"_s} << u"1024:17,2048:5"_s;
    // The second line brings its own comma after the comment. Joining must neither double it nor
    // lose it, so three keys on two lines give three members.
    QTest::newRow("lines continue with a comma")
        << QStringList{u"/* 00001 */ 001024|000001,001024|000002"_s, u"/* 00003 */,004096|000003"_s}
        << u"1024:1,1024:2,4096:3"_s;
    QTest::newRow("nothing checked") << QStringList{} << QString();
    // Without a table the ID could belong to any of the three, so it gives no member at all.
    QTest::newRow("a bare ID is no member") << QStringList{u"/* 00001 */ 000017"_s} << QString();
}

// Tests the conversion alone, without a list or a set. checkedKeysShown later uses the same
// function to read the keys the list hands over.
void TestAllEnergTools::checkedKeysBecomeMembers()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, members);
    QCOMPARE(Vell_NotedKeysAsMembers(lines), members);
}

void TestAllEnergTools::everyRowCheckedIsRefused_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QString>("message");
    QTest::newRow("remove") << false << u"Δεν μπορείτε να αφαιρέσετε ΟΛΕΣ τις εγγραφές!"_s;
    QTest::newRow("keep only") << true << u"Δεν έχει νόημα να κρατήσετε ΟΛΕΣ τις εγγραφές!"_s;
}

// Removing all rows would empty the set and keeping all would change nothing. Both must end in one
// message without a question, so no answer is queued.
void TestAllEnergTools::everyRowCheckedIsRefused()
{
    QFETCH(bool, keep);
    QFETCH(QString, message);
    const QList<TToolsAction> actions = {{toolsEnerg, toolsFirstAction, toolsProgressType},
                                         {toolsEconom, toolsFirstAction + 1, toolsFeeType}};
    addActions(actions);
    addSet(toolsSetID, actions, 0);
    TVell_AllEnergF *list = openList(toolsSetID);
    QVERIFY(list);
    // The keys are collected before check starts its own walk over the same data set, so each
    // loaded row is ticked.
    check(*list, listedKeys(*list));
    (keep ? list->KeepOnlyNotedL : list->RemoveNotedL)->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, message);
    // The refusal must come before anything is written: both members are still active.
    QCOMPARE(activeMembers(toolsSetID).size(), 2);
}

void TestAllEnergTools::unsavedSetChangesAtOnce_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("remove") << false;
    QTest::newRow("keep only") << true;
}

// The set has attr 0. With one row of three ticked, "remove" must leave the other two and "keep
// only" must leave that one.
void TestAllEnergTools::unsavedSetChangesAtOnce()
{
    QFETCH(bool, keep);
    const QList<TToolsAction> actions = {{toolsEnerg, toolsFirstAction, toolsProgressType},
                                         {toolsEconom, toolsFirstAction + 1, toolsFeeType},
                                         {toolsRelFiles, toolsFirstAction + 2, toolsWordType}};
    addActions(actions);
    addSet(toolsSetID, actions, 0);
    TVell_AllEnergF *list = openList(toolsSetID);
    QVERIFY(list);
    const QStringList checked = {toolsKey(toolsEconom, toolsFirstAction + 1)};
    check(*list, checked);
    // Queued before the trigger, because the question is asked and answered while the trigger
    // runs.
    m_messages->queueAnswer(2); // "&ΟΚ"
    (keep ? list->KeepOnlyNotedL : list->RemoveNotedL)->trigger();
    // Only the question of the count: an unsaved set is not offered a copy.
    QCOMPARE(m_messages->count(), 1);
    // The text names the ticked rows, 1 of 3, in both directions, also when the other two are the
    // ones to go.
    QVERIFY(m_messages->last().text.contains(u"<b>1</b> τσεκαρισμένες εγγραφές;<br>(από Σύνολο: <b>3</b>)"_s));
    const QStringList remaining = keep ? checked
                                       : QStringList{toolsKey(toolsEnerg, toolsFirstAction),
                                                     toolsKey(toolsRelFiles, toolsFirstAction + 2)};
    QCOMPARE(activeMembers(toolsSetID), remaining);
    // Database and window must agree: the list has dropped the rows without being opened again.
    QCOMPARE(listedKeys(*list), remaining);
    // The count kept in the window follows the change: 2 after "remove", 1 after "keep only". The
    // set itself stays the same one.
    QCOMPARE(list->DispSet.Recs_Act, int(remaining.size()));
    QCOMPARE(list->SelectedSet.SetID, toolsSetID);
}

// With attr 1 the list asks how to store the change. The path tested goes through three questions
// and the dialog for the new name, and ends with the window showing the copy.
void TestAllEnergTools::savedSetIntoANewSetShown()
{
    const QList<TToolsAction> actions = {{toolsEnerg, toolsFirstAction, toolsProgressType},
                                         {toolsEconom, toolsFirstAction + 1, toolsFeeType},
                                         {toolsRelFiles, toolsFirstAction + 2, toolsWordType}};
    addActions(actions);
    addSet(toolsSetID, actions, 1);
    TVell_AllEnergF *list = openList(toolsSetID);
    QVERIFY(list);
    check(*list, {toolsKey(toolsEnerg, toolsFirstAction)});
    m_messages->queueAnswer(2); // "&ΟΚ"
    // Answers count the buttons from 1. The third of the buttons compared below is the one for a
    // new set.
    m_messages->queueAnswer(3); // "Νέο Set"
    m_messages->queueAnswer(2); // "Ναι, Εμφάνισε το Νέο"
    // The name starts with the words by which cleanup finds copies. Another beginning would leave
    // the copy in the database.
    answerInputDialog(u"Αντίγραφο δοκιμής χωρίς δικάσιμο"_s);
    list->RemoveNotedL->trigger();
    QCOMPARE(m_messages->count(), 3);
    QCOMPARE(m_messages->messages().at(1).buttons, (QStringList{u"^Ά&κυρο"_s, u"στό &Ίδιο"_s, u"Νέο Set"_s}));
    const int copyID = list->DispSet.SetID;
    QVERIFY(copyID != toolsSetID);
    QCOMPARE(list->SelectedSet.SetID, copyID);
    // Two active members of three: the copy's caption still tells how many there were before the
    // row was taken out.
    QCOMPARE(list->SetEdit->text(), u"[%1] [# 2/3] Αντίγραφο δοκιμής χωρίς δικάσιμο "_s.arg(copyID));
    const QStringList rest = {toolsKey(toolsEconom, toolsFirstAction + 1), toolsKey(toolsRelFiles, toolsFirstAction + 2)};
    QCOMPARE(activeMembers(copyID), rest);
    QCOMPARE(listedKeys(*list), rest);
    // The saved set is left as it was.
    QCOMPARE(activeMembers(toolsSetID).size(), 3);
}

// Two rows share the ID 871000, one in T_ENERG and one in T_ECONOM. Only the first is ticked. A
// removal by ID alone would take both and leave one member instead of two.
void TestAllEnergTools::sameIDInTwoTablesLosesOnlyTheChecked()
{
    const QList<TToolsAction> actions = {{toolsEnerg, toolsFirstAction, toolsProgressType},
                                         {toolsEconom, toolsFirstAction, toolsFeeType},
                                         {toolsEnerg, toolsFirstAction + 1, toolsProgressType}};
    addActions(actions);
    addSet(toolsSetID, actions, 0);
    TVell_AllEnergF *list = openList(toolsSetID);
    QVERIFY(list);
    check(*list, {toolsKey(toolsEnerg, toolsFirstAction)});
    m_messages->queueAnswer(2); // "&ΟΚ"
    list->RemoveNotedL->trigger();
    QCOMPARE(activeMembers(toolsSetID),
             (QStringList{toolsKey(toolsEnerg, toolsFirstAction + 1), toolsKey(toolsEconom, toolsFirstAction)}));
}

// Alt+M, or Ctrl+F1 and the tools menu's entry chosen with the arrows.
void TestAllEnergTools::openSettingsByKeys(TVell_AllEnergF &list, bool throughToolsMenu)
{
    // Keys are sent to the grid with the focus on it, as when a user works in the rows.
    QWidget *grid = list.View1->table();
    grid->setFocus();
    if (!throughToolsMenu) {
        QTest::keyClick(grid, Qt::Key_M, Qt::AltModifier);
        return;
    }
    QTest::keyClick(grid, Qt::Key_F1, Qt::ControlModifier);
    // A failed check in this helper returns only from the helper. The calling test goes on and
    // fails at its own wait for the panel.
    QTRY_VERIFY_WITH_TIMEOUT(list.EnToolsPM->isVisible(), 60000);
    // Presses Down until the wanted entry is active, so the test doesn't depend on its place in
    // the menu. The number of entries bounds the steps; without that a menu lacking the entry
    // would keep the loop running.
    for (int step = 0; step < list.EnToolsPM->actions().size() && list.EnToolsPM->activeAction() != list.DispSettingsL;
         ++step)
        QTest::keyClick(list.EnToolsPM, Qt::Key_Down);
    QCOMPARE(list.EnToolsPM->activeAction(), list.DispSettingsL);
    QTest::keyClick(list.EnToolsPM, Qt::Key_Return);
}

void TestAllEnergTools::settingsPanelShowsItsLists_data()
{
    QTest::addColumn<bool>("throughToolsMenu");
    QTest::newRow("Alt+M") << false;
    QTest::newRow("Ctrl+F1, Εμφάνιση Ρυθμίσεων") << true;
}

// Each tab of the column chooser shows its list with rows one can read and
// tick, not a strip squeezed between the tool bar and the grid.
void TestAllEnergTools::settingsPanelShowsItsLists()
{
    QFETCH(bool, throughToolsMenu);
    const QList<TToolsAction> actions = {{toolsEnerg, toolsFirstAction, toolsProgressType}};
    addActions(actions);
    addSet(toolsSetID, actions, 0);
    TVell_AllEnergF *list = openList(toolsSetID);
    QVERIFY(list);
    // Keyboard shortcuts reach only the active window, so the window is shown and made active
    // before the first key is sent.
    QVERIFY(QTest::qWaitForWindowExposed(list->window(), 60000));
    QApplication::setActiveWindow(list->window());
    openSettingsByKeys(*list, throughToolsMenu);
    QTRY_VERIFY_WITH_TIMEOUT(list->SettPanel->isVisible(), 60000);
    QTabWidget *tabs = list->FieldChooser->PGFIELDS;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        // The tab is clicked at its centre instead of being set by index, which also proves that
        // the tab bar can be reached with the mouse.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
        QTRY_COMPARE_WITH_TIMEOUT(tabs->currentIndex(), tab, 60000);
        TOxalMCTextListBox &box = *list->FieldChooser->List(tab);
        QTRY_VERIFY_WITH_TIMEOUT(box.isVisible(), 60000);
        QListWidget *rows = box.ListBox();
        const QString name = tabs->tabText(tab);
        QVERIFY2(rows->count() > 0, qPrintable(name));
        // Three rows must be readable, or as many as there are when the list is shorter: with two
        // rows the second is the last one checked.
        const int shown = std::min(int(rows->count()), 3);
        // The rectangle is in the coordinates of the viewport. A row that is cut off or scrolled
        // out is not fully inside the viewport, so a list squeezed to a strip fails here.
        const QRect lastShown = rows->visualItemRect(rows->item(shown - 1));
        QVERIFY2(rows->isVisible() && rows->viewport()->rect().contains(lastShown), qPrintable(name));
        QVERIFY2(rows->item(0)->text().size() > 0, qPrintable(name));
    }
}

void TestAllEnergTools::keyColumnsShowTheirNames_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::newRow("handler") << u"EN_USER"_s << 2;
    QTest::newRow("court") << u"EN_DIKAST"_s << 1;
}

// The handler and the court of an action read as the action's card names
// them, not as their numbers.
void TestAllEnergTools::keyColumnsShowTheirNames()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    // The expected name comes from the program's own lookups, so the test holds no name of the
    // demo data.
    const QString name = field == u"EN_USER"_s ? Get_UserName(key) : Get_MPL_Descr(key);
    // An empty name or the question marks would let the last comparison pass although the key was
    // never resolved.
    QVERIFY(!name.isEmpty() && name != u"???"_s);
    const QList<TToolsAction> actions = {{toolsEnerg, toolsFirstAction, toolsProgressType}};
    addActions(actions);
    // The key is written after the insert, which has no such column, and before the list is
    // opened, which reads it.
    m_server.execute(u"update T_ENERG set %1 = ? where EN_ID = ?"_s.arg(field), {key, toolsFirstAction});
    addSet(toolsSetID, actions, 0);
    TVell_AllEnergF *list = openList(toolsSetID);
    QVERIFY(list);
    TOxalGridDBTableView &view = *list->View1;
    QTRY_COMPARE_WITH_TIMEOUT(view.rowCount(), 1, 60000);
    TOxalGridColumn *column = view.columnByFieldName(field);
    QVERIFY(column);
    const int index = view.indexOfColumn(column);
    // The cell keeps the number as its value and only its display text is the name. Code that
    // reads the value must still get the key.
    QCOMPARE(view.value(0, index).toInt(), key);
    QCOMPARE(view.displayText(0, index), name);
}

void TestAllEnergTools::feeFieldsOnlyForFeeViewers_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("offered");
    QTest::newRow("query level 10") << 10 << true;
    QTest::newRow("query level 1") << 1 << false;
}

void TestAllEnergTools::feeFieldsOnlyForFeeViewers()
{
    QFETCH(int, level);
    QFETCH(bool, offered);
    // The level is set before the list is opened. The guard below puts the earlier one back even
    // when a check returns early.
    const QVariant before = Tavrion_SetCachedQueryLevel(*m_desk->globals, toolsFeesRight, level);
    const auto restore = qScopeGuard([&] { Tavrion_SetCachedQueryLevel(*m_desk->globals, toolsFeesRight, before.toInt()); });
    const QList<TToolsAction> actions = {{toolsEnerg, toolsFirstAction, toolsProgressType}};
    addActions(actions);
    addSet(toolsSetID, actions, 0);
    TVell_AllEnergF *list = openList(toolsSetID);
    QVERIFY(list);
    list->DispSettingsL->trigger();
    QVERIFY(list->SettPanel->isVisible());
    TOxalMCTextListBox &customers = *list->FieldChooser->Cust_FldCLB;
    // Row 0 is a heading, so a field that is offered must have an index above 0.
    QVERIFY(customers.ItemIsHeader(0));
    QCOMPARE(customers.ListBox()->item(0)->text(), u"Σταθερά"_s);
    for (int id : {1910, 1911, 1912, 1913})
        QVERIFY(customers.ListBox()->IndexOfObject(id) > 0);
    // These four depend on the right: they are found at level 10 and not at level 1. The four
    // before them must be there at both levels.
    for (int id : {1996, 1997, 1998, 1999})
        QCOMPARE(customers.ListBox()->IndexOfObject(id) > 0, offered);
    QVERIFY(list->FieldChooser->Case_FldCLB->ItemIsHeader(0));
    QVERIFY(!list->FieldChooser->Anti_FldCLB->ItemIsHeader(0));
}

void TestAllEnergTools::chosenCaseFieldsBecomeColumnsAndStay()
{
    const QList<int> fields = usedCaseFields();
    // Two fields are chosen and a third serves as proof that what was not chosen disappears.
    QVERIFY(fields.size() >= 3);
    const QList<int> chosen = fields.mid(0, 2);
    const QList<TToolsAction> actions = {{toolsEnerg, toolsFirstAction, toolsProgressType}};
    addActions(actions);
    addSet(toolsSetID, actions, 0);
    TVell_OnTheFly &run = m_desk->info.OnTheFly;
    // The choice is held outside the window and outlasts it. Clearing it and its flag makes the
    // list start as in a fresh run.
    run.AllEnerg_AskedFlds = {};
    run.AllEnerg_AskedFlds_Loaded = false;
    TVell_AllEnergF *list = openList(toolsSetID);
    QVERIFY(list);
    const QString notChosen = Vell_UsrFieldName(fields.at(2), 0);
    // Every case field is shown until the user says otherwise.
    QVERIFY(list->GAllEnQ->findField(notChosen));
    list->DispSettingsL->trigger();
    TOxalMCTextListBox &caseFields = *list->FieldChooser->Case_FldCLB;
    for (int row = 0; row < caseFields.Count(); ++row) {
        const int id = caseFields.ListBox()->ItemObject(row);
        // Toggling turns a row round, so only rows whose state differs from the wanted one are
        // touched. Headings and fixed fields fall outside the range of IDs and keep their state.
        if (id >= 10000 && id <= 10900 && (caseFields.State(row) == cbChecked) != chosen.contains(id))
            caseFields.ToggleRow(row);
    }
    // The click applies the ticks: after it the choice is stored as text, and the data set and the
    // grid have the chosen fields only.
    QTest::mouseClick(list->FldInfoLab, Qt::LeftButton);
    const QString expected = u"%1,%2"_s.arg(chosen.at(0)).arg(chosen.at(1));
    QCOMPARE(run.AllEnerg_AskedFlds.Case_UDF_IDs, expected);
    for (int id : chosen)
        QVERIFY2(list->View1->columnByFieldName(Vell_UsrFieldName(id, 0)), qPrintable(Vell_UsrFieldName(id, 0)));
    QVERIFY(!list->GAllEnQ->findField(notChosen));
    QVERIFY(!list->View1->columnByFieldName(notChosen));
    // Closes the window in the normal way, unlike the discarding in cleanup, and makes sure that
    // the next opening builds a new one.
    Test_CloseWindowOfKind(TVell_AllEnergF::WindowKind);
    QVERIFY(!Find_WindowForm(TVell_AllEnergF::WindowKind, 0));

    // The next run reads the choice from the settings.
    run.AllEnerg_AskedFlds = {};
    run.AllEnerg_AskedFlds_Loaded = false;
    list = openList(toolsSetID);
    QVERIFY(list);
    // The choice in memory was emptied just before, so this text can only have come from what was
    // stored.
    QCOMPARE(run.AllEnerg_AskedFlds.Case_UDF_IDs, expected);
    for (int id : chosen)
        QVERIFY(list->GAllEnQ->findField(Vell_UsrFieldName(id, 0)));
    QVERIFY(!list->GAllEnQ->findField(notChosen));
    list->DispSettingsL->trigger();
    QCOMPARE(list->FieldChooser->Case_FldCLB->Get_Checked_IDS(10000, 10900), expected);
}

void TestAllEnergTools::everyFieldChosenStillReads()
{
    // The customer's fields below include 1996 to 1999, which are offered only to those who may
    // see fees.
    const QVariant before = Tavrion_SetCachedQueryLevel(*m_desk->globals, toolsFeesRight, 10);
    const auto restore = qScopeGuard([&] { Tavrion_SetCachedQueryLevel(*m_desk->globals, toolsFeesRight, before.toInt()); });
    const QList<TToolsAction> actions = {{toolsEnerg, toolsFirstAction, toolsProgressType},
                                         {toolsEconom, toolsFirstAction + 1, toolsFeeType},
                                         {toolsRelFiles, toolsFirstAction + 2, toolsWordType}};
    addActions(actions);
    addSet(toolsSetID, actions, 0);
    TVell_OnTheFly &run = m_desk->info.OnTheFly;
    // With the flag set, the list takes the choice written here instead of loading a stored one.
    run.AllEnerg_AskedFlds_Loaded = true;
    TVell_OnTheFly_AskedEnergFlds &flds = run.AllEnerg_AskedFlds;
    // All four groups of user fields and the fixed fields are asked for together, which gives the
    // largest query the list has to build in these tests.
    flds.Case_UDF_IDs = flds.Cust_UDF_IDs = flds.Anti_UDF_IDs = flds.ThrAnti_UDF_IDs = u"ALL"_s;
    flds.Case_CNS_IDs = u"10979,10978"_s;
    flds.Cust_CNS_IDS = u"1910,1911,1912,1913,1999,1997,1998,1996"_s;
    flds.Anti_CNS_IDs = u"2910,2911,2912,2913"_s;
    flds.ThrAnti_CNS_IDs = u"8910,8911,8912,8913"_s;
    flds.Energ_CNS_IDs = u"20901"_s;
    // The choice would outlast this test. Emptying it and clearing the flag lets the next list
    // load its own.
    const auto forget = qScopeGuard([&] {
        run.AllEnerg_AskedFlds = {};
        run.AllEnerg_AskedFlds_Loaded = false;
    });
    TVell_AllEnergF *list = openList(toolsSetID);
    QVERIFY(list);
    list->DisplayThreadsL->setChecked(true);
    // Reads the list again after the switch above it was changed, so that the query is built with
    // threads as well.
    list->Force_Reset_And_ReLoad();
    QCOMPARE(m_messages->count(), 0);
    // One row for each action: the additional tables must neither drop an action that has no match
    // nor double one.
    QCOMPARE(list->GAllEnQ->recordCount(), 3);
    for (const QString &field : {u"YP_CUSTST"_s, u"YP_USER"_s, u"CUST__SY_AFM"_s, u"CUST__SY_ORIGINATOR"_s,
                                 u"CUST__SY_ARM1VALUE"_s, u"ANTI__SY_CITY1"_s, u"THRANTI__SY_ZIP1"_s,
                                 u"PRILIDET_VALUE"_s})
        QVERIFY2(list->GAllEnQ->findField(field), qPrintable(field));
    // The customer's fixed fields are his own columns, not the names of others.
    QVERIFY(!list->GAllEnQ->findField(u"CUST__ORIGIN_NAME"_s));
}

void TestAllEnergTools::checkedKeysShown_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("keys");
    // Written out with the numbers of toolsFirstAction and the table codes. If those constants
    // change, these texts must change too.
    QTest::newRow("checked") << true << u"(Ενέργειες): ID Τσεκαρισμένων (# 1)"_s << u"2048:871000"_s;
    QTest::newRow("unchecked") << false << u"(Ενέργειες): ID MH Τσεκαρισμένων (# 2)"_s
                               << u"1024:871000,4096:871001"_s;
}

// Two of the three rows have the same ID, so the keys handed over must name the table to tell the
// ticked row from the other.
void TestAllEnergTools::checkedKeysShown()
{
    QFETCH(bool, checked);
    QFETCH(QString, caption);
    QFETCH(QString, keys);
    const QList<TToolsAction> actions = {{toolsEnerg, toolsFirstAction, toolsProgressType},
                                         {toolsEconom, toolsFirstAction, toolsFeeType},
                                         {toolsRelFiles, toolsFirstAction + 1, toolsWordType}};
    addActions(actions);
    addSet(toolsSetID, actions, 0);
    QVariantList shown;
    // The route that would show the IDs is replaced by a recorder that keeps its arguments. It
    // writes to a local variable, so the guard clears it before that variable goes.
    auto &showIDs = m_desk->info.Registry->Routes.Records.Vell_ShowIDs;
    showIDs.FillWithRecorder([&shown](const QString &, const QVariantList &args) { shown = args; });
    const auto forget = qScopeGuard([&] { showIDs.Clear(); });
    TVell_AllEnergF *list = openList(toolsSetID);
    QVERIFY(list);
    check(*list, {toolsKey(toolsEconom, toolsFirstAction)});
    (checked ? list->GetNotedIDsL : list->GetUnNotedIDSL)->trigger();
    QCOMPARE(shown.value(0).toString(), caption);
    // The second argument holds the keys as commented lines. They are turned into members and
    // sorted, so that the order of the rows in the list doesn't matter.
    QStringList members = Vell_NotedKeysAsMembers(shown.value(1).toStringList()).split(u',');
    members.sort();
    QCOMPARE(members.join(u','), keys);
}

void TestAllEnergTools::relatedRecordsMakeASetAndOpenIt_data()
{
    QTest::addColumn<int>("tag");
    QTest::addColumn<int>("setKind");
    QTest::addColumn<int>("member");
    // A positive member is the one record expected, -1 stands for the two cases of the tests, and
    // 0 means that no record is found and no set opened.
    QTest::newRow("external lawyers") << int(TVell_BaseAllEnergF::RelatedExtLawyers) << 5 << toolsExtLawyer;
    QTest::newRow("cases") << int(TVell_BaseAllEnergF::RelatedCases) << 34 << -1;
    QTest::newRow("no notary named") << int(TVell_BaseAllEnergF::RelatedNotaries) << 6 << 0;
}

// Two actions of different cases name the same lawyer and the third names none. The set of lawyers
// must hold him once, without a member for 0. The three actions belong to two cases, so the set of
// cases has two members, not three.
void TestAllEnergTools::relatedRecordsMakeASetAndOpenIt()
{
    QFETCH(int, tag);
    QFETCH(int, setKind);
    QFETCH(int, member);
    TToolsAction named{toolsEnerg, toolsFirstAction, toolsProgressType};
    named.extLawyerID = toolsExtLawyer;
    TToolsAction fee{toolsEconom, toolsFirstAction + 1, toolsFeeType, m_otherCase};
    fee.extLawyerID = toolsExtLawyer;
    const QList<TToolsAction> actions = {named, fee, {toolsRelFiles, toolsFirstAction + 2, toolsWordType}};
    addActions(actions);
    addSet(toolsSetID, actions, 0);
    QVariantList caseList;
    QVariantList personList;
    TVell_RecordsRoutes &records = m_desk->info.Registry->Routes.Records;
    // Both routes are recorded, so the test can also see that neither list was opened when nothing
    // is found.
    records.Vell_ShowCaseListOfSet.FillWithRecorder([&caseList](const QString &, const QVariantList &args) { caseList = args; });
    records.Vell_ShowLspListOfSet.FillWithRecorder([&personList](const QString &, const QVariantList &args) { personList = args; });
    const auto forget = qScopeGuard([&] {
        records.Vell_ShowCaseListOfSet.Clear();
        records.Vell_ShowLspListOfSet.Clear();
    });
    TVell_AllEnergF *list = openList(toolsSetID);
    QVERIFY(list);
    QAction *item = nullptr;
    // The entry is found by the tag in its data, not by its text or its place in the popup.
    for (QAction *candidate : list->PersonPopup->actions())
        if (candidate->data().toInt() == tag)
            item = candidate;
    QVERIFY(item);
    item->trigger();
    if (member == 0) {
        QCOMPARE(m_messages->count(), 1);
        QCOMPARE(m_messages->last().text, u"Δεν βρέθηκε καμμία Εγγραφή!"_s);
        QVERIFY(caseList.isEmpty());
        QVERIFY(personList.isEmpty());
        return;
    }
    const QVariantList &opened = tag == TVell_BaseAllEnergF::RelatedCases ? caseList : personList;
    QVERIFY(!opened.isEmpty());
    const int newSet = opened.at(0).toInt();
    // The route for persons gets the tag as its second argument, to tell which kind of person to
    // list. For cases only the set ID is checked.
    if (tag != TVell_BaseAllEnergF::RelatedCases)
        QCOMPARE(opened.at(1).toInt(), tag);
    const auto header = m_server.query(u"select RST_RECTYPE, RST_ATTR from T_RECSETS where RST_ID = ?"_s, {newSet}).rows;
    QCOMPARE(header.at(0).at(0).toInt(), setKind);
    // The new set is an unsaved one, as with attr 0 in addSet.
    QCOMPARE(header.at(0).at(1).toInt(), 0);
    QList<int> members;
    for (const QVariantList &row :
         m_server.query(u"select RSD_REC from T_RECSET_DET where RSD_RECSET = ? order by RSD_REC"_s, {newSet}).rows)
        members << row.at(0).toInt();
    const QList<int> expected = member > 0 ? QList<int>{member} : QList<int>{qMin(m_case, m_otherCase), qMax(m_case, m_otherCase)};
    QCOMPARE(members, expected);
    // This set has an ID and a name the program chose, so the deletion in cleanup would not find
    // it.
    m_server.execute(u"delete from T_RECSETS where RST_ID = ?"_s, {newSet});
}

// The first case has two actions of yesterday, and 16:30 beats 09:00, so T_RELFILES 871002 is
// kept. In the other case the action of 2 days ago beats that of 20, so T_ECONOM 871004 is kept.
// T_ECONOM 871002 is older but shares the kept ID and stays too. Three of the six rows are left.
void TestAllEnergTools::latestActionPerCaseUntilReload()
{
    const QList<TToolsAction> actions = {
        {toolsEnerg, toolsFirstAction, toolsProgressType, 0, 5},
        {toolsEconom, toolsFirstAction + 1, toolsFeeType, 0, 1, u"09:00"_s},
        {toolsRelFiles, toolsFirstAction + 2, toolsWordType, 0, 1, u"16:30"_s},
        {toolsEnerg, toolsFirstAction + 3, toolsProgressType, m_otherCase, 20},
        {toolsEconom, toolsFirstAction + 4, toolsFeeType, m_otherCase, 2},
        // Another table's row with the kept row's ID stays with it.
        {toolsEconom, toolsFirstAction + 2, toolsFeeType, 0, 3},
    };
    addActions(actions);
    addSet(toolsSetID, actions, 0);
    TVell_AllEnergF *list = openList(toolsSetID);
    QVERIFY(list);
    QCOMPARE(list->GAllEnQ->recordCount(), 6);
    list->keepOnlyLastEnL->trigger();
    QCOMPARE(listedKeys(*list),
             (QStringList{toolsKey(toolsEconom, toolsFirstAction + 2), toolsKey(toolsEconom, toolsFirstAction + 4),
                          toolsKey(toolsRelFiles, toolsFirstAction + 2)}));
    // The sign that the program is busy must be gone when the action is done; it may also never
    // have been made.
    QVERIFY(!Oxal_BusyWindow() || !Oxal_BusyWindow()->isVisible());
    // The set and the database keep every action.
    QCOMPARE(activeMembers(toolsSetID).size(), 6);
    // Triggering a disabled QAction does nothing, so it is enabled first. The reload brings back
    // all six rows, because only the window had dropped them.
    list->DoReloadL->setEnabled(true);
    list->DoReloadL->trigger();
    QCOMPARE(list->GAllEnQ->recordCount(), 6);
}

void TestAllEnergTools::linkedFilesOfTheMarkedRows_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("routine");
    // The action is named by its object name and the routine by its route, so one test covers both
    // entries.
    QTest::newRow("print") << u"PrintAttachedL"_s << u"Vell_ShowPrAttachedPrint"_s;
    QTest::newRow("check") << u"CheckRelFilesL"_s << u"Vell_ShowPrAttachedCheck"_s;
}

void TestAllEnergTools::linkedFilesOfTheMarkedRows()
{
    QFETCH(QString, action);
    QFETCH(QString, routine);
    const QList<TToolsAction> actions = {{toolsEnerg, toolsFirstAction, toolsProgressType},
                                         {toolsRelFiles, toolsFirstAction + 1, toolsWordType}};
    addActions(actions);
    addSet(toolsSetID, actions, 0);
    QVariant caller;
    TVell_RouteSlot *route = Tavrion_RouteNamed(m_desk->info.Registry->Routes, routine);
    QVERIFY(route);
    route->FillWithRecorder([&caller](const QString &, const QVariantList &args) { caller = args.value(0); });
    const auto forget = qScopeGuard([&] { route->Clear(); });
    TVell_AllEnergF *list = openList(toolsSetID);
    QVERIFY(list);
    // Moves away from the first tab, so that the return to it further down is a real change.
    list->TB->setCurrentIndex(3);
    check(*list, {toolsKey(toolsRelFiles, toolsFirstAction + 1)});
    list->findChild<QAction *>(action)->trigger();
    // The routine gets the list as its caller. The pointer is compared as one to the form base
    // class, because the type can change the value of a pointer.
    QCOMPARE(caller, Vell_RecordedPointer(static_cast<TOxalFormF *>(list)));
    // Every row is shown again and none is marked.
    QCOMPARE(list->TB->currentIndex(), 0);
    QCOMPARE(list->GAllEnQ->recordCount(), 2);
    int marked = 0;
    int unmarked = 0;
    // Counts the marks in the list itself: of two rows none is marked, so the tick set before the
    // trigger was cleared.
    list->TempSel_Get_Checked_UnChecked(list->View1, list->Temp_Selection_PK, marked, unmarked, nullptr, nullptr);
    QCOMPARE(marked, 0);
    QCOMPARE(unmarked, 2);
}

// Thirty actions go round the three tables, ten in each, while the list may load only ten rows.
// The question and the deletion must cover the whole set and not the loaded part.
void TestAllEnergTools::massDeletionNamesAndDeletesTheWholeSet()
{
    QList<TToolsAction> actions;
    for (int i = 0; i < 30; ++i)
        actions.append({i % 3 == 0 ? toolsEnerg : i % 3 == 1 ? toolsEconom : toolsRelFiles, toolsFirstAction + i,
                        i % 3 == 0 ? toolsProgressType : i % 3 == 1 ? toolsFeeType : toolsWordType});
    addActions(actions);
    addSet(toolsSetID, actions, 0);
    // Must be set before the list is opened, since it limits what is read. init puts it back.
    m_desk->info.MaxRR.MaxYpEnergGen = 10;
    TVell_AllEnergF *list = openList(toolsSetID);
    QVERIFY(list);
    QCOMPARE(list->GAllEnQ->recordCount(), 10);
    QVERIFY(list->DoMassDelL->isVisible());
    // Drops messages from the opening of the list, so that the positions counted below are those
    // of the deletion.
    m_messages->clear();
    m_messages->queueAnswer(2); // "&Ναί"
    m_messages->queueAnswer(2); // "Ναί, Διαγραφή"
    list->DoMassDelL->trigger();
    // Two questions and the report at the end, which needs no queued answer.
    QCOMPARE(m_messages->count(), 3);
    QVERIFY(m_messages->messages().at(0).text.contains(u" των <b>30</b> ενεργειών"_s));
    QVERIFY(m_messages->messages().at(1).text.contains(u"τίς <b>30</b> εγγραφές"_s));
    QCOMPARE(m_messages->messages().at(1).buttons, (QStringList{u"Ά&κυρο"_s, u"Ναί, Διαγραφή"_s}));
    QVERIFY(m_messages->last().text.contains(u"Ολοκληρώθηκε κανονικά!"_s));
    for (const QString &table : {u"T_ENERG"_s, u"T_ECONOM"_s, u"T_RELFILES"_s})
        QCOMPARE(m_server.query(u"select count(*) from %1 where EN_ID >= ?"_s.arg(table), {toolsFirstAction})
                     .rows.at(0).at(0).toInt(),
                 0);
    // The window may close only when events are processed, so the test waits for it to go.
    QTRY_VERIFY(!Find_WindowForm(TVell_AllEnergF::WindowKind, 0));
}

// The deletion must be whole or not happen: when one table refuses, the rows of the other two must
// still be there.
void TestAllEnergTools::refusedDeletionDeletesNothing()
{
    const QList<TToolsAction> actions = {{toolsEnerg, toolsFirstAction, toolsProgressType},
                                         {toolsEconom, toolsFirstAction + 1, toolsFeeType},
                                         {toolsRelFiles, toolsFirstAction + 2, toolsWordType}};
    addActions(actions);
    addSet(toolsSetID, actions, 0);
    // The last of the three deletes fails in the database.
    m_server.execute(u"create trigger TST_REFUSE_RELFILES_DELETE for T_RELFILES before delete position 0 as "
                     "declare variable x integer; begin if (old.EN_ID >= 871000) then x = 1 / 0; end"_s);
    // The trigger must be gone before cleanup deletes the test rows from the same table, or that
    // delete would fail as well. The guard runs when the test returns, which is before cleanup.
    const auto drop = qScopeGuard([&] { m_server.execute(u"drop trigger TST_REFUSE_RELFILES_DELETE"_s); });
    TVell_AllEnergF *list = openList(toolsSetID);
    QVERIFY(list);
    m_messages->queueAnswer(2); // "&Ναί"
    m_messages->queueAnswer(2); // "Ναί, Διαγραφή"
    list->DoMassDelL->trigger();
    // The third message reports the failure, so it must not contain the word for completion.
    QCOMPARE(m_messages->count(), 3);
    QVERIFY(!m_messages->last().text.contains(u"Ολοκληρώθηκε"_s));
    int left = 0;
    for (const QString &table : {u"T_ENERG"_s, u"T_ECONOM"_s, u"T_RELFILES"_s})
        left += m_server.query(u"select count(*) from %1 where EN_ID >= ?"_s.arg(table), {toolsFirstAction})
                    .rows.at(0).at(0).toInt();
    // One action in each table. A count of 1 would mean that the first two deletes were kept.
    QCOMPARE(left, 3);
    // The list stays open after a failure, because its actions still exist.
    QCOMPARE(Find_WindowForm(TVell_AllEnergF::WindowKind, 0), list);
}

void TestAllEnergTools::massDeletionNeedsItsRight()
{
    // The right is taken away before the list is opened, and the guard gives back the level from
    // initTestCase.
    const QVariant before = Tavrion_SetCachedQueryLevel(*m_desk->globals, toolsMassDeleteRight, 0);
    const auto restore = qScopeGuard([&] { Tavrion_SetCachedQueryLevel(*m_desk->globals, toolsMassDeleteRight, before.toInt()); });
    const QList<TToolsAction> actions = {{toolsEnerg, toolsFirstAction, toolsProgressType}};
    addActions(actions);
    addSet(toolsSetID, actions, 0);
    TVell_AllEnergF *list = openList(toolsSetID);
    QVERIFY(list);
    QVERIFY(!list->DoMassDelL->isVisible());
    QVERIFY(!list->DoMassDelL->isEnabled());
    // The entry is triggered from code as well, since hiding it alone would not stop a shortcut or
    // another caller. No question appears and the row remains.
    list->DoMassDelL->trigger();
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(m_server.query(u"select count(*) from T_ENERG where EN_ID = ?"_s, {toolsFirstAction}).rows.at(0).at(0).toInt(), 1);
}

QTEST_MAIN(TestAllEnergTools)
#include "tst_AllEnergTools.moc"
