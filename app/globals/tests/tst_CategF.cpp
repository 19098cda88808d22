// The category tree editor and picker base on the offscreen platform: a
// small descendant over a test catalogue, the table lock and the stored
// edits through a real server, driven with keys, clicks and drops.

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWorkstation.h>
#include <Tavrion_WindowDriver.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplMessages.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_CategF.h>
#include <Vell_CategTree.h>

#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Window kinds and the lock's table number are separate ranges: 3901 is used for both the editor
// and its lock, yet serverLocks counts by the lock number while posted messages are addressed to
// the window kind.
constexpr int CategTestEditorKind = 3901;
constexpr int CategTestPickerKind = 23901;
constexpr int CategTestLockTable = 3901;
const QString CategTestNoDeeper = u"Δεν υπάρχει βαθύτερο επίπεδο!"_s;
const QString CategTestNoNewKod = u"Δεν δημιουργήθηκε νέος κωδικός!"_s;

// One catalogue row. Its code is twelve characters in five groups of 2, 3, 3, 2 and 2, one group
// per level: 010010010105 reads 01-001-001-01-05 and is a level-5 node, while 010020000000 reads
// 01-002 and is a level-2 node, its remaining groups being zero.
struct TCategTestRow
{
    int id;
    QString descr;
    QString code;
    // 1 marks a reserved row, which the tests expect to be closed to renaming, moving and
    // deleting; 0 is an ordinary row.
    int attr;
};

// The test catalogue: a reserved root with a branch down to a level-4 node
// whose children hold 01 to 05, a leaf, a second root and a reserved leaf.
const QList<TCategTestRow> &categTestRows()
{
    static const QList<TCategTestRow> rows = {
        {1, u"Ρίζα Α"_s, u"010000000000"_s, 1},
        {2, u"Κλάδος"_s, u"010010000000"_s, 0},
        {3, u"Υποκλάδος"_s, u"010010010000"_s, 0},
        {4, u"Τέταρτο επίπεδο"_s, u"010010010100"_s, 0},
        {5, u"Πέμπτο 1"_s, u"010010010101"_s, 0},
        {6, u"Πέμπτο 2"_s, u"010010010102"_s, 0},
        {7, u"Πέμπτο 3"_s, u"010010010103"_s, 0},
        {8, u"Πέμπτο 4"_s, u"010010010104"_s, 0},
        {9, u"Πέμπτο 5"_s, u"010010010105"_s, 0},
        {10, u"Φύλλο"_s, u"010020000000"_s, 0},
        {11, u"Ρίζα Β"_s, u"020000000000"_s, 0},
        {12, u"Δεσμευμένο φύλλο"_s, u"030000000000"_s, 1},
    };
    return rows;
}

// Sets the fields by name, so it serves both the source dataset and RamT, whose extra ramstatus
// column is left for the caller to set.
void categTestAddRow(TOxalDataSet &rows, const TCategTestRow &row)
{
    rows.append();
    rows.fieldByName(u"TC_ID"_s).setValue(row.id);
    rows.fieldByName(u"TC_DESCR"_s).setValue(row.descr);
    rows.fieldByName(u"TC_KOD"_s).setValue(row.code);
    rows.fieldByName(u"TC_ATTR"_s).setValue(row.attr);
    rows.post();
}

// The columns stand in the same order as the first four of RamT, because Fill_RamT copies them by
// position.
std::unique_ptr<TOxalDataSet> categTestSource(const QList<TCategTestRow> &rows = categTestRows())
{
    auto source = std::make_unique<TOxalDataSet>();
    source->addFields({{u"TC_ID"_s, TOxalFieldType::Integer}, {u"TC_DESCR"_s, TOxalFieldType::String, 60},
                       {u"TC_KOD"_s, TOxalFieldType::String, 12}, {u"TC_ATTR"_s, TOxalFieldType::Integer}});
    source->open();
    for (const TCategTestRow &row : rows)
        categTestAddRow(*source, row);
    return source;
}

// A descendant over the test catalogue: new nodes get a code and a
// temporary ID in memory, edits go to `serverTable` when one is named, and
// moves are recorded (or refused).
class TCategTestWindow : public TVell_CategF
{
public:
    TCategTestWindow()
    {
        // The base class reaches its columns through these names, so they must agree with the
        // fields added to RamT below.
        IDFldName = u"TC_ID"_s;
        TreeCodeFldName = u"TC_KOD"_s;
        DescrFldName = u"TC_DESCR"_s;
        AttrFldName = u"TC_ATTR"_s;
        TableID_ForLock = CategTestLockTable;
        Mess_NoDeeper = CategTestNoDeeper;
        Mess_NoNewKod = CategTestNoNewKod;
        RamT->addFields({{u"TC_ID"_s, TOxalFieldType::Integer}, {u"TC_DESCR"_s, TOxalFieldType::String, 60},
                         {u"TC_KOD"_s, TOxalFieldType::String, 12}, {u"TC_ATTR"_s, TOxalFieldType::Integer},
                         {u"ramstatus"_s, TOxalFieldType::Integer}});
    }

    // Copies the source into RamT, standing in for a read from the server. A window without a
    // source simply stays empty.
    void Fill_RamT() override
    {
        // Counted before the early return, so that the tests can tell from the counter whether a
        // reload was asked for.
        ++loads;
        if (!source)
            return;
        for (int row = 0; row < source->recordCount(); ++row) {
            RamT->append();
            for (int column = 0; column < source->fieldCount(); ++column)
                RamT->field(column)->setValue(source->valueAt(row, column));
            // The status decides what a later deletion does: a loaded row is kept and marked as
            // deleted, a new one is removed from RamT.
            RamT->fieldByName(u"ramstatus"_s).setValue(int(RamLoaded));
            RamT->post();
        }
    }

    // Gives the new node its code and temporary ID and adds its row. On entry the node's code
    // column holds the parent's prefix, for example 0100100101, and on success it holds the full
    // code, 010010010106. When no code is free, nothing is written to RamT.
    bool Node_DbInsert(QTreeWidgetItem *node) override
    {
        const QString code = Get_NewcategKod(NodeCode(node));
        if (code.isEmpty()) {
            OxalMessageDlg(Mess_NoNewKod, mkInformation, {u"Ά&κυρο"_s}, 1);
            return false;
        }
        const int id = Get_NextNegRecID_ByForm();
        categTestAddRow(*RamT, {id, NodeDescr(node), code, 0});
        // The helper has already posted the row without a status, so the row is opened once more
        // to mark it as new.
        RamT->edit();
        RamT->fieldByName(u"ramstatus"_s).setValue(int(RamNew));
        RamT->post();
        // The node must carry the same ID and code as its row, since the ID is what later links
        // the two for editing and deleting.
        node->setText(IDCol, QString::number(id));
        node->setText(TreeCodeCol, code);
        return true;
    }

