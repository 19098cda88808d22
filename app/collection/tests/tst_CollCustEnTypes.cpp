// The editor of a creditor's action codes over the demo office of a real
// server: its kind and looks per creditor, the IDs its codes take from the
// creditor's range (also from a workstation whose cache missed a store),
// the mappings to the office's action types, the checks of descriptions,
// the notice to a second workstation and the right that guards it all.

#include "CollectionTestSupport.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ServerError.h>
#include <Oxal_WindLib.h>
#include <Tavrion_TestRights.h>
#include <Tavrion_TestWindows.h>
#include <VellGlobals.h>
#include <Vell_CategTree.h>
#include <Vell_CollCustEnTypes.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_Lookups.h>
#include <Vell_SetupCollection.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// An upper limit only: the wait that uses it ends as soon as the notice has arrived.
constexpr int CodesNoticeWaitMs = 60000;
// This type and the next are the ones the mapping tests pick. Expected lists name them in
// ascending order, because the stored types are read back sorted.
constexpr int CallToDebtor = 36001;
constexpr int CallToRelative = 36002;

// Finds the inline editor as the visible line edit inside the tree's viewport. Hidden ones are
// skipped, since Qt deletes a closed editor only later, from the event loop. Null means that no
// node is being edited, which some callers check for.
QLineEdit *custCodesEditor(const TCollCustEnTypesF &window)
{
    for (QLineEdit *line : window.YpL->viewport()->findChildren<QLineEdit *>())
        if (line->isVisible())
            return line;
    return nullptr;
}

// Replaces the whole text of the inline editor and commits it with Return. Qt's stock item
// delegates queue the commit after Return, so events are processed here before the caller looks at
// the node.
void custCodesType(QLineEdit *line, const QString &text)
{
    line->selectAll();
    line->insert(text);
    QTest::keyClick(line, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// The codes of a creditor as the database has them: ID and description.
QList<std::pair<int, QString>> custCodesStored(TTestOffice &office, int creditor)
{
    // Read from the server and not from a workstation's cache, so a test can tell what was really
    // written. A creditor without codes gives an empty list.
    QList<std::pair<int, QString>> codes;
    for (const QVariantList &row :
         office.query(u"select CCET_ID, CCET_DESCR from T_COLL_CUST_ENTYPES where CCET_CATEG = ? order by CCET_ID"_s,
                      {creditor})
             .rows)
        codes.append({row.at(0).toInt(), row.at(1).toString()});
    return codes;
}

// Returns the action types mapped to one code, sorted by type so that the order of picking doesn't
// matter to a comparison.
QList<int> custCodesStoredTypes(TTestOffice &office, int codeID)
{
    QList<int> types;
    for (const QVariantList &row :
         office.query(u"select CCCET_ET from T_COLL_CROSSCUST_ET where CCCET_CCET = ? order by CCCET_ET"_s, {codeID})
             .rows)
        types.append(row.at(0).toInt());
    return types;
}

} // namespace

// One office and one main workstation serve the whole run, and rows written by a test stay in the
// database. Tests that write therefore mostly keep to a creditor of their own; one that shares a
// creditor has to allow for rows already there. Typical flow: put rows in the database, reload the
// cache, open the editor through its route, act on it, store, then compare the database, the cache
// and the window.
class TestCollCustEnTypes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensAsItsOwnKindWithTheCreditorsName();
    void looksFollowTheCreditor_data();
    void looksFollowTheCreditor();
    void idsComeFromTheCreditorsRange();
    void staleCacheStillGetsTheNextFreeID();
    void aTypeIsMappedOnce();
    // Relies on the code and the two mappings that the test declared just before it leaves for
    // creditor 145. Qt Test runs the slots in the order of declaration, so the two must stay in
    // this order and can't be run apart.
    void mappingsRemovedBeforeAndAfterStoring();
    void unstoredCodeIsNotMapped();
    void descriptionsAreCleaned_data();
    void descriptionsAreCleaned();
    void flagsAndMovesAreStored();
    void closingAfterAStoreTellsTheOthers();
    void possibleResultsNameTheirCodes();
    void refreshReadsTheCacheAgain();
    void searchKinds_data();
    void searchKinds();
    void noKeyEditsANodeAndTheIDIsShown();
    void withoutTheRightNothingChanges();

private:
    TCollCustEnTypesF *open(int creditor);
    QTreeWidgetItem *addCode(TCollCustEnTypesF *window, int parentID, const QString &descr);
    void focus(TCollCustEnTypesF *window, int ID);
    void pick(TCollCustEnTypesF *window, int type);
    void insertCode(int ID, int creditor, const QString &treeCode, const QString &descr, const QString &code = {},
                    const QString &possible = {});
    void reloadCodes(int creditor);

    // Declared before the desk, which is built on it, so that the office is destroyed after the
    // desk.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    // Renewed for every test, so the last message can't be one left by an earlier test. It also
    // holds the queued answers to questions.
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // Prompts with which the picker of action types was asked for since the test began; empty
    // means that the editor never got as far as asking.
    QStringList m_pickerPrompts;
};