    // Counts the call and, when serverTable is set, writes the description to the server through
    // the current workstation's data module. Without a table the edit succeeds in memory only.
    bool Node_DbEdit(QTreeWidgetItem *node) override
    {
        ++edits;
        if (serverTable.isEmpty())
            return true;
        TOxalKbmClientQuery query;
        Oxal_ApplDataModule()->Assign_Queries({&query});
        // Only the table name is joined into the statement; the description and the ID travel as
        // parameters, in the order of the question marks.
        query.setSQL(u"update "_s + serverTable + u" set TC_DESCR = ? where TC_ID = ?"_s);
        query.setParams({NodeDescr(node), NodeID(node)});
        query.ExecSQL();
        return true;
    }

    // Records what the base class shows at the moment of the call: the new parent, the code prefix
    // in Drag_Root, and whether the node already hangs under that parent. Returning false makes
    // the window put the node back.
    bool Node_DbMove(QTreeWidgetItem *node, QTreeWidgetItem *newParent) override
    {
        movedTo.append(newParent);
        moveRoots.append(Drag_Root);
        movedParentSeen.append(node->parent() == newParent);
        return !refuseMoves;
    }

    // A picker reports its pick to the calling window here; the calls are only stored, for the
    // test to examine afterwards.
    void CallBack(TOxalFormF *W, int What, void *P) override
    {
        calls.append({W, What, P});
    }

    struct TCall
    {
        TOxalFormF *window;
        int kind;
        // Null when the user picked "no node". The pointer is only compared with null, as the
        // picker may be gone by then.
        void *node;
    };

    std::unique_ptr<TOxalDataSet> source;
    QString serverTable;
    bool refuseMoves = false;
    int loads = 0;
    int edits = 0;
    QList<QTreeWidgetItem *> movedTo;
    QStringList moveRoots;
    // One entry per move, true when the node was already under its new parent as Node_DbMove ran.
    QList<bool> movedParentSeen;
    QList<TCall> calls;
};

// The open inline editor of the tree list.
QLineEdit *categTestEditor(const TVell_CategF &window)
{
    // An editor that the view has closed can remain a child of the viewport until its deferred
    // deletion, so hidden ones are passed over.
    for (QLineEdit *editor : window.YpL->viewport()->findChildren<QLineEdit *>())
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// Enter in the editor; the view commits and closes it on its next round.
void categTestSubmit(QLineEdit *editor)
{
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

QString categTestCodeOfRow(TOxalDataSet &rows, int id, const char *field)
{
    return rows.lookup(u"TC_ID"_s, {id}, QString::fromLatin1(field)).toString();
}

} // namespace

// Drives the tree window through one server that all tests share and two logged-in workstations.
// DEMO's requests pass through a recording proxy, so a test can assert that a request was not
// sent; GIORGOS connects directly and plays the second user. Message boxes go to a recorder, which
// answers them from a queue. Each test opens its own windows, and cleanup closes them and checks
// that no lock is left.
class TestCategF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void headerActionsAndMenu_data();
    void headerActionsAndMenu();
    void listByLevels();
    void entryLevelShowsDeeperRoots();
    void nextFreeCode_data();
    void nextFreeCode();
    void exhaustedGroupStoresNothing();
    void childOfALevelFiveNodeIsRefused();
    void newNodeEditorIsYellowAndAddsARow();
    void deletingANewNodeDropsItsRow();
    void deletingALoadedNodeMarksIt();
    void deletionRefusals_data();
    void deletionRefusals();
    void dropOutcomes_data();
    void dropOutcomes();
    void refusedDropsGoBack_data();
    void refusedDropsGoBack();
    void dragTakesNoLock();
    void reservedDescriptionIsReadOnly();
    void unchangedEditorReleasesNothing();
    void editorLeftAsItOpenedChangesNothing_data();
    void editorLeftAsItOpenedChangesNothing();
    void changedEditorReleasesAndReloadsPicker();
    void secondClientIsRefusedByTheLock();
    void editIsStoredAsTheDemoUser();
    void refusedStoreIsShownAndKept();
    void pickHandsTheNode();
    void pickNothing();
    void closingAPickerWithoutPickLeavesNothingPicked();
    void numericSearchRefusesLetters();
    void searchesForwardsAndBackwards();
    void reloadMessageAsksAboutChanges();
    void headerClickSortsByFoldedText();

private:
    // Opens, loads and shows a window with all nodes expanded. By default it is an editor over the
    // standard catalogue.
    TCategTestWindow *openEditor(int kind = CategTestEditorKind, int mode = TVell_CategF::EditCacheMode,
                                 std::unique_ptr<TOxalDataSet> source = categTestSource());
    void useStation(TTestWorkstation &station);
    void dropAt(TCategTestWindow &window, QTreeWidgetItem *node, const QPoint &pos);
    void editDescription(TCategTestWindow &window, QTreeWidgetItem *node, const QString &text);
    int serverLocks();

    // Declared first and therefore destroyed last, after the proxy and the workstations that
    // connect to it.
    TTestOffice m_server;
    std::unique_ptr<TRecordingProxy> m_proxy;
    std::unique_ptr<TTestWorkstation> m_demo;
    std::unique_ptr<TTestWorkstation> m_giorgos;
    std::unique_ptr<TOxalMainFormF> m_main;
    // Made anew for each test, so message counts start at zero.
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    QTemporaryDir m_dir;
};

// Prepares what all tests share. The order matters: the tables and rights exist before anyone logs
// in, the proxy before DEMO's connection, and both workstations before the main window, which is
// built while Appl_Info points at DEMO's.
void TestCategF::initTestCase()
{
    OxalAlert_Init_Language(1);
    QVERIFY2(m_server.start(), qPrintable(m_server.errorText()));
    // Two tables with different rights: the demo user may write to T_TESTCATEG but not to
    // T_TESTCATEG_RO, so one edit can be tried with success and with refusal.
    m_server.execute(u"create table T_TESTCATEG (TC_ID integer not null primary key, TC_DESCR varchar(60), "
                     "TC_KOD varchar(12), TC_ATTR integer)"_s);
    m_server.execute(u"create table T_TESTCATEG_RO (TC_ID integer not null primary key, TC_DESCR varchar(60))"_s);
    m_server.execute(u"insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_TESTCATEG', 9, 'S')"_s);
    // The roles' right, which the demo office's lawyers hold to see only.
    m_server.execute(u"insert into T_TABLE_RIGHTS (TRG_TABLE, TRG_SEL_ID, TRG_EVERYONE) values ('T_TESTCATEG_RO', 17, 'S')"_s);
    for (const TCategTestRow &row : categTestRows())
        m_server.execute(u"insert into T_TESTCATEG (TC_ID, TC_DESCR, TC_KOD, TC_ATTR) values (?, ?, ?, ?)"_s,
                         {row.id, row.descr, row.code, row.attr});
    m_server.execute(u"insert into T_TESTCATEG_RO (TC_ID, TC_DESCR) values (10, 'Φύλλο')"_s);
    m_proxy = std::make_unique<TRecordingProxy>(m_server.port());
    m_demo = std::make_unique<TTestWorkstation>(m_server, u"PC-DEMO"_s);
    // The port is replaced before the login, so that everything this workstation sends goes
    // through the proxy.
    m_demo->info.Port = m_proxy->port();
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_demo->logIn(u"DEMO"_s, TTestOffice::demoPassword())));
    m_giorgos = std::make_unique<TTestWorkstation>(m_server, u"PC-GIORGOS"_s);
    QVERIFY(TOxal_ClientKbm_DM::IsUserID(m_giorgos->logIn(u"GIORGOS"_s, TTestOffice::demoPassword())));
    for (TTestWorkstation *station : {m_demo.get(), m_giorgos.get()}) {
        // Both workstations share one private folder inside the temporary directory, which is
        // created just below, before any window opens.
        station->info.FilesInfo->Private_Path = m_dir.filePath(u"Private/"_s);
        station->info.FilesInfo->Local_IniFName = m_dir.filePath(u"Private/User_Tavrion.ini"_s);
        station->info.Appl_DataModule = &station->dm;
        station->info.Appl_DisplayLang = 1;
    }
    QDir().mkpath(m_dir.filePath(u"Private"_s));
    useStation(*m_demo);
    m_main = std::make_unique<TOxalMainFormF>();
    m_main->resize(1000, 800);
    m_main->show();
    m_main->activateWindow();
    // Key presses in the tests rely on focus, so the main window has to be active before the first
    // one. The minute is an upper bound, not a delay.
    QVERIFY(QTest::qWaitForWindowActive(m_main.get(), 60000));
}

// The main window goes first, while the global pointers still hold. They are then cleared before
// the workstations that they point into are destroyed.
void TestCategF::cleanupTestCase()
{
    m_main.reset();
    Appl_Info = nullptr;
    User_Info = nullptr;
    m_giorgos.reset();
    m_demo.reset();
}

// Resets what a previous test may have left: the window array, the current workstation, the
// messages and the recorded requests.
void TestCategF::init()
{
    Init_GlWindArray();
    useStation(*m_demo);
    // Both workstations use the same main window, so windows opened for either one land in the
    // same MDI area.
    m_demo->info.MainForm = m_main.get();
    m_giorgos->info.MainForm = m_main.get();
    m_messages = std::make_unique<TOxalMessageRecorder>();
    // Drops the requests recorded so far, so that a test counts only its own.
    m_proxy->clear();
}

// Closes every window a test left open, even after a failed assertion, so that the next one does
// not inherit its windows or locks.
void TestCategF::cleanup()
{
    for (QMdiSubWindow *frame : m_main->MdiArea()->subWindowList()) {
        if (auto *window = qobject_cast<TVell_CategF *>(frame->widget()); window) {
            // Cleared so that closing does not stop to ask about unsaved changes.
            window->is_changed = false;
            // The window must be closed as the user who opened it, because the lock it releases
            // belongs to that user. The property is set only on GIORGOS's window; elsewhere it is
            // absent, reads as false and selects DEMO.
            useStation(window->property("station").value<bool>() ? *m_giorgos : *m_demo);
            window->CloseWindow();
        }
    }
    // Closed windows wait for a deferred deletion, which is carried out now, while the recorder
    // and the workstation are still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    useStation(*m_demo);
    m_messages.reset();
    // Holds for every test: whatever lock was taken must be gone from the server once the windows
    // are closed.
    QCOMPARE(serverLocks(), 0);
}

// Switches the two global pointers together. Windows read them when they act, so a test must call
// this before it touches a window of the other user.
void TestCategF::useStation(TTestWorkstation &station)
{
    Appl_Info = &station.info;
    User_Info = &station.user;
}

// Asks the database itself, not a window's LockWritten flag, so the two can be checked against
// each other. A count yields exactly one row, hence the direct at(0).
int TestCategF::serverLocks()
{
    return m_server.query(u"select count(*) from T_LOCK_RECS where LCK_TABLEID = ?"_s, {CategTestLockTable})
        .rows.at(0).at(0).toInt();
}

TCategTestWindow *TestCategF::openEditor(int kind, int mode, std::unique_ptr<TOxalDataSet> source)
{
    // Returns null when the window cannot be created, and the caller checks for that where it
    // matters.
    auto *window = TVell_CategF::CreateCateg<TCategTestWindow>(kind, mode);
    if (!window)
        return nullptr;
    // Must be set before Read_Data_WhenOpen, which calls Fill_RamT; otherwise the tree would load
    // empty.
    window->source = std::move(source);
    // Names the picker window that the editor reloads when it closes after a change.
    window->SelectWind_ID = CategTestPickerKind;
    window->SetBasCaption(u"Κατηγορίες δοκιμής"_s);
    window->Read_Data_WhenOpen();
    // Rows inside a collapsed node have no rectangle on the screen, and the drop tests take their
    // positions from visualItemRect.
    window->YpL->expandAll();
    window->show();
    window->MdiFrame()->resize(700, 600);
    window->YpL->setFocus();
    return window;
}

// The current item is what gets dragged, so it is set first; the position is in viewport
// coordinates.
void TestCategF::dropAt(TCategTestWindow &window, QTreeWidgetItem *node, const QPoint &pos)
{
    window.YpL->setCurrentItem(node);
    TTestWindowDriver::dropInView(window.YpL, pos);
}

// Renames a node as a user would: F2, type, Enter. If no editor opens, because the node is
// reserved or the lock is refused, it returns quietly and the caller checks the outcome.
void TestCategF::editDescription(TCategTestWindow &window, QTreeWidgetItem *node, const QString &text)
{
    window.YpL->setCurrentItem(node, window.DescrColIdx);
    window.YpL->setFocus();
    QTest::keyClick(window.YpL, Qt::Key_F2);
    QLineEdit *editor = categTestEditor(window);
    if (!editor)
        return;
    // The old text is selected so that the insertion replaces it instead of adding to it.
    editor->selectAll();
    editor->insert(text);
    categTestSubmit(editor);
}

// Each row pairs a caption with its shortcut, so a changed key or wording fails under its own
// name.
void TestCategF::headerActionsAndMenu_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("key");
    QTest::newRow("sibling") << u"Εισαγωγή Κόμβου"_s << QKeySequence(Qt::CTRL | Qt::Key_Insert);
    QTest::newRow("child") << u"Εισαγωγή Παιδιού"_s << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert);
    QTest::newRow("delete") << u"Διαγραφή Κόμβου"_s << QKeySequence(Qt::CTRL | Qt::Key_Delete);
    QTest::newRow("reload") << u"Ανανέωση από Αρχείο"_s << QKeySequence(Qt::Key_F5);
    QTest::newRow("expand all") << u"Πλήρης Ανάπτυξη Κόμβων"_s << QKeySequence(Qt::ALT | Qt::Key_Plus);
    QTest::newRow("collapse all") << u"Πλήρης Σύμπτυξη"_s << QKeySequence(Qt::ALT | Qt::Key_Minus);
    QTest::newRow("save") << u"Καταγραφή Μεταβολών"_s << QKeySequence(Qt::Key_F12);
    QTest::newRow("edit") << u"Επεξεργασία"_s << QKeySequence(Qt::Key_F4);
}