void TestCollCustEnTypes::initTestCase()
{
    // A failure here makes Qt Test skip all the tests, since none can run without the server.
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    m_desk->info.Appl_Level = 600;
    Vell_SetupCollection(*m_desk->info.Registry);
    // The handler only notes the prompt and opens no picker. A test that wants a type chosen
    // delivers it itself through pick().
    m_desk->info.Registry->Routes.Cases.Vell_ShowEnTypePicker.Fill(
        [this](const TGetEnTypeParams &params) { m_pickerPrompts << params.AMess; });
    // Inline editing and key presses need an active window, so the run doesn't start before the
    // main window is one.
    m_desk->main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_desk->main.get(), 60000));
}

void TestCollCustEnTypes::cleanupTestCase()
{
    // The workstation goes while the office it is connected to still exists.
    m_desk.reset();
}

void TestCollCustEnTypes::init()
{
    Init_GlWindArray();
    // A test with a second workstation may have stopped at a failed check while the other one was
    // current.
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_pickerPrompts.clear();
    // Gives back the right that one test takes away, so every test starts with it whatever ran
    // before.
    Test_SetFunctionRight(*m_desk->globals->PermT, TCollCustEnTypesF::CodesRight, true);
}

void TestCollCustEnTypes::cleanup()
{
    // An editor's kind is 2000 plus the creditor, so the range covers creditors 140 to 903. Qt
    // Test calls this after a failed test too, so no window is left for the next test to find. A
    // new test with a creditor outside the range needs the bounds widened.
    for (int kind = 2140; kind <= 2903; ++kind)
        if (Find_WindowForm(kind, 0))
            Test_DiscardWindowOfKind(kind);
    // The plain window of kind 150 that one test opens lies outside the loop's range.
    Test_DiscardWindowOfKind(150);
    // The recorder goes last, so that it is still there while the windows are discarded.
    m_messages.reset();
}

// Opens the editor by the route the program uses and then looks it up by its kind. If the
// creditor's editor is already open, that same window comes back, so a test that needs a fresh one
// must close or discard the old one first. Null means no such window, or one that was not exposed
// in time.
TCollCustEnTypesF *TestCollCustEnTypes::open(int creditor)
{
    m_desk->info.Registry->Routes.Collection.Vell_ShowCollCustEnTypes.Run(u"Ενέργειες"_s, creditor);
    auto *window = qobject_cast<TCollCustEnTypesF *>(Find_WindowForm(creditor + TCollCustEnTypesF::KindBase, 0));
    if (window && !QTest::qWaitForWindowExposed(window, 60000))
        return nullptr;
    // Opens all branches, so that codes below the top level can be focused and edited as well.
    if (window)
        window->YpL->expandAll();
    return window;
}

// Makes a code the current and selected node, which the mapping actions and the list of possible
// results go by. An unknown ID fails the test, but the check returns from this helper only, so the
// caller's next lines still run.
void TestCollCustEnTypes::focus(TCollCustEnTypesF *window, int ID)
{
    QTreeWidgetItem *node = window->FindNodeByID(ID);
    QVERIFY2(node, qPrintable(QString::number(ID)));
    window->YpL->setFocus();
    window->YpL->setCurrentItem(node, TCollCustEnTypesF::DESCR_COL);
    node->setSelected(true);
}

// A new code under the node of `parentID`, or on the top level for 0, named
// through the inline editor as a user names it.
QTreeWidgetItem *TestCollCustEnTypes::addCode(TCollCustEnTypesF *window, int parentID, const QString &descr)
{
    if (parentID == 0) {
        // For a creditor without codes the first item is null, which leaves no current node; the
        // action must work from there too.
        window->YpL->setCurrentItem(window->YpL->topLevelItem(0));
        window->AddNodeL->trigger();
    } else {
        focus(window, parentID);
        window->AddChildL->trigger();
    }
    // Both actions are expected to open the editor on the new node at once. Null goes back to the
    // caller when none is open.
    QLineEdit *line = custCodesEditor(*window);
    if (!line)
        return nullptr;
    custCodesType(line, descr);
    // The new node stays current after its naming. Until it is stored it carries a temporary
    // negative ID.
    return window->YpL->currentItem();
}

// Plays the picker's part: the chosen type goes into the shared variable first, then the window is
// called back under the picker's kind and reads it from there. The add action is not involved, so
// a test may call this without triggering it.
void TestCollCustEnTypes::pick(TCollCustEnTypesF *window, int type)
{
    m_desk->info.Var_Arr[0] = type;
    window->CallBack(nullptr, TCollCustEnTypesF::EnTypePickerKind, nullptr);
}