void TestCategF::headerActionsAndMenu()
{
    QFETCH(QString, caption);
    QFETCH(QKeySequence, key);
    TCategTestWindow *window = openEditor();
    QVERIFY(window);
    QCOMPARE(window->HeaderL->text(), u" ΟΡΙΣΜΟΣ ΙΕΡΑΡΧΙΚΑ ΟΡΓΑΝΩΜΕΝΩΝ ΠΛΗΡΟΦΟΡΙΩΝ"_s);
    // The actions are searched among the window's own, not on the tool bar, since it is the window
    // that makes their shortcuts work.
    const QList<QAction *> actions = window->actions();
    const auto found = std::find_if(actions.begin(), actions.end(), [&](QAction *a) { return a->text() == caption; });
    QVERIFY(found != actions.end());
    QCOMPARE((*found)->shortcut(), key);
    QStringList menu;
    for (QAction *item : window->TreeMenu->actions())
        if (!item->isSeparator())
            menu.append(item->text());
    // Compares the order of the entries as well as their wording; separators are left out.
    QCOMPARE(menu, (QStringList{u"Πλήρης Ανάπτυξη Κόμβων"_s, u"Πλήρης Σύμπτυξη"_s, u"Πλήρης Ανάπτυξη Κόμβου"_s,
                                u"Εισαγωγή Κόμβου"_s, u"Εισαγωγή Παιδιού"_s, u"Ανανέωση από Αρχείο"_s,
                                u"Αυτόματη Ταξινόμηση"_s, u"Επεξεργασία"_s, u"Διαγραφή Κόμβου"_s}));
    // Nothing has changed yet, so there is nothing to save, and choosing "no node" belongs to a
    // picker only.
    QVERIFY(!window->SaveL->isVisible());
    QVERIFY(!window->Get_MOL->isVisible());
}

void TestCategF::listByLevels()
{
    auto source = categTestSource();
    // A row with ID 0 is added to show that the tree leaves it out: three roots remain, not four.
    categTestAddRow(*source, {0, u"Μηδενικό"_s, u"040000000000"_s, 0});
    TCategTestWindow *window = openEditor(CategTestEditorKind, TVell_CategF::EditCacheMode, std::move(source));
    QCOMPARE(window->YpL->topLevelItemCount(), 3);
    QTreeWidgetItem *fourth = window->FindNodeByID(4);
    QVERIFY(fourth);
    QCOMPARE(fourth->text(TVell_CategF::LevelCol), u"4"_s);
    // The level-4 node carries picture 3, as the picture numbers start at 0.
    QCOMPARE(fourth->data(TVell_CategF::IDCol, TVell_CategTree::ImageRole).toInt(), 3);
    QCOMPARE(fourth->childCount(), 5);
    QCOMPARE(TVell_CategF::NodeID(fourth->parent()), 3);
    QCOMPARE(fourth->text(window->DescrColIdx), u"Τέταρτο επίπεδο"_s);
    QVERIFY(!window->FindNodeByID(0));
    // Filling the tree must not count as a change by the user.
    QVERIFY(!window->is_changed);
}

// Opens the window by hand instead of through openEditor, because EntryLevel has to be set before
// the data is read. At level 2 the nodes 2 and 10 become the roots, while the level-1 nodes 1, 11
// and 12 do not appear.
void TestCategF::entryLevelShowsDeeperRoots()
{
    auto *window = TVell_CategF::CreateCateg<TCategTestWindow>(CategTestEditorKind, TVell_CategF::EditCacheMode);
    window->source = categTestSource();
    window->EntryLevel = 2;
    window->Read_Data_WhenOpen();
    QCOMPARE(window->YpL->topLevelItemCount(), 2);
    QCOMPARE(TVell_CategF::NodeID(window->YpL->topLevelItem(0)), 2);
    QCOMPARE(TVell_CategF::NodeID(window->YpL->topLevelItem(1)), 10);
}

// Each row gives a parent's prefix and the full code expected for its next child. Under 01 the
// groups 001 and 002 are taken, so 003 follows and zeros fill the rest: 010030000000. An empty
// prefix asks for a new root, and after 01, 02 and 03 that is 04. With bounds, numbering starts at
// the level's bound, even when lower numbers are free.
void TestCategF::nextFreeCode_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("bounds");
    QTest::addColumn<QString>("code");
    QTest::newRow("after 01 to 05 of a level-4 node") << u"0100100101"_s << false << u"010010010106"_s;
    QTest::newRow("the first free group") << u"01"_s << false << u"010030000000"_s;
    QTest::newRow("an empty parent") << u"02"_s << false << u"020010000000"_s;
    QTest::newRow("a new root") << QString() << false << u"040000000000"_s;
    QTest::newRow("bounds: 050 although 001 is free") << u"02"_s << true << u"020500000000"_s;
    QTest::newRow("bounds of the first level") << QString() << true << u"1F0000000000"_s;
    QTest::newRow("bounds of a level-4 node") << u"0100100101"_s << true << u"01001001010F"_s;
}

void TestCategF::nextFreeCode()
{
    QFETCH(QString, prefix);
    QFETCH(bool, bounds);
    QFETCH(QString, code);
    TCategTestWindow *window = openEditor();
    if (bounds) {
        window->Use_Over = true;
        // One starting group per level, in the widths 2, 3, 3, 2 and 2. Under prefix 02 the second
        // one applies, which gives 02 + 050 and seven zeros.
        window->Kod_Over = {u"1F"_s, u"050"_s, u"050"_s, u"0F"_s, u"0F"_s};
    }
    QCOMPARE(window->Get_NewcategKod(prefix), code);
    // The search for a code may filter RamT on its way, and must leave it unfiltered with all its
    // rows.
    QVERIFY(window->DeFilterStr.isEmpty());
    QCOMPARE(window->RamT->recordCount(), categTestRows().size());
    QCOMPARE(m_messages->count(), 0);
}