// Writes a code to the database behind the workstation's back. The cache doesn't know the row
// until reloadCodes() has run, so call that before opening the editor, unless the gap between the
// two is what the test is about.
void TestCollCustEnTypes::insertCode(int ID, int creditor, const QString &treeCode, const QString &descr,
                                     const QString &code, const QString &possible)
{
    // An empty list of possible results is stored as null, while an empty code is passed on as an
    // empty string.
    m_office.execute(u"insert into T_COLL_CUST_ENTYPES (CCET_ID, CCET_CATEG, CCET_TREECODE, CCET_DESCR, CCET_CODE, "
                     "CCET_USED, CCET_ATTR, CCET_POSSRES) values (?, ?, ?, ?, ?, '+', 0, ?)"_s,
                     {ID, creditor, treeCode, descr, code, possible.isEmpty() ? QVariant() : QVariant(possible)});
}

void TestCollCustEnTypes::reloadCodes(int creditor)
{
    Vell_ReLoad_CollCustEnTypes(*m_desk->globals, m_desk->client.dm, creditor);
}

void TestCollCustEnTypes::opensAsItsOwnKindWithTheCreditorsName()
{
    // A window whose kind equals the bare creditor code. The editor of creditor 150 must not be
    // taken for it, which its own kind, 2000 + 150 = 2150, ensures.
    auto *other = TOxalFormF::CreateMDI<TVell_FormF>(150, 0, false, false);
    QVERIFY(other);
    other->show();
    TCollCustEnTypesF *window = open(150);
    QVERIFY(window);
    QVERIFY(window != Find_WindowForm(150, 0));
    QCOMPARE(window->internWindKind, 2150);
    QCOMPARE(window->CreditorCode(), 150);
    QCOMPARE(window->windowTitle().trimmed(),
             u"Ενέργειες %1: Ορισμός & Αντιστοίχηση"_s.arg(Get_CollCreditor_Descr(150)));
    // The lock goes by the window's kind and so differs per creditor: editors of two creditors
    // don't lock each other out.
    QCOMPARE(window->TableID_ForLock, 2150);
    QCOMPARE(window->SelectWind_ID, 22150);
    QCOMPARE(window->Empty_field_message, u"Κενή Περιγραφή Κατηγορίας δεν έχει νόημα...!"_s);
    // The pick of the base and the deletion are never offered.
    QVERIFY(!window->GetL->isVisible() && !window->DelNodeL->isVisible() && !window->DelNodeL->isEnabled());
    // A second request for the same creditor yields the open window, not another one.
    QCOMPARE(open(150), window);
}

void TestCollCustEnTypes::looksFollowTheCreditor_data()
{
    QTest::addColumn<int>("creditor");
    QTest::addColumn<bool>("expense");
    // Caption of the second bank code; empty means that the creditor has none, so its column is
    // hidden and it can't be searched.
    QTest::addColumn<QString>("secondCode");
    QTest::addColumn<QString>("idCaption");
    QTest::addColumn<bool>("possible");
    QTest::newRow("140") << 140 << false << QString() << u"ID"_s << false;
    QTest::newRow("141") << 141 << false << QString() << u"ID"_s << true;
    QTest::newRow("147") << 147 << false << u"Κωδ.Τράπεζας 2"_s << u"ID"_s << false;
    QTest::newRow("150") << 150 << true << QString() << u"ID"_s << false;
    QTest::newRow("170") << 170 << true << u"Κωδ.Τράπ.(ΕΙΣΑΓΩΓΗ)"_s << u"ID"_s << false;
    // The highest creditor opened in these tests; its kind, 2902, is what the loop in cleanup()
    // must reach.
    QTest::newRow("902") << 902 << false << QString() << u"Κωδ.Εντολής"_s << false;
}

void TestCollCustEnTypes::looksFollowTheCreditor()
{
    QFETCH(int, creditor);
    QFETCH(QString, secondCode);
    TCollCustEnTypesF *window = open(creditor);
    QVERIFY(window);
    QTEST(!window->YpL->isColumnHidden(TCollCustEnTypesF::EXPENSE_COL), "expense");
    QVERIFY(window->YpL->isColumnHidden(TCollCustEnTypesF::FEE_COL));
    QCOMPARE(window->YpL->isColumnHidden(TCollCustEnTypesF::CODE2_COL), secondCode.isEmpty());
    // The second code adds a fourth search kind after the three fixed ones, at index 3 and under
    // the column's caption.
    QCOMPARE(window->KeyCB->count(), secondCode.isEmpty() ? 3 : 4);
    if (!secondCode.isEmpty())
        QCOMPARE(window->KeyCB->itemText(3), secondCode);
    QTEST(window->YpL->headerItem()->text(TCollCustEnTypesF::ID_COL), "idCaption");
    // Asks whether the panel would show within the window, whatever the state of the windows above
    // it.
    QTEST(window->PossResPanel->isVisibleTo(window), "possible");
}

// The first code of a creditor without codes takes the range's first ID + 1;
// one that would pass the range's end is refused and nothing is written.
void TestCollCustEnTypes::idsComeFromTheCreditorsRange()
{
    TCollCustEnTypesF *window = open(142);
    QVERIFY(window);
    QVERIFY(addCode(window, 0, u"Επίσκεψη"_s));
    QVERIFY(window->UpdateLExecute());
    // The range of this creditor begins at 40001, so its first code is 40002.
    QCOMPARE(custCodesStored(m_office, 142), (QList<std::pair<int, QString>>{{40002, u"Επίσκεψη"_s}}));
    QVERIFY(window->FindNodeByID(40002));
    QVERIFY(!window->SaveL->isVisible());
    // Discarded so that the next open() builds a new window instead of returning this one.
    Test_DiscardWindowOfKind(2142);

    // No reload follows, so the cache still ends at 40002 while the database holds 49999. The next
    // ID would be 50000, past the end of the range, and only a look into the database can tell.
    insertCode(49999, 142, u"990000000000"_s, u"Τελευταίος"_s);
    window = open(142);
    QVERIFY(window);
    QVERIFY(addCode(window, 0, u"Ένας ακόμη"_s));
    QVERIFY(!window->UpdateLExecute());
    QCOMPARE(m_messages->last().text, u"Εξαντλήθηκαν οι διαθέσιμοι κωδικοί του Πελάτη!"_s);
    QCOMPARE(m_messages->last().kind, int(mkStop));
    // Just 40002 and 49999: the refused code left no row.
    QCOMPARE(custCodesStored(m_office, 142).size(), 2);
    // The refused code is still unsaved in the window, so the save action stays on offer.
    QVERIFY(window->SaveL->isVisible());
}

// Workstation B's editor was open before A stored a code; B's lock asks the
// database for the creditor's highest ID, so B's code takes the next one.
void TestCollCustEnTypes::staleCacheStillGetsTheNextFreeID()
{
    TTestWindowDesk other(m_office);
    QVERIFY(other.open(1366, 768, u"giorgos"_s));
    other.info.Appl_Level = 600;
    Vell_SetupCollection(*other.info.Registry);
    // Out of the window registry, which both workstations of this process
    // share: only A's editor is the open one of its kind.
    TCollCustEnTypesF stale;
    // These calls build by hand what open() gets from the route. The creditor must be set before
    // the data are read, as it decides which codes are loaded.
    stale.Create_2ndstep();
    stale.SetOpenMode(TVell_CategF::EditCacheMode);
    QVERIFY(stale.SetCreditor(143));
    stale.ApplyRights();
    stale.Read_Data_WhenOpen();
    stale.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stale, 60000));

    // Everything up to the next switch happens on workstation A, though B's editor stays open with
    // what it read.
    m_desk->makeCurrent();
    TCollCustEnTypesF *window = open(143);
    QVERIFY(window);
    QVERIFY(addCode(window, 0, u"Από τον Α"_s));
    QVERIFY(window->UpdateLExecute());
    Test_CloseWindowOfKind(2143);

    other.makeCurrent();
    // B still takes 80001 as the highest ID. Counting on from it would give 80002, the ID A has
    // just used; the fresh look at the database when locking makes it 80003.
    QCOMPARE(stale.MaxUsedID, 80001);
    QVERIFY(addCode(&stale, 0, u"Από τον Β"_s));
    QVERIFY(stale.UpdateLExecute());
    QCOMPARE(custCodesStored(m_office, 143),
             (QList<std::pair<int, QString>>{{80002, u"Από τον Α"_s}, {80003, u"Από τον Β"_s}}));
    stale.immed_exit = true;
    stale.CloseWindow();
    // The second workstation ends with this scope, so the lasting one is made current before that.
    m_desk->makeCurrent();
}

// A type already mapped to the focused code adds nothing; the database
// refuses the same pair written by hand.
void TestCollCustEnTypes::aTypeIsMappedOnce()
{
    insertCode(100002, 145, u"010000000000"_s, u"Κλήση"_s);
    reloadCodes(145);
    TCollCustEnTypesF *window = open(145);
    QVERIFY(window);
    focus(window, 100002);
    window->DoAddL->trigger();
    QCOMPARE(m_pickerPrompts, QStringList{u"Επιλογή Ενέργειας"_s});
    // The lock is taken when the picker is asked for, before any type is chosen.
    QVERIFY(window->LockWritten);
    // The third pick repeats the first, so three picks leave two mappings.
    for (int type : {CallToDebtor, CallToRelative, CallToDebtor})
        pick(window, type);
    QCOMPARE(window->ShownMappedTypes(), (QList<int>{CallToDebtor, CallToRelative}));
    // Picked mappings are held in memory as new until the store writes them.
    QCOMPARE(window->MappingStatus(CallToDebtor), int(TVell_CategF::RamNew));
    QVERIFY(window->UpdateLExecute());
    QCOMPARE(custCodesStoredTypes(m_office, 100002), (QList<int>{CallToDebtor, CallToRelative}));
    QCOMPARE(m_office.query(u"select CCCET_USER_INS from T_COLL_CROSSCUST_ET where CCCET_CCET = 100002"_s)
                 .rows.at(0).at(0).toInt(),
             m_desk->client.user.User_id);
    // The store brings the workstation's own cache up to date as well, with no reload by the test.
    QVERIFY(m_desk->globals->CrossCCET->locate(u"CCCET_CCET;CCCET_ENCATEG"_s, {100002, CallToRelative}));

    bool refused = false;
    try {
        // The generator supplies an unused mapping ID, so the refusal comes from the repeated pair
        // and not from a clash of keys.
        m_office.execute(u"insert into T_COLL_CROSSCUST_ET (CCCET_ID, CCCET_CATEG, CCCET_ET, CCCET_CCET) "
                         "values (gen_id(GEN_CCCET_ID, 1), 145, ?, 100002)"_s,
                         {CallToDebtor});
    } catch (...) {
        refused = true;
    }
    QVERIFY(refused);
    QCOMPARE(custCodesStoredTypes(m_office, 100002), (QList<int>{CallToDebtor, CallToRelative}));
}