// Fills every place under a level-4 node and then tries to add one more child. The groups are
// hexadecimal with two digits, so a parent holds at most 255 children, 01 to FF; group 10, for
// example, becomes 02001001010A.
void TestCategF::exhaustedGroupStoresNothing()
{
    QList<TCategTestRow> rows = categTestRows();
    for (int group = 1; group <= 0xFF; ++group)
        rows.append({100 + group, u"Θέση %1"_s.arg(group), u"0200100101"_s + QString::number(group, 16).toUpper()
                                                                                .rightJustified(2, u'0'), 0});
    // The chain of parents for the full node, with IDs that collide neither with the catalogue's 1
    // to 12 nor with the children's 101 to 355.
    rows.append({99, u"Κλάδος Β"_s, u"020010000000"_s, 0});
    rows.append({98, u"Υποκλάδος Β"_s, u"020010010000"_s, 0});
    rows.append({97, u"Γεμάτο"_s, u"020010010100"_s, 0});
    TCategTestWindow *window = openEditor(CategTestEditorKind, TVell_CategF::EditCacheMode, categTestSource(rows));
    const int before = window->RamT->recordCount();
    window->YpL->setCurrentItem(window->FindNodeByID(97));
    window->AddChildLExecute();
    QLineEdit *editor = categTestEditor(*window);
    QVERIFY(editor);
    editor->insert(u"Ακόμη ένα"_s);
    categTestSubmit(editor);
    // Two messages are expected in this order: the base class reports that no code could be made,
    // then the descendant's Node_DbInsert adds its own.
    QCOMPARE(m_messages->count(), 2);
    QVERIFY(m_messages->messages().at(0).text.startsWith(u"Δεν μπόρεσε να δημιουργηθεί Κωδικός!"_s));
    QCOMPARE(m_messages->messages().at(1).text, CategTestNoNewKod);
    QCOMPARE(window->RamT->recordCount(), before);
    // The node did not receive a temporary ID, which would be below -1, so no row belongs to it.
    QCOMPARE(TVell_CategF::NodeID(window->FocusedNode()), -1);
    QVERIFY(!window->SaveL->isVisible());
}

// Level 5 is the deepest that the code can express, so the request is refused before an editor
// opens and before the lock is asked for.
void TestCategF::childOfALevelFiveNodeIsRefused()
{
    TCategTestWindow *window = openEditor();
    window->YpL->setCurrentItem(window->FindNodeByID(5));
    window->AddChildLExecute();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, CategTestNoDeeper);
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QCOMPARE(window->FindNodeByID(5)->childCount(), 0);
    QVERIFY(!window->LockWritten);
}

void TestCategF::newNodeEditorIsYellowAndAddsARow()
{
    TCategTestWindow *window = openEditor();
    QTreeWidgetItem *branch = window->FindNodeByID(4);
    // The last child, ID 9, is current, so Ctrl+Insert adds a sibling under the same parent and
    // the next code after 05 is 06.
    window->YpL->setCurrentItem(branch->child(4));
    window->YpL->setFocus();
    QTest::keyClick(window->YpL, Qt::Key_Insert, Qt::ControlModifier);
    QLineEdit *editor = categTestEditor(*window);
    QVERIFY(editor);
    QCOMPARE(editor->palette().color(QPalette::Base), QColor(Qt::yellow));
    QVERIFY(window->YpLEdited_Pending);
    QVERIFY(window->LockWritten);
    // The lock is already held on the server while the editor is still empty: it is taken when
    // editing starts, not when the text is stored.
    QCOMPARE(serverLocks(), 1);
    editor->insert(u"Πέμπτο 6"_s);
    categTestSubmit(editor);
    QVERIFY(!window->YpLEdited_Pending);
    QTreeWidgetItem *added = window->FocusedNode();
    QCOMPARE(added->parent(), branch);
    // The code and the row exist only after Enter, when Node_DbInsert has run.
    QCOMPARE(TVell_CategF::NodeCode(added), u"010010010106"_s);
    QCOMPARE(categTestCodeOfRow(*window->RamT, TVell_CategF::NodeID(added), "TC_DESCR"), u"Πέμπτο 6"_s);
    QVERIFY(window->is_changed);
    QVERIFY(window->SaveL->isVisible());
    QVERIFY(window->Caption().endsWith(u" [*]"_s));
}

// A node that was never stored leaves no trace: its row is taken out of RamT instead of being
// marked.
void TestCategF::deletingANewNodeDropsItsRow()
{
    TCategTestWindow *window = openEditor();
    window->YpL->setCurrentItem(window->FindNodeByID(11));
    window->AddChildLExecute();
    QLineEdit *editor = categTestEditor(*window);
    QVERIFY(editor);
    editor->insert(u"Νέο"_s);
    categTestSubmit(editor);
    const int id = TVell_CategF::NodeID(window->FocusedNode());
    // Temporary IDs lie below -1, which keeps them apart from database IDs and from the -1 of a
    // node without a row.
    QVERIFY(id < -1);
    QCOMPARE(window->RamT->recordCount(), categTestRows().size() + 1);
    // The answer is the button's number counted from 1, so 2 is Yes; it is queued before the call
    // because the question is asked inside it.
    m_messages->queueAnswer(2);
    window->DelNodeLExecute();
    QCOMPARE(m_messages->last().text, u"Είσθε σίγουροι για τη Διαγραφή\rτου επιλεγμένου κόμβου;"_s);
    QCOMPARE(m_messages->last().buttons, (QStringList{u"Όχ&ι"_s, u"&Ναί"_s}));
    QVERIFY(!window->FindNodeByID(id));
    // The filter is switched off before counting, or a row that was only hidden would pass as
    // removed.
    window->RamT->setFiltered(false);
    QCOMPARE(window->RamT->recordCount(), categTestRows().size());
    QCOMPARE(TVell_CategF::NodeID(window->FocusedNode()), 11);
}

// A loaded node disappears from the tree, but its row stays in RamT with the status RamDeleted.
// Answering No first proves that neither the tree nor the change flag is touched.
void TestCategF::deletingALoadedNodeMarksIt()
{
    TCategTestWindow *window = openEditor();
    window->YpL->setCurrentItem(window->FindNodeByID(9));
    m_messages->queueAnswer(1);
    window->DelNodeLExecute();
    QVERIFY(window->FindNodeByID(9));
    QVERIFY(!window->is_changed);
    m_messages->queueAnswer(2);
    window->DelNodeLExecute();
    QVERIFY(!window->FindNodeByID(9));
    // The focus moves to the previous sibling; in the test before, where no sibling existed, it
    // moved to the parent.
    QCOMPARE(TVell_CategF::NodeID(window->FocusedNode()), 8);
    window->RamT->setFiltered(false);
    QCOMPARE(window->RamT->lookup(u"TC_ID"_s, {9}, u"ramstatus"_s).toInt(), int(TVell_CategF::RamDeleted));
    QVERIFY(window->is_changed);
    QVERIFY(window->SaveL->isVisible());
}

void TestCategF::deletionRefusals_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("kind");
    QTest::newRow("reserved") << 12
                              << u"Η συγκεκριμένη εγγραφή ανήκει στις δεσμευμένες απο την εφαρμογή!\rΔεν επιτρέπεται η διαγραφή!"_s
                              << int(mkInformation);
    QTest::newRow("parent") << 4 << u"Δεν μπορείτε να διαγράψετε Κόμβο «Πατέρα»!"_s << int(mkWarning);
}

void TestCategF::deletionRefusals()
{
    QFETCH(int, id);
    QFETCH(QString, message);
    QFETCH(int, kind);
    TCategTestWindow *window = openEditor();
    window->YpL->setCurrentItem(window->FindNodeByID(id));
    window->DelNodeLExecute();
    // A single message means that the refusal came instead of the confirmation question, not after
    // it.
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, message);
    QCOMPARE(m_messages->last().kind, kind);
    QVERIFY(window->FindNodeByID(id));
    // A refused deletion must not take the lock, as that would keep other users out for nothing.
    QVERIFY(!window->LockWritten);
    QVERIFY(!window->is_changed);
}