// A mapping added and removed before the store leaves no trace; a stored one
// is drawn red until the store deletes it from the database and the cache.
void TestCollCustEnTypes::mappingsRemovedBeforeAndAfterStoring()
{
    TCollCustEnTypesF *window = open(145);
    QVERIFY(window);
    focus(window, 100002);
    pick(window, 1007);
    // The two types stored by the preceding test and the one just picked.
    QCOMPARE(window->ShownMappedTypes().size(), 3);
    QVERIFY(window->CrossT->locate(u"CCCET_ENCATEG"_s, 1007));
    // The answer must be queued before the action runs, because the question comes up within it.
    // Answer 2 confirms the removal.
    m_messages->queueAnswer(2);
    window->DoRemL->trigger();
    QCOMPARE(m_messages->last().text, u"Είσθε σίγουροι για την αφαίρεση του επιλεγμένου Συσχετισμού;"_s);
    QCOMPARE(window->ShownMappedTypes(), (QList<int>{CallToDebtor, CallToRelative}));

    QVERIFY(window->CrossT->locate(u"CCCET_ENCATEG"_s, CallToRelative));
    m_messages->queueAnswer(2);
    window->DoRemL->trigger();
    // Unlike the new mapping before it, a stored one stays in the grid, marked as deleted, so that
    // the store knows what to delete.
    QCOMPARE(window->MappingStatus(CallToRelative), int(TVell_CategF::RamDeleted));
    const int statusColumn = window->View1->indexOfColumn(window->View1->columnByFieldName(u"ramstatus"_s));
    int removedRow = -1;
    for (int row = 0; row < window->View1->rowCount(); ++row)
        if (window->View1->value(row, statusColumn).toInt() == TVell_CategF::RamDeleted)
            removedRow = row;
    QVERIFY(removedRow >= 0);
    TOxalGridCellDraw cell;
    cell.row = removedRow;
    TOxalGridColumn *type = window->View1->columnByFieldName(u"CCCET_ENCATEG"_s);
    // The drawing handler is called directly with a cell of the marked row; the colour can be
    // checked without painting the grid.
    type->onCustomDrawCell(*type, cell);
    QCOMPARE(cell.textColor, QColor(176, 0, 0));
    // Marking alone changes nothing in the database.
    QCOMPARE(custCodesStoredTypes(m_office, 100002), (QList<int>{CallToDebtor, CallToRelative}));

    QVERIFY(window->UpdateLExecute());
    QCOMPARE(custCodesStoredTypes(m_office, 100002), QList<int>{CallToDebtor});
    QCOMPARE(window->ShownMappedTypes(), QList<int>{CallToDebtor});
    QVERIFY(!m_desk->globals->CrossCCET->locate(u"CCCET_CCET;CCCET_ENCATEG"_s, {100002, CallToRelative}));
    QVERIFY(!m_desk->globals->CrossCCET->locate(u"CCCET_CCET;CCCET_ENCATEG"_s, {100002, 1007}));

    // The mapping's own mark is a change of a stored row.
    QVERIFY(window->CrossT->locate(u"CCCET_ENCATEG"_s, CallToDebtor) && window->CrossT->edit());
    window->CrossT->fieldByName(u"CCCET_ACTIVE"_s).setString(u"-"_s);
    QVERIFY(window->CrossT->post());
    QCOMPARE(window->MappingStatus(CallToDebtor), int(TVell_CategF::RamChanged));
    QVERIFY(window->SaveL->isVisible());
    QVERIFY(window->UpdateLExecute());
    QCOMPARE(m_office.query(u"select CCCET_ACTIVE from T_COLL_CROSSCUST_ET where CCCET_CCET = 100002"_s)
                 .rows.at(0).at(0).toString(),
             u"-"_s);
}

void TestCollCustEnTypes::unstoredCodeIsNotMapped()
{
    TCollCustEnTypesF *window = open(146);
    QVERIFY(window);
    QTreeWidgetItem *node = addCode(window, 0, u"Νέος κωδικός"_s);
    // Temporary IDs lie below -1, so they can't be mistaken for stored codes.
    QVERIFY(node && TVell_CategF::NodeID(node) < -1);
    QCOMPARE(window->Current_CCET_ID, TVell_CategF::NodeID(node));
    window->DoAddL->trigger();
    // The refusal comes before the picker is even asked for.
    QVERIFY(m_pickerPrompts.isEmpty());
    QCOMPARE(m_messages->last().text,
             u"Δεν μπορείτε να συσχετίσετε ενέργειες του Varesh<br>σε ακαταχώρητα ακόμη στην βάση Είδη Ενεργειών του "
             "Πελάτη!<br>Καταχωρείστε τα πρώτα στην Βάση και ξαναδοκιμάστε..."_s);
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
}

void TestCollCustEnTypes::descriptionsAreCleaned_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // Outer blanks, quotes and the backslash go. The blanks on both sides of the backslash stay,
    // hence the two in a row in the stored text.
    QTest::newRow("quotes and backslashes") << u" Κλήση \"Α\" \\ τηλ. "_s << u"Κλήση Α  τηλ."_s;
    // Blanks alone shrink to nothing, and an empty description doesn't replace the old one.
    QTest::newRow("emptied keeps the old text") << u"   "_s << u"Παλιά περιγραφή"_s;
    QTest::newRow("cut to 60") << QString(70, u'Χ') << QString(60, u'Χ');
}

void TestCollCustEnTypes::descriptionsAreCleaned()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // Each data row runs the test again with the same ID, so the code left by the previous run
    // must go first.
    m_office.execute(u"delete from T_COLL_CUST_ENTYPES where CCET_CATEG = 160"_s);
    insertCode(160002, 160, u"010000000000"_s, u"Παλιά περιγραφή"_s);
    reloadCodes(160);
    TCollCustEnTypesF *window = open(160);
    QVERIFY(window);
    focus(window, 160002);
    window->YpL->editItem(window->FindNodeByID(160002), TCollCustEnTypesF::DESCR_COL);
    QLineEdit *line = custCodesEditor(*window);
    QVERIFY(line);
    custCodesType(line, typed);
    QVERIFY(window->UpdateLExecute());
    // value(0) yields an empty pair when no row is left, so the comparison fails instead of
    // reading past the list's end.
    QCOMPARE(custCodesStored(m_office, 160).value(0).second, stored);
    QCOMPARE(m_desk->globals->CCET->lookup(u"CCET_ID"_s, {160002}, u"CCET_DESCR"_s).toString(), stored);
    // The upper-case copy of the description must follow the cleaned text, not the typed one.
    QCOMPARE(window->FindNodeByID(160002)->text(TCollCustEnTypesF::UDESCR_COL), Uni_UpperCase(stored));
}

// The expense bit and the "+"/"-" marks reach the database; a code dropped
// under another takes a free code of that branch.
void TestCollCustEnTypes::flagsAndMovesAreStored()
{
    insertCode(150002, 150, u"010000000000"_s, u"Έξοδα επίδοσης"_s, u"EXP"_s);
    insertCode(150003, 150, u"020000000000"_s, u"Επιδόσεις"_s, u"SRV"_s);
    reloadCodes(150);
    TCollCustEnTypesF *window = open(150);
    QVERIFY(window);
    QTreeWidgetItem *node = window->FindNodeByID(150002);
    QVERIFY(window->YpLEditing(node, TCollCustEnTypesF::EXPENSE_COL));
    node->setText(TCollCustEnTypesF::EXPENSE_COL, u"+"_s);
    // Neither of the two marks; the check after editing turns it into "-", although the edited
    // column is another one.
    node->setText(TCollCustEnTypesF::USED_COL, u"x"_s);
    QVERIFY(window->Node_NormEdited(node, TCollCustEnTypesF::EXPENSE_COL));
    QCOMPARE(node->text(TCollCustEnTypesF::USED_COL), u"-"_s);
    // Set by hand, as no real drag takes place: the leading part of the target's tree code,
    // 020000000000.
    window->Drag_Root = u"02"_s;
    QVERIFY(window->Node_DbMove(node, window->FindNodeByID(150003)));
    QCOMPARE(TVell_CategF::NodeCode(node), u"020010000000"_s);
    QVERIFY(window->UpdateLExecute());
    const QVariantList row = m_office.query(u"select CCET_ATTR, CCET_USED, CCET_TREECODE, CCET_CODE from "
                                            "T_COLL_CUST_ENTYPES where CCET_ID = 150002"_s)
                                 .rows.at(0);
    // The attribute was inserted as 0 and becomes 1 through the expense mark. The move changes the
    // tree code but leaves the code EXP alone.
    QCOMPARE(row, (QVariantList{1, u"-"_s, u"020010000000"_s, u"EXP"_s}));
    QCOMPARE(m_desk->globals->CCET->lookup(u"CCET_ID"_s, {150002}, u"CCET_TREECODE"_s).toString(),
             u"020010000000"_s);
}