// Where leaf 10 may land. A target ID of 0 means the free area, and a parent ID of 0 means that
// the leaf becomes a root. The last column is the new parent's code cut at its level: node 2 is on
// level 2, so 2 + 3 characters remain, 01001, and a root has an empty prefix.
void TestCategF::dropOutcomes_data()
{
    QTest::addColumn<int>("targetID");
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("parentID");
    QTest::addColumn<QString>("root");
    QTest::newRow("onto a node") << 11 << int(TVell_DropPlace::OntoNode) << 11 << u"02"_s;
    QTest::newRow("beside a level-3 node") << 3 << int(TVell_DropPlace::BesideNode) << 2 << u"01001"_s;
    QTest::newRow("beside a root") << 11 << int(TVell_DropPlace::BesideNode) << 0 << QString();
    QTest::newRow("the free area") << 0 << int(TVell_DropPlace::FreeArea) << 0 << QString();
}

void TestCategF::dropOutcomes()
{
    QFETCH(int, targetID);
    QFETCH(int, place);
    QFETCH(int, parentID);
    QFETCH(QString, root);
    TCategTestWindow *window = openEditor();
    QTreeWidgetItem *leaf = window->FindNodeByID(10);
    // Three pixels above the bottom of the view, which lies below the last row of this small tree.
    QPoint pos(5, window->YpL->viewport()->height() - 3);
    if (targetID != 0) {
        const QRect row = window->YpL->visualItemRect(window->FindNodeByID(targetID));
        // The centre of a row means "onto the node", and one pixel below its upper edge means
        // "beside it".
        pos = place == int(TVell_DropPlace::OntoNode) ? row.center() : QPoint(row.center().x(), row.top() + 1);
    }
    QTreeWidgetItem *target = nullptr;
    // Confirms that the chosen point really stands for the intended place, so that a change in row
    // height fails here and not as a puzzling move.
    QCOMPARE(int(window->YpL->DropPlaceAt(pos, target)), place);
    dropAt(*window, leaf, pos);
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(window->moveRoots, QStringList{root});
    // The node already hangs under its new parent when the descendant's step runs.
    QCOMPARE(window->movedParentSeen, QList<bool>{true});
    QCOMPARE(TVell_CategF::NodeID(leaf->parent()), parentID);
    // The move state must return to none, or the next drop would start from a stale one.
    QCOMPARE(window->TriedMoveStatus, int(TVell_CategF::MoveNone));
    QVERIFY(window->is_changed);
}

// The first three rows are refused by the window itself with a message. In the last one
// Node_DbMove refuses, and the window adds no message of its own.
void TestCategF::refusedDropsGoBack_data()
{
    QTest::addColumn<int>("nodeID");
    QTest::addColumn<int>("targetID");
    QTest::addColumn<bool>("descendantRefuses");
    QTest::addColumn<QString>("message");
    QTest::newRow("onto a level-5 node") << 10 << 5 << false << CategTestNoDeeper;
    QTest::newRow("a node with children") << 3 << 11 << false << u"Δεν μπορείτε να μετακινήσετε Κόμβο «Πατέρα»!"_s;
    QTest::newRow("a reserved node") << 12 << 11 << false
                                     << u"Δεν επιτρέπεται η μετακίνηση του συσγκεκριμένου κόμβου"_s;
    QTest::newRow("the database step refuses") << 10 << 11 << true << QString();
}

void TestCategF::refusedDropsGoBack()
{
    QFETCH(int, nodeID);
    QFETCH(int, targetID);
    QFETCH(bool, descendantRefuses);
    QFETCH(QString, message);
    TCategTestWindow *window = openEditor();
    window->refuseMoves = descendantRefuses;
    QTreeWidgetItem *node = window->FindNodeByID(nodeID);
    QTreeWidgetItem *oldParent = node->parent();
    // The position among the siblings is remembered too, since a refused node has to return to the
    // same place and not merely to the same parent.
    const int oldIndex = oldParent ? oldParent->indexOfChild(node) : window->YpL->indexOfTopLevelItem(node);
    dropAt(*window, node, window->YpL->visualItemRect(window->FindNodeByID(targetID)).center());
    QCOMPARE(m_messages->count(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(m_messages->last().text, message);
    QCOMPARE(node->parent(), oldParent);
    QCOMPARE(oldParent ? oldParent->indexOfChild(node) : window->YpL->indexOfTopLevelItem(node), oldIndex);
    // Node_DbMove is reached only when the window's own checks have passed.
    QCOMPARE(window->movedTo.size(), descendantRefuses ? 1 : 0);
    QVERIFY(!window->is_changed);
}

// Moving a node works without the table lock, unlike adding or renaming. This is checked three
// ways: the window's flag, the server's table, and the requests seen by the proxy.
void TestCategF::dragTakesNoLock()
{
    TCategTestWindow *window = openEditor();
    dropAt(*window, window->FindNodeByID(10), window->YpL->visualItemRect(window->FindNodeByID(11)).center());
    QCOMPARE(window->movedTo.size(), 1);
    QVERIFY(!window->LockWritten);
    QCOMPARE(serverLocks(), 0);
    QVERIFY(m_proxy->requests(OxalFunction::RequestLock).isEmpty());
}

// The attempt to rename stops before the lock and before Node_DbEdit, so the text, the flag and
// the counter all stay as they were.
void TestCategF::reservedDescriptionIsReadOnly()
{
    TCategTestWindow *window = openEditor();
    editDescription(*window, window->FindNodeByID(12), u"Άλλο"_s);
    QCOMPARE(window->FindNodeByID(12)->text(window->DescrColIdx), u"Δεσμευμένο φύλλο"_s);
    QVERIFY(!window->LockWritten);
    QCOMPARE(window->edits, 0);
}

// An editor closed without a change took no lock, so it has none to release and gives an open
// picker no reason to reload.
void TestCategF::unchangedEditorReleasesNothing()
{
    TCategTestWindow *picker = openEditor(CategTestPickerKind, TVell_CategF::PickMode);
    TCategTestWindow *editor = openEditor();
    const int pickerLoads = picker->loads;
    QVERIFY(editor->CloseWindow());
    QCOMPARE(picker->loads, pickerLoads);
    QVERIFY(m_proxy->requests(OxalFunction::ReleaseLock).isEmpty());
}

// Both ways of leaving the editor are tried, as Enter commits the text and Escape drops it.
void TestCategF::editorLeftAsItOpenedChangesNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addRow("Enter") << int(Qt::Key_Return);
    QTest::addRow("Escape") << int(Qt::Key_Escape);
}

// A description's editor opened and closed with its text as it was marks
// nothing changed and writes nothing, so the window closes without asking
// about changes.
void TestCategF::editorLeftAsItOpenedChangesNothing()
{
    QFETCH(int, key);
    TCategTestWindow *window = openEditor();
    window->YpL->setCurrentItem(window->FindNodeByID(10), window->DescrColIdx);
    window->YpL->setFocus();
    QTest::keyClick(window->YpL, Qt::Key_F2);
    QLineEdit *editor = categTestEditor(*window);
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key(key));
    // The view closes its editor on a later round of the event loop, so the state is polled
    // instead of read at once.
    QTRY_VERIFY_WITH_TIMEOUT(!window->YpL->IsEditing(), 60000);
    QCoreApplication::processEvents();
    QVERIFY(!window->is_changed);
    QCOMPARE(window->edits, 0);
    QVERIFY(!window->windowTitle().contains(u"[*]"_s));
    // Together with the message count below, this shows that the window closed without a question.
    QVERIFY(window->CloseWindow());
    QCOMPARE(m_messages->count(), 0);
}