// Closing without a store tells nobody; closing after one tells every other
// workstation, whose caches then hold the creditor's new rows.
void TestCollCustEnTypes::closingAfterAStoreTellsTheOthers()
{
    TTestWindowDesk other(m_office);
    QVERIFY(other.open(1366, 768, u"giorgos"_s));
    other.client.handNoticesSoon();
    QList<int> noticed;
    Vell_Install_HelpTableReloads(other.client.dm.NoticeHooks, *other.globals, other.client.dm);
    // The hook notes the creditor and then reloads its rows, so once the notice is seen the second
    // cache can be checked without further waiting.
    other.client.dm.NoticeHooks.OnRecord(TCollCustEnTypesF::CodesNoticeTable, [&](int creditor, int) {
        noticed.append(creditor);
        Vell_ReLoad_CollCustEnTypes(*other.globals, other.client.dm, creditor);
    });
    m_desk->makeCurrent();
    // Opened and closed without a store; a notice from this would show up as an extra entry in the
    // list compared below.
    QVERIFY(open(170));
    Test_CloseWindowOfKind(2170);

    TCollCustEnTypesF *window = open(170);
    QVERIFY(window);
    QVERIFY(addCode(window, 0, u"Κατάσχεση"_s));
    // The code has to be stored before it can be mapped. This store gives it the ID 170002, and
    // the one after it writes the mapping.
    QVERIFY(window->UpdateLExecute());
    focus(window, 170002);
    pick(window, CallToDebtor);
    QVERIFY(window->UpdateLExecute());
    Test_CloseWindowOfKind(2170);

    other.makeCurrent();
    // Exactly one entry: two stores in one session of the window give a single notice, sent at
    // closing.
    QTRY_COMPARE_WITH_TIMEOUT(noticed, QList<int>{170}, CodesNoticeWaitMs);
    QCOMPARE(other.globals->CCET->lookup(u"CCET_ID"_s, {170002}, u"CCET_DESCR"_s).toString(), u"Κατάσχεση"_s);
    // The filter works from these two values, so both are set before it is refreshed.
    other.globals->CCCET_ID_ForFiltering = 170002;
    other.globals->CCCET_EXTCUST_ForFiltering = 170;
    other.globals->FltCrossCCET->refreshFilter();
    QCOMPARE(other.globals->FltCrossCCET->recordCount(), 1);
    QCOMPARE(other.globals->FltCrossCCET->fieldByName(u"CCCET_ENCATEG"_s).asInteger(), CallToDebtor);
    m_desk->makeCurrent();
}

void TestCollCustEnTypes::possibleResultsNameTheirCodes()
{
    // The list is split at the commas, blanks are trimmed and the empty part between ",," is
    // skipped. XYZ and CON become the descriptions of the codes that bear them, CON being this
    // code itself; ABC belongs to none and is shown as not found.
    insertCode(20002, 141, u"010000000000"_s, u"Επικοινωνία"_s, u"CON"_s, u"XYZ, ABC,,CON"_s);
    insertCode(20003, 141, u"020000000000"_s, u"Υπόσχεση"_s, u"XYZ"_s);
    reloadCodes(141);
    TCollCustEnTypesF *window = open(141);
    QVERIFY(window);
    focus(window, 20002);
    QStringList shown;
    for (int row = 0; row < window->PossResLB->count(); ++row)
        shown << window->PossResLB->item(row)->text();
    QCOMPARE(shown, (QStringList{u"Υπόσχεση"_s, u"ABC :: Δεν βρέθηκε!"_s, u"Επικοινωνία"_s}));
    focus(window, 20003);
    // A code without possible results must also clear what the previous one showed.
    QCOMPARE(window->PossResLB->count(), 0);
}

// The refresh and its window notice read the cache again.
void TestCollCustEnTypes::refreshReadsTheCacheAgain()
{
    TCollCustEnTypesF *window = open(148);
    QVERIFY(window);
    // The window is opened before the row exists; the later reload of the cache alone doesn't
    // alter its tree.
    QCOMPARE(window->YpL->topLevelItemCount(), 0);
    insertCode(140002, 148, u"010000000000"_s, u"Νέα από αλλού"_s);
    reloadCodes(148);
    bool handled = false;
    window->DoAcceptMsg(TCollCustEnTypesF::RefreshMessage, 0, handled);
    QVERIFY(handled);
    QVERIFY(window->FindNodeByID(140002));
    // With the tree refilled, the first code becomes the current one, and the mappings follow it.
    QCOMPARE(window->Current_CCET_ID, 140002);
}