// The counterpart of the unchanged case: one real edit takes the lock, and closing then releases
// it and reloads the open picker exactly once.
void TestCategF::changedEditorReleasesAndReloadsPicker()
{
    TCategTestWindow *picker = openEditor(CategTestPickerKind, TVell_CategF::PickMode);
    TCategTestWindow *editor = openEditor();
    const int pickerLoads = picker->loads;
    editDescription(*editor, editor->FindNodeByID(10), u"Φύλλο Α"_s);
    QCOMPARE(editor->edits, 1);
    QVERIFY(editor->LockWritten);
    QCOMPARE(serverLocks(), 1);
    // Clearing the flag avoids the question about unsaved changes. The release and the picker's
    // reload still follow, so they do not depend on this flag.
    editor->is_changed = false;
    QVERIFY(editor->CloseWindow());
    QCOMPARE(serverLocks(), 0);
    QCOMPARE(picker->loads, pickerLoads + 1);
}

// Two users edit the same catalogue. While the first holds the lock, the second sees who holds it
// and can change nothing; once the first window closes, the same edit succeeds.
void TestCategF::secondClientIsRefusedByTheLock()
{
    TCategTestWindow *first = openEditor();
    editDescription(*first, first->FindNodeByID(10), u"Φύλλο Α"_s);
    QVERIFY(first->LockWritten);

    useStation(*m_giorgos);
    // Another window kind, 3902, but the same TableID_ForLock, so both windows compete for one
    // lock.
    TCategTestWindow *second = openEditor(CategTestEditorKind + 1);
    // Tells cleanup to close this window as GIORGOS.
    second->setProperty("station", true);
    int holderShown = 0;
    QTimer closer;
    QPointer<TOxalOneLockF> lastHolder;
    // The lock holder's dialog is modal and keeps editDescription from returning, so only a timer
    // that fires inside the dialog's own event loop can press its button.
    connect(&closer, &QTimer::timeout, this, [&holderShown, &lastHolder] {
        auto *holder = qobject_cast<TOxalOneLockF *>(QApplication::activeModalWidget());
        // The same dialog can still be active on the next tick, and must not be counted twice. The
        // QPointer becomes null when it is deleted, so a later dialog at the same address would
        // still count.
        if (!holder || holder == lastHolder)
            return;
        ++holderShown;
        lastHolder = holder;
        holder->CloseB->click();
    });
    closer.start(10);
    editDescription(*second, second->FindNodeByID(11), u"Ρίζα Γ"_s);
    closer.stop();
    QCOMPARE(holderShown, 1);
    QVERIFY(!second->LockWritten);
    QCOMPARE(second->edits, 0);
    QCOMPARE(second->FindNodeByID(11)->text(second->DescrColIdx), u"Ρίζα Β"_s);

    useStation(*m_demo);
    first->is_changed = false;
    // The first window has to close as its own user before the workstation is switched again; that
    // close releases the lock.
    QVERIFY(first->CloseWindow());
    useStation(*m_giorgos);
    editDescription(*second, second->FindNodeByID(11), u"Ρίζα Γ"_s);
    QVERIFY(second->LockWritten);
    QCOMPARE(second->edits, 1);
}

// Follows an edit as far as the database. Changing row 10 there does not disturb the other tests,
// because their trees are filled from the catalogue in memory.
void TestCategF::editIsStoredAsTheDemoUser()
{
    TCategTestWindow *window = openEditor();
    window->serverTable = u"T_TESTCATEG"_s;
    editDescription(*window, window->FindNodeByID(10), u"Φύλλο αποθηκευμένο"_s);
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(m_server.query(u"select TC_DESCR from T_TESTCATEG where TC_ID = 10"_s).rows.at(0).at(0).toString(),
             u"Φύλλο αποθηκευμένο"_s);
    QVERIFY(window->SaveL->isVisible());
}

// The server refuses the update for lack of a right. The user sees one warning and the stored row
// stays as it was, while the typed text remains in the tree so that it is not lost.
void TestCategF::refusedStoreIsShownAndKept()
{
    TCategTestWindow *window = openEditor();
    window->serverTable = u"T_TESTCATEG_RO"_s;
    editDescription(*window, window->FindNodeByID(10), u"Χωρίς δικαίωμα"_s);
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().kind, int(mkWarning));
    QCOMPARE(m_messages->last().buttons, QStringList{u"Ά&κυρο"_s});
    QVERIFY(!m_messages->last().text.isEmpty());
    QCOMPARE(m_server.query(u"select TC_DESCR from T_TESTCATEG_RO where TC_ID = 10"_s).rows.at(0).at(0).toString(),
             u"Φύλλο"_s);
    QCOMPARE(window->FindNodeByID(10)->text(window->DescrColIdx), u"Χωρίς δικαίωμα"_s);
    // A refused store does not offer the save action.
    QVERIFY(!window->SaveL->isVisible());
}

// Follows a pick from the picker back to its caller. The result travels two ways: through the
// global Var_Arr and ModalResultInt, and through the caller's CallBack with the picker's window
// kind.
void TestCategF::pickHandsTheNode()
{
    TCategTestWindow *caller = openEditor();
    auto *picker = TVell_CategF::CreateGetCateg<TCategTestWindow>(CategTestPickerKind, caller, u"Επιλογή"_s);
    picker->source = categTestSource();
    picker->Read_Data_WhenOpen();
    picker->show();
    // Set as soon as the picker opens, so that a result left from an earlier pick cannot be taken
    // for this one.
    QCOMPARE(Appl_Info->ModalResultInt, TVell_CategF::NothingPicked);
    QVERIFY(picker->Get_MOL->isVisible());
    QVERIFY(!picker->AddNodeL->isVisible());
    QPointer<TCategTestWindow> alive(picker);
    picker->ShowNodeByID(10);
    picker->YpL->setFocus();
    QTest::keyClick(picker->YpL, Qt::Key_Return);
    // The three places hold the ID, the description and the code, in this order.
    QCOMPARE(Appl_Info->Var_Arr[0].toInt(), 10);
    QCOMPARE(Appl_Info->Var_Arr[1].toString(), u"Φύλλο"_s);
    QCOMPARE(Appl_Info->Var_Arr[2].toString(), u"010020000000"_s);
    QCOMPARE(Appl_Info->ModalResultInt, 10);
    QCOMPARE(caller->calls.size(), 1);
    QCOMPARE(caller->calls.at(0).kind, CategTestPickerKind);
    QVERIFY(caller->calls.at(0).node);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The picker may already be deleted or only hidden; both count as closed, and the QPointer
    // makes the first case testable.
    QVERIFY(!alive || !alive->isVisible());
}

// Choosing "no node" is a pick as well: the caller is called back, with a null node, ID 0 and a
// code of eighteen zeros.
void TestCategF::pickNothing()
{
    TCategTestWindow *caller = openEditor();
    auto *picker = TVell_CategF::CreateGetCateg<TCategTestWindow>(CategTestPickerKind, caller, u"Επιλογή"_s);
    picker->source = categTestSource();
    picker->Read_Data_WhenOpen();
    picker->Get_MOL->trigger();
    QCOMPARE(Appl_Info->ModalResultInt, 0);
    QCOMPARE(Appl_Info->Var_Arr[0].toInt(), 0);
    QCOMPARE(Appl_Info->Var_Arr[2].toString(), QString(18, u'0'));
    QCOMPARE(Appl_Info->Var_Arr[1].toString(), u"Μ.Ο."_s);
    QCOMPARE(caller->calls.size(), 1);
    QVERIFY(!caller->calls.at(0).node);
}

void TestCategF::closingAPickerWithoutPickLeavesNothingPicked()
{
    // A leftover value is planted, so the test fails if the picker does not reset it.
    Appl_Info->ModalResultInt = 5;
    TCategTestWindow *picker = openEditor(CategTestPickerKind, TVell_CategF::PickMode);
    // Adding a node has no effect in a picker, so the three roots stay three.
    picker->AddNodeLExecute();
    QCOMPARE(picker->YpL->topLevelItemCount(), 3);
    QVERIFY(picker->CloseWindow());
    QCOMPARE(Appl_Info->ModalResultInt, TVell_CategF::NothingPicked);
}

// With the second argument true the key must be a number. 12a is refused with a message before any
// search, and the focus stays on node 4.
void TestCategF::numericSearchRefusesLetters()
{
    TCategTestWindow *window = openEditor();
    window->ShowNodeByID(4);
    QVERIFY(!window->Find_KeyOccur(u"12a"_s, true, 1, TVell_CategF::IDCol, true));
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Το κλειδί αναζήτησης δεν είναι αριθμός ώς όφειλε!"_s);
    QCOMPARE(m_messages->last().kind, int(mkInformation));
    QCOMPARE(TVell_CategF::NodeID(window->FocusedNode()), 4);
}

// The third argument is the direction, 1 forwards and -1 backwards. The search ignores accents,
// case and outer spaces, and each call continues from the last hit: node 5, then 6, then back to
// 5. A further step back finds nothing and leaves the focus where it is.
void TestCategF::searchesForwardsAndBackwards()
{
    TCategTestWindow *window = openEditor();
    QVERIFY(window->Find_KeyOccur(u" πεμπτο "_s, false, 1, window->DescrColIdx, false));
    QCOMPARE(TVell_CategF::NodeID(window->FocusedNode()), 5);
    QVERIFY(window->Find_KeyOccur(u"πέμπτο"_s, false, 1, window->DescrColIdx, false));
    QCOMPARE(TVell_CategF::NodeID(window->FocusedNode()), 6);
    QVERIFY(window->Find_KeyOccur(u"πέμπτο"_s, false, -1, window->DescrColIdx, false));
    QCOMPARE(TVell_CategF::NodeID(window->FocusedNode()), 5);
    QVERIFY(!window->Find_KeyOccur(u"πέμπτο"_s, false, -1, window->DescrColIdx, false));
    QCOMPARE(TVell_CategF::NodeID(window->FocusedNode()), 5);
    window->ForgetLastFound();
    QVERIFY(window->Find_KeyOccur(u"11"_s, true, 1, TVell_CategF::IDCol, true));
    QCOMPARE(TVell_CategF::NodeID(window->FocusedNode()), 11);
    // With the last argument true the whole text has to match, so a part of a description finds
    // nothing.
    QVERIFY(!window->Find_KeyOccur(u"φύλλ"_s, false, 1, window->DescrColIdx, true));
}

// An unchanged window reloads at once when the message arrives; one with changes asks first.
// Answer 1 keeps the changes and skips the reload, while answer 2 gives them up and reloads.
void TestCategF::reloadMessageAsksAboutChanges()
{
    TCategTestWindow *window = openEditor();
    const int loads = window->loads;
    Oxal_PostApplMessage(CategTestEditorKind, 0, TVell_CategF::ReloadTreeMessage);
    // The message is posted, not sent, so the queue has to be run before its effect can be seen.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(window->loads, loads + 1);
    QCOMPARE(m_messages->count(), 0);

    window->is_changed = true;
    m_messages->queueAnswer(1);
    Oxal_PostApplMessage(CategTestEditorKind, 0, TVell_CategF::ReloadTreeMessage);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(m_messages->last().text.startsWith(u"Φαίνεται να υπάρχουν Ακαταχὠρητες Αλλαγές!"_s));
    QCOMPARE(window->loads, loads + 1);
    m_messages->queueAnswer(2);
    window->RefreshLExecute();
    QCOMPARE(window->loads, loads + 2);
    QVERIFY(!window->is_changed);
}

void TestCategF::headerClickSortsByFoldedText()
{
    // The rows stand in plain character order, where capitals with an accent come before other
    // capitals and small letters come last. Sorting by folded text has to turn them round to
    // alpha, beta, omega, so an unfolded comparison cannot pass.
    const QList<TCategTestRow> rows = {{1, u"Ώρα"_s, u"010000000000"_s, 0}, {2, u"Βάση"_s, u"020000000000"_s, 0},
                                       {3, u"άλφα"_s, u"030000000000"_s, 0}};
    TCategTestWindow *window = openEditor(CategTestEditorKind, TVell_CategF::EditCacheMode, categTestSource(rows));
    // Five pixels inside the description's header section, clear of the border where a press would
    // start resizing the column.
    const QRect section(window->YpL->header()->sectionViewportPosition(window->DescrColIdx) + 5, 5, 1, 1);
    QTest::mouseClick(window->YpL->header()->viewport(), Qt::LeftButton, {}, section.topLeft());
    QCOMPARE(window->CompareColIdx, window->DescrColIdx);
    QStringList order;
    for (int i = 0; i < window->YpL->topLevelItemCount(); ++i)
        order.append(window->YpL->topLevelItem(i)->text(window->DescrColIdx));
    QCOMPARE(order, (QStringList{u"άλφα"_s, u"Βάση"_s, u"Ώρα"_s}));
}

QTEST_MAIN(TestCategF)
#include "tst_CategF.moc"