void TestCollCustEnTypes::searchKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("found");
    QTest::newRow("description") << int(TCollCustEnTypesF::ByDescription) << u"υπόσχεση"_s << 10002;
    QTest::newRow("ID") << int(TCollCustEnTypesF::ByID) << u"10011"_s << 10011;
    QTest::newRow("bank code") << int(TCollCustEnTypesF::ByBankCode) << u"rtp"_s << 10003;
    // Text that is no number finds nothing by ID, and the focus stays on 10004, where the search
    // started.
    QTest::newRow("ID not a number") << int(TCollCustEnTypesF::ByID) << u"RTP"_s << 10004;
}

// The demo bank's tree, searched from its first code downwards.
void TestCollCustEnTypes::searchKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, key);
    TCollCustEnTypesF *window = open(140);
    QVERIFY(window);
    focus(window, 10004);
    // The index in the box doubles as the search kind, so the order of its entries must match the
    // enumeration.
    window->KeyCB->setCurrentIndex(kind);
    window->KeyEd->setText(key);
    window->SearchKey(1);
    QTEST(TVell_CategF::NodeID(window->FocusedNode()), "found");
    // Alt+2 and Alt+1 choose the ID and the description searches.
    QTest::keyClick(window->KeyEd, Qt::Key_2, Qt::AltModifier);
    QCOMPARE(window->KeyCB->currentIndex(), int(TCollCustEnTypesF::ByID));
    QTest::keyClick(window->KeyEd, Qt::Key_1, Qt::AltModifier);
    QCOMPARE(window->KeyCB->currentIndex(), int(TCollCustEnTypesF::ByDescription));
}

void TestCollCustEnTypes::noKeyEditsANodeAndTheIDIsShown()
{
    TCollCustEnTypesF *window = open(140);
    QVERIFY(window);
    focus(window, 10005);
    // F2 is Qt's usual key for editing an item. Here it must open no editor and, by that, take no
    // lock.
    QTest::keyClick(window->YpL, Qt::Key_F2);
    QVERIFY(!custCodesEditor(*window));
    QVERIFY(!window->LockWritten);
    window->IDInfoL->trigger();
    QVERIFY2(m_messages->last().text.contains(u"ID Πληροφορίας <IND x=\"80\">: <b>10005</b>"_s),
             qPrintable(m_messages->last().text));
    QVERIFY(m_messages->last().text.contains(u"<b>Επαφή με οφειλέτη</b>"_s));
    QCOMPARE(m_messages->last().buttons, QStringList{u"&ΟΚ"_s});
}

// Without the codes right nothing is offered, and the server refuses the
// user's writes to both tables whatever he sends.
void TestCollCustEnTypes::withoutTheRightNothingChanges()
{
    // Withdrawn before the window opens, as the actions are set up from the right at opening.
    Test_SetFunctionRight(*m_desk->globals->PermT, TCollCustEnTypesF::CodesRight, false);
    TCollCustEnTypesF *window = open(174);
    QVERIFY(window);
    for (QAction *action : {window->AddNodeL, window->AddChildL, window->DoAddL, window->DoRemL})
        QVERIFY2(!action->isVisible() && !action->isEnabled(), qPrintable(action->text()));
    // Called past the disabled action, to show that the method checks the right itself and neither
    // asks for a type nor takes the lock.
    window->DoAddLExecute();
    QVERIFY(m_pickerPrompts.isEmpty() && !window->LockWritten);

    // A secretary outside the collection department holds no codes right.
    m_office.addUserOfRole(u"ANNA"_s, u"Γραμματεία"_s);
    // A logon of her own, so that the statements below run with her rights on the server and not
    // with those of the test office.
    TTestWorkstation anna(m_office, u"PC-ANNA"_s);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(anna.logIn(u"ANNA"_s, TTestOffice::demoPassword())));
    QVERIFY(!Test_CollStatementRuns(anna, u"insert into T_COLL_CUST_ENTYPES (CCET_ID, CCET_CATEG, CCET_TREECODE, "
                                          "CCET_DESCR) values (110002, 174, '010000000000', 'Όχι')"_s));
    QVERIFY(!Test_CollStatementRuns(anna, u"insert into T_COLL_CROSSCUST_ET (CCCET_ID, CCCET_CATEG, CCCET_ET, "
                                          "CCCET_CCET) values (9001, 174, 36001, 10002)"_s));
    QVERIFY(!Test_CollStatementRuns(anna, u"delete from T_COLL_CROSSCUST_ET where CCCET_ID = 1"_s));
    QCOMPARE(custCodesStored(m_office, 174).size(), 0);
    // The demo data bring a mapping with ID 1; it must still be there after the refused deletion.
    QCOMPARE(m_office.query(u"select count(*) from T_COLL_CROSSCUST_ET where CCCET_ID = 1"_s).rows.at(0).at(0).toInt(),
             1);
}

QTEST_MAIN(TestCollCustEnTypes)
#include "tst_CollCustEnTypes.moc"
