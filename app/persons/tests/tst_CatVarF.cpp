// The variable-category lists on the offscreen platform over the demo
// office, cached from a real server: the picker and what it hands back, the
// definition window's new rows, moves, deletions and their usage tests, the
// one-request recording with one block of new IDs, the list's lock against a
// second client, the notice that reloads that client, and a refused
// write-back that keeps everything for another try.

#include "Vell_CategTestStation.h"

#include <Tavrion_RecordingProxy.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_BitBtn.h>
#include <Oxal_TableImage.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_WindLib.h>
#include <Vell_CatVarF.h>
#include <Vell_CategTree.h>

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Most tests here use this list. Its picker has the window kind 20007 and its record type is 907.
constexpr int CatVarTestDepartments = 7;
constexpr int CatVarTestSecondKind = 9007; // the second client's window of list 7

// The window that asked: what each call handed it.
class TCatVarTestCaller : public TOxalFormF
{
public:
    // The pick travels in the globals: ID, description and code lie in the first three places of
    // `Var_Arr`. They are copied during the call, since a later pick may overwrite them.
    void CallBack(TOxalFormF *W, int What, void *P) override
    {
        pickers.append(W);
        kinds.append(What);
        nodes.append(P);
        ids.append(Appl_Info->Var_Arr[0].toInt());
        descrs.append(Appl_Info->Var_Arr[1].toString());
        codes.append(Appl_Info->Var_Arr[2].toString());
    }
    // The lists grow together, so the same index in each belongs to one call. The node pointers
    // are kept for comparison and must not be followed later, because the picker deletes itself
    // after a pick.
    QList<TOxalFormF *> pickers;
    QList<int> kinds;
    QList<void *> nodes;
    QList<int> ids;
    QStringList descrs;
    QStringList codes;
};

// The tree's inline editor, which has the focus while it is open.
QLineEdit *catVarTestEditor(const TVell_CatVarF &window)
{
    // An item view places its editor on the viewport, so the parent check rules out a focused line
    // edit elsewhere. The result is null when this window's tree is not being edited.
    auto *editor = dynamic_cast<QLineEdit *>(QApplication::focusWidget());
    return editor && editor->parentWidget() == window.YpL->viewport() ? editor : nullptr;
}

// Searches all levels for the exact description and returns the first match, or null if there is
// none. Call it again after a change to the tree instead of keeping an older pointer.
QTreeWidgetItem *catVarTestNode(const TVell_CatVarF &window, const QString &descr)
{
    const QList<QTreeWidgetItem *> found = window.YpL->findItems(descr, Qt::MatchExactly | Qt::MatchRecursive,
                                                                 TVell_CatVarF::DESCR_COL);
    return found.value(0);
}

// Clicks the tool button as a user would. A failed check here leaves just this helper; the calling
// test goes on.
void catVarTestClick(const TVell_CatVarF &window, QAction *action)
{
    QWidget *button = window.ToolBar->widgetForAction(action);
    QVERIFY(button);
    // The window is on the screen from its creation: its tool bar lays the
    // buttons out once the events of its set-up are handled.
    QTRY_VERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Returns the first cell of the first row. No row and a null both give 0, so a result of 0 does
// not tell them apart.
int catVarTestInt(TTestOffice &office, const QString &sql, const QList<QVariant> &parameters = {})
{
    const TOxalTableImage image = office.query(sql, parameters);
    return image.rows.isEmpty() ? 0 : image.rows.at(0).at(0).toInt();
}

} // namespace

// Two stations work on one office: DEMO through the recording proxy, where its requests can be
// counted, and GIORGOS directly, as the second client. They share one main window, and the
// program's globals follow whichever station was last made current with `use()`, so a test must
// switch before it acts for the other one. Changes go from the tree to the database when recorded,
// then into the station's cached table, and by notice to the other station. Tests that alter the
// office's data restore it for the tests after them.
class TestCatVarF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void recordTypeCodes_data();
    void recordTypeCodes();
    void pickerCaptionAndSecondCall();
    void pickHandsTheNode();
    void pickNothing();
    void modalPickerFocusesThePreselected_data();
    void modalPickerFocusesThePreselected();
    void twoNewChildrenAreRecordedInOneBlock();
    void refusedWriteBackKeepsEverything();
    void deletionUsageTests_data();
    void deletionUsageTests();
    void draggedToTheTopLevel();
    void descriptionIsCleanedAndCut();
    void rightsOfTheDefinitionWindow();

private:
    TVell_CatVarF *define(int list);
    void addChild(TVell_CatVarF &window, QTreeWidgetItem *parent, const QString &text);
    void reloadCategories(TCategTestStation &station);

    // Declared first and therefore destroyed last, after the proxy and the stations that are
    // connected to it.
    TTestOffice m_office;
    std::unique_ptr<TRecordingProxy> m_proxy;
    QTemporaryDir m_dir;
    std::unique_ptr<TCategTestStation> m_demo;
    std::unique_ptr<TCategTestStation> m_giorgos;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    std::unique_ptr<TCatVarTestCaller> m_caller;
    int m_malta = 0;
};

// The order matters: the office starts, its extra rows are written, the proxy listens, and then
// the stations log in. Their caches are filled at login and would lack rows added later by plain
// SQL.
void TestCatVarF::initTestCase()
{
    OxalAlert_Init_Language(1);
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // A country of one place and no person.
    m_malta = catVarTestInt(m_office, u"select gen_id(GEN_VC_ID, 1) from RDB$DATABASE"_s);
    // Malta takes the third top-level code of list 1. The drag test relies on it being the last
    // country, and expects the next code after it.
    m_office.execute(u"insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values (?, 'Μάλτα', "
                     "'030000000000', 1, '+')"_s,
                     {m_malta});
    // This single place makes the country used exactly once, which is the count the deletion test
    // expects in its message.
    m_office.execute(u"insert into T_MPL (MPL_ID, MPL_KIND, MPL_NAME, MPL_COUNTRY) values (gen_id(GEN_MPL_ID, 1), 1, "
                     "'Δικαστήριο Βαλέτας', ?)"_s,
                     {m_malta});
    m_office.execute(u"update T_YPOTHES set YP_CUSTST = 301 where YP_ARC1 = 'Α-101/2026'"_s);
    m_proxy = std::make_unique<TRecordingProxy>(m_office.port());
    m_demo = std::make_unique<TCategTestStation>(m_proxy->port(), u"PC-DEMO"_s, m_dir.filePath(u"demo"_s));
    QVERIFY(m_demo->logIn(u"DEMO"_s));
    m_giorgos = std::make_unique<TCategTestStation>(m_office.port(), u"PC-GIORGOS"_s, m_dir.filePath(u"giorgos"_s));
    QVERIFY(m_giorgos->logIn(u"GIORGOS"_s));
    // Each login makes its own station current, so GIORGOS has to give way to DEMO before the main
    // window is created.
    m_demo->use();
    m_main = std::make_unique<TOxalMainFormF>();
    m_main->resize(1000, 800);
    m_main->show();
    m_main->activateWindow();
    // Key strokes and inline editors depend on the focus, which needs an active window.
    QVERIFY(QTest::qWaitForWindowActive(m_main.get(), 60000));
    m_demo->workstation.info.MainForm = m_main.get();
    m_giorgos->workstation.info.MainForm = m_main.get();
}

// The main window goes before the stations, whose data the program's current pointers refer to
// while windows are alive.
void TestCatVarF::cleanupTestCase()
{
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_giorgos.reset();
    m_demo.reset();
}

void TestCatVarF::init()
{
    Init_GlWindArray();
    m_demo->use();
    // A modal picker of an earlier test took the activation with it.
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get(), 60000));
    // A new recorder and a new caller for each test let the counts of messages and calls start at
    // zero.
    m_messages = std::make_unique<TOxalMessageRecorder>();
    m_caller = std::make_unique<TCatVarTestCaller>();
    m_proxy->clear();
}

// Closes what a test left open, also after a failed check, and then verifies that no list lock
// stayed in the database, where it would block the following tests.
void TestCatVarF::cleanup()
{
    for (QMdiSubWindow *frame : m_main->MdiArea()->subWindowList()) {
        if (auto *window = qobject_cast<TVell_CatVarF *>(frame->widget())) {
            // The test's unsaved changes are given up before closing. The window is then closed
            // with its own station current, GIORGOS for kind 9007 and DEMO otherwise, as the lock
            // belongs to that station.
            window->is_changed = false;
            (window->internWindKind == CatVarTestSecondKind ? *m_giorgos : *m_demo).use();
            window->CloseWindow();
        }
    }
    // Closed windows are deleted through posted events. Handling them here keeps a window from
    // reaching into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_demo->use();
    m_caller.reset();
    m_messages.reset();
    QCOMPARE(catVarTestInt(m_office, u"select count(*) from T_LOCK_RECS"_s), 0);
}

// Opens the definition window ready for use: all nodes expanded, so each has a place on the
// screen, and the focus in the tree for the key strokes. Null is passed on for the caller to
// check.
TVell_CatVarF *TestCatVarF::define(int list)
{
    TVell_CatVarF *window = Vell_DefineVarCateg(list);
    if (window) {
        window->YpL->expandAll();
        window->MdiFrame()->resize(700, 600);
        window->YpL->setFocus();
    }
    return window;
}

// Adds a child by keyboard: Ctrl+Shift+Insert creates the node below the selected parent and opens
// its editor, and Return accepts the text. The change stays in the window until it is recorded.
void TestCatVarF::addChild(TVell_CatVarF &window, QTreeWidgetItem *parent, const QString &text)
{
    window.YpL->setCurrentItem(parent);
    parent->setSelected(true);
    QTest::keyClick(window.YpL, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    QLineEdit *editor = catVarTestEditor(window);
    QVERIFY(editor);
    editor->insert(text);
    QTest::keyClick(editor, Qt::Key_Return);
    // Lets the work that follows the closing of the editor finish before the test looks at the
    // tree.
    QCoreApplication::processEvents();
}

// Reads list 1 again from the database into the station's cache, whichever list the test opens
// afterwards. The station must be current first.
void TestCatVarF::reloadCategories(TCategTestStation &station)
{
    station.use();
    Vell_ReLoad_VarCateg(station.globals, station.workstation.dm, 1);
}

// The short list numbers are moved up by 900, so 1 gives 901 and 199 gives 1099. The long ones,
// 1301 and 10300, are their own record types.
void TestCatVarF::recordTypeCodes_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<int>("recType");
    QTest::addColumn<QString>("caption");
    QTest::newRow("countries") << 1 << 901 << u"Χώρες/Περιοχές"_s;
    QTest::newRow("departments") << 7 << 907 << u"Τμήματα"_s;
    QTest::newRow("prefectures") << 101 << 1001 << u"Νομοί"_s;
    QTest::newRow("last short list") << 199 << 1099 << QString();
    QTest::newRow("customer field") << 1301 << 1301 << u"Κλάδος δραστηριότητας"_s;
    QTest::newRow("case categories") << 10300 << 10300 << u"Βασική Κατηγοριοποίηση Υποθέσεων"_s;
}

void TestCatVarF::recordTypeCodes()
{
    QFETCH(int, list);
    QFETCH(int, recType);
    QFETCH(QString, caption);
    QCOMPARE(TVell_CatVarF::RecTypeOf(list), recType);
    // For list 1301 the record type alone is compared.
    if (list != 1301)
        QCOMPARE(TVell_CatVarF::ListCaption(list), caption);
}

// A second request for an open picker returns the same window and changes nothing in it: the first
// title stays, and so does the window that will receive the pick.
void TestCatVarF::pickerCaptionAndSecondCall()
{
    TVell_CatVarF *picker = Vell_SelectVarCateg(QString(), CatVarTestDepartments, m_caller.get());
    QVERIFY(picker);
    // The picker's kind is the list number added to 20000, so each list has a picker of its own.
    QCOMPARE(picker->internWindKind, 20007);
    QCOMPARE(picker->BasCaption(), u"Τμήματα (Επιλογή)"_s);
    QCOMPARE(picker->YpL->topLevelItemCount(), 3);
    QVERIFY(!picker->AddNodeL->isVisible());
    QVERIFY(picker->Get_MOL->isVisible());
    // This caller must not be registered. If it replaced the first one, the pick would go to the
    // wrong window.
    TCatVarTestCaller other;
    QCOMPARE(Vell_SelectVarCateg(u"Άλλος τίτλος"_s, CatVarTestDepartments, &other), picker);
    QCOMPARE(picker->BasCaption(), u"Τμήματα (Επιλογή)"_s);
    QCOMPARE(picker->CallBackWind.data(), m_caller.get());
}

// Return on a node hands ID, description and code to the caller, leaves the ID in `ModalResultInt`
// as well, and closes the picker.
void TestCatVarF::pickHandsTheNode()
{
    TVell_CatVarF *picker = Vell_SelectVarCateg(u"Τμήμα υπόθεσης"_s, CatVarTestDepartments, m_caller.get());
    QVERIFY(picker);
    // The guard shows at the end that the picker really was deleted, once the posted deletion has
    // been handled.
    QPointer<TVell_CatVarF> guard(picker);
    QTreeWidgetItem *node = catVarTestNode(*picker, u"Ποινικό τμήμα"_s);
    QVERIFY(node);
    picker->YpL->setFocus();
    picker->YpL->setCurrentItem(node);
    node->setSelected(true);
    QTest::keyClick(picker->YpL, Qt::Key_Return);
    QCOMPARE(m_caller->kinds, QList<int>{20007});
    QCOMPARE(m_caller->ids.value(0), TVell_CategF::NodeID(node));
    QCOMPARE(m_caller->descrs.value(0), u"Ποινικό τμήμα"_s);
    QCOMPARE(m_caller->codes.value(0), u"020000000000"_s);
    QCOMPARE(Appl_Info->ModalResultInt, m_caller->ids.value(0));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);
}

// Choosing nothing still calls the caller once, with ID 0, the text "Μ.Ο.", a code of zeros and no
// node. A caller can thus tell an emptied choice from a picker that was closed without one.
void TestCatVarF::pickNothing()
{
    TVell_CatVarF *picker = Vell_SelectVarCateg(QString(), CatVarTestDepartments, m_caller.get());
    QVERIFY(picker);
    catVarTestClick(*picker, picker->Get_MOL);
    QCOMPARE(m_caller->ids, QList<int>{0});
    QCOMPARE(m_caller->descrs, QStringList{u"Μ.Ο."_s});
    QCOMPARE(m_caller->codes, QStringList{u"000000000000000000"_s});
    QCOMPARE(m_caller->nodes, QList<void *>{nullptr});
    QCOMPARE(Appl_Info->ModalResultInt, 0);
}

// The second row stands for a preselected category that no longer exists; the focus then falls on
// the first node of the list.
void TestCatVarF::modalPickerFocusesThePreselected_data()
{
    QTest::addColumn<QString>("preselected");
    QTest::addColumn<QString>("focused");
    QTest::newRow("existing") << u"Εισπρακτικό τμήμα"_s << u"Εισπρακτικό τμήμα"_s;
    QTest::newRow("deleted") << QString() << u"Αστικό τμήμα"_s;
}

void TestCatVarF::modalPickerFocusesThePreselected()
{
    QFETCH(QString, preselected);
    QFETCH(QString, focused);
    // 999999 is an ID that the list does not hold.
    const int id = preselected.isEmpty() ? 999999
                                         : catVarTestInt(m_office, u"select VC_ID from T_VARCATEG where VC_CATEG = 7 "
                                                                   "and VC_PERIG = ?"_s,
                                                         {preselected});
    QString seen;
    // Starts as true so that the check below also fails if the picker did not appear and the
    // handler did not run.
    bool editShown = true;
    // The handler is set up before the picker opens, because the modal call returns only after the
    // pick. What it sees is copied, since the picker is not there to ask afterwards.
    TTestWindowDriver::answer<TVell_CatVarF>(20007, [&](TVell_CatVarF *picker) {
        seen = picker->YpL->currentItem() ? picker->YpL->currentItem()->text(TVell_CatVarF::DESCR_COL) : QString();
        editShown = picker->EditL->isVisible();
        QTest::keyClick(picker->YpL, Qt::Key_Return);
        return false;
    });
    // The modal call returns the picked ID and also calls the caller, and both must name the same
    // node.
    const int result = Vell_SelectVarCategModal(QString(), CatVarTestDepartments, id, m_caller.get());
    QCOMPARE(seen, focused);
    QVERIFY(!editShown);
    QCOMPARE(result, m_caller->ids.value(0));
    QCOMPARE(m_caller->descrs.value(0), focused);
}

// Follows two new nodes from typing to the second client: the first change locks the list, the
// other client is refused, recording fetches both IDs in one request, and the notice brings the
// rows into the other client's cache.
void TestCatVarF::twoNewChildrenAreRecordedInOneBlock()
{
    TVell_CatVarF *window = define(CatVarTestDepartments);
    QVERIFY(window);
    QCOMPARE(window->BasCaption(), u"Τμήματα (Ορισμός) "_s);
    QTreeWidgetItem *civil = catVarTestNode(*window, u"Αστικό τμήμα"_s);
    addChild(*window, civil, u"Μισθώσεις"_s);
    addChild(*window, catVarTestNode(*window, u"Αστικό τμήμα"_s), u"Εργατικά"_s);
    QVERIFY(window->LockWritten);
    QVERIFY(window->Caption().endsWith(u" [*]"_s));
    QTreeWidgetItem *leases = catVarTestNode(*window, u"Μισθώσεις"_s);
    // A new node carries a negative, provisional ID until it is recorded. Its code is final at
    // once: the first child of 010000000000 gets 010010000000, the second 010020000000.
    QVERIFY(leases && TVell_CategF::NodeID(leases) < 0);
    QCOMPARE(TVell_CategF::NodeCode(leases), u"010010000000"_s);
    QCOMPARE(TVell_CategF::NodeCode(catVarTestNode(*window, u"Εργατικά"_s)), u"010020000000"_s);

    // The second client is refused the list's lock, and shown who holds it.
    m_giorgos->use();
    // The second window for list 7 gets a kind of its own, which also lets `cleanup` see that it
    // belongs to GIORGOS. It is prepared by hand in steps: list, rights, data, then shown.
    auto *second = TVell_CategF::CreateCateg<TVell_CatVarF>(CatVarTestSecondKind, TVell_CategF::EditCacheMode);
    second->SetupFor(CatVarTestDepartments);
    second->ApplyDefinitionRights();
    second->Read_Data_WhenOpen();
    second->show();
    QStringList holderTexts;
    QTimer closer;
    // Adding a child blocks in the lock holder's window, so a timer reads its text and closes it.
    // Each window shown leaves one entry, and exactly one is expected.
    connect(&closer, &QTimer::timeout, this, [&holderTexts] {
        if (auto *holder = qobject_cast<TOxalOneLockF *>(QApplication::activeModalWidget())) {
            holderTexts.append(holder->HTMLabel1->HTMLText().join(u' '));
            holder->CloseB->click();
        }
    });
    closer.start(10);
    second->YpL->setCurrentItem(second->YpL->topLevelItem(0));
    second->AddChildLExecute();
    closer.stop();
    QCOMPARE(holderTexts.size(), 1);
    // The refusal comes before the change: without the lock the tree gets no new child.
    QVERIFY(!second->LockWritten);
    QCOMPARE(second->YpL->topLevelItem(0)->childCount(), 0);

    // From here DEMO acts again. Its station, the main window, the frame and the tree are made
    // current in turn, as F12 has to arrive in the first window and not in the refused one.
    m_demo->use();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_main.get(), 60000));
    m_main->MdiArea()->setActiveSubWindow(window->MdiFrame());
    window->YpL->setFocus();
    // Reads the last ID given out without using one up, so the two new rows must get the next two
    // numbers.
    const int firstBefore = catVarTestInt(m_office, u"select gen_id(GEN_VC_ID, 0) from RDB$DATABASE"_s);
    QTest::keyClick(window->YpL, Qt::Key_F12);
    // Two rows cost one request for IDs, because the whole block is fetched at once.
    QCOMPARE(m_proxy->requests(u"REQUEST_NEWID_BYSEQ"_s).size(), 1);
    // The demo's case categories hold a "Μισθώσεις" of their own.
    const TOxalTableImage stored = m_office.query(u"select VC_ID, VC_CATEG, VC_USED, VC_KOD from T_VARCATEG where "
                                                  "VC_PERIG in ('Μισθώσεις', 'Εργατικά') and VC_CATEG = %1 "
                                                  "order by VC_KOD"_s.arg(CatVarTestDepartments));
    QCOMPARE(stored.rows.size(), 2);
    QCOMPARE(stored.rows.at(0).at(0).toInt(), firstBefore + 1);
    QCOMPARE(stored.rows.at(1).at(0).toInt(), firstBefore + 2);
    for (const auto &row : stored.rows) {
        QCOMPARE(row.at(1).toInt(), CatVarTestDepartments);
        // New categories are stored with "-" in VC_USED, unlike the rows this test inserts by SQL,
        // which carry "+".
        QCOMPARE(row.at(2).toString(), u"-"_s);
    }
    // After recording, the node in the open window has its stored ID in place of the negative one,
    // so further edits refer to the real row.
    QCOMPARE(TVell_CategF::NodeID(catVarTestNode(*window, u"Μισθώσεις"_s)), firstBefore + 1);
    QVERIFY(!window->Caption().contains(u"[*]"_s));
    QVERIFY(!window->SaveL->isVisible());
    // The recording station's own cache has the new row too, without waiting for a notice.
    QCOMPARE(m_demo->globals.VCategT->lookup(u"VC_ID"_s, {firstBefore + 2}, u"VC_Descr"_s).toString(), u"Εργατικά"_s);

    // The notice reloads the second client's cache, which its pickers show.
    QVERIFY(m_giorgos->workstation.dm.waitForMessages(1));
    m_giorgos->use();
    // The notice is handled with GIORGOS current, so the reload it starts fills that station's
    // tables.
    m_giorgos->workstation.dm.drain();
    QCoreApplication::processEvents();
    QCOMPARE(m_giorgos->globals.VCategT->lookup(u"VC_ID"_s, {firstBefore + 1}, u"VC_Descr"_s).toString(),
             u"Μισθώσεις"_s);
    TVell_CatVarF *picker = Vell_SelectVarCateg(QString(), CatVarTestDepartments, m_caller.get());
    QVERIFY(picker);
    QCOMPARE(catVarTestNode(*picker, u"Αστικό τμήμα"_s)->childCount(), 2);
    // Closed while GIORGOS is still current, the station it was opened under.
    picker->CloseWindow();
    m_demo->use();
    m_office.execute(u"delete from T_VARCATEG where VC_PERIG in ('Μισθώσεις', 'Εργατικά')"_s);
    // Deleting by SQL bypasses the station's cache, so the list is read again for the tests that
    // follow.
    Vell_ReLoad_VarCateg(m_demo->globals, m_demo->workstation.dm, CatVarTestDepartments);
}

// If the database refuses the rows, nothing may be half done: the node keeps its provisional ID,
// the cache keeps its size, and the window stays changed with its save button, so the same call
// can be repeated.
void TestCatVarF::refusedWriteBackKeepsEverything()
{
    // The added constraint refuses exactly this description, which makes the write fail in the
    // database and not earlier in the window.
    m_office.execute(u"alter table T_VARCATEG add constraint CHK_VC_TEST check (VC_PERIG <> 'Απορρίπτεται')"_s);
    TVell_CatVarF *window = define(CatVarTestDepartments);
    QVERIFY(window);
    addChild(*window, catVarTestNode(*window, u"Ποινικό τμήμα"_s), u"Απορρίπτεται"_s);
    // Taken after the node was added. The count stays the same through the refusal and grows by
    // one with the second try, so the cache follows the database and not the tree.
    const int cached = m_demo->globals.VCategT->recordCount();
    QVERIFY(!window->UpdateLExecute());
    QVERIFY(m_messages->count() >= 1);
    QTreeWidgetItem *node = catVarTestNode(*window, u"Απορρίπτεται"_s);
    QVERIFY(node && TVell_CategF::NodeID(node) < 0);
    QCOMPARE(m_demo->globals.VCategT->recordCount(), cached);
    QVERIFY(window->Caption().endsWith(u" [*]"_s));
    QVERIFY(window->SaveL->isVisible());
    QCOMPARE(catVarTestInt(m_office, u"select count(*) from T_VARCATEG where VC_PERIG = 'Απορρίπτεται'"_s), 0);

    // Another try, once the database accepts the row, stores it once.
    m_office.execute(u"alter table T_VARCATEG drop constraint CHK_VC_TEST"_s);
    // The second try must not leave a trace of the first: one stored row, one more cached record
    // and a positive ID.
    QVERIFY(window->UpdateLExecute());
    QCOMPARE(catVarTestInt(m_office, u"select count(*) from T_VARCATEG where VC_PERIG = 'Απορρίπτεται'"_s), 1);
    QCOMPARE(m_demo->globals.VCategT->recordCount(), cached + 1);
    QVERIFY(TVell_CategF::NodeID(catVarTestNode(*window, u"Απορρίπτεται"_s)) > 0);
    m_office.execute(u"delete from T_VARCATEG where VC_PERIG = 'Απορρίπτεται'"_s);
    Vell_ReLoad_VarCateg(m_demo->globals, m_demo->workstation.dm, CatVarTestDepartments);
}

// An empty `message` has two meanings, told apart by `deleted`: the node goes after a question, or
// it is refused without a word. The counts in the messages come from the demo data and the rows
// added at the start.
void TestCatVarF::deletionUsageTests_data()
{
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("descr");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("deleted");
    const QString used = u"Ο συγκεκριμένος κόμβος ΔΕΝ ΜΠΟΡΕΙ να διαγραφεί γιατί χρησιμοποιείται!<br>Αναλυτικά:"_s
                         u"<br>Σε τουλάχιστον %1 εγγραφές"_s;
    QTest::newRow("country of one place") << 1 << u"Μάλτα"_s << used.arg(1) << false;
    QTest::newRow("used customer capacity") << 3 << u"Ενάγων"_s << QString() << false;
    QTest::newRow("case status") << 8 << u"Σε εξέλιξη"_s << used.arg(35) << false;
    QTest::newRow("prefecture") << 101 << u"Αχαΐας"_s << QString() << true;
    QTest::newRow("department of the collection cases") << 7 << u"Εισπρακτικό τμήμα"_s << used.arg(31) << false;
}

void TestCatVarF::deletionUsageTests()
{
    QFETCH(int, list);
    QFETCH(QString, descr);
    QFETCH(QString, message);
    QFETCH(bool, deleted);
    reloadCategories(*m_demo);
    TVell_CatVarF *window = define(list);
    QVERIFY(window);
    QTreeWidgetItem *node = catVarTestNode(*window, descr);
    QVERIFY(node);
    window->YpL->setCurrentItem(node);
    node->setSelected(true);
    // The answer is queued beforehand, since the question comes up while the key is still being
    // handled.
    m_messages->queueAnswer(2);
    QTest::keyClick(window->YpL, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(bool(catVarTestNode(*window, descr)), !deleted);
    if (message.isEmpty()) {
        // A deletion asks once. The silent refusal shows no message at all.
        QCOMPARE(m_messages->count(), deleted ? 1 : 0);
    } else {
        QCOMPARE(m_messages->count(), 1);
        QCOMPARE(m_messages->last().text, message);
    }
    if (!deleted)
        return;
    // Deleting takes the node out of the tree; the row leaves the database when the window is
    // recorded.
    QVERIFY(window->UpdateLExecute());
    QCOMPARE(catVarTestInt(m_office, u"select count(*) from T_VARCATEG where VC_CATEG = ? and VC_PERIG = ?"_s,
                           {list, descr}),
             0);
    // Puts the deleted category back with a new ID and its old place in the list. The fixed code
    // fits the one data row that gets this far, the prefecture.
    m_office.execute(u"insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) values "
                     "(gen_id(GEN_VC_ID, 1), ?, '030000000000', ?, '+')"_s,
                     {descr, list});
    Vell_ReLoad_VarCateg(m_demo->globals, m_demo->workstation.dm, list);
}

// Dropping a node on free space takes it out of its parent and makes it the last top-level node:
// its level becomes 1 and its code follows Malta's 030000000000 with 040000000000.
void TestCatVarF::draggedToTheTopLevel()
{
    reloadCategories(*m_demo);
    TVell_CatVarF *window = define(1);
    QVERIFY(window);
    QTreeWidgetItem *attica = catVarTestNode(*window, u"Αττική"_s);
    QVERIFY(attica);
    window->YpL->setCurrentItem(attica);
    const QRect last = window->YpL->visualItemRect(catVarTestNode(*window, u"Μάλτα"_s));
    // A point 40 pixels below the last country hits no item, so the drop counts as one on the
    // empty part of the tree.
    const QPoint free(last.center().x(), last.bottom() + 40);
    TTestWindowDriver::dropInView(window->YpL, free);
    QCOMPARE(attica->parent(), nullptr);
    QCOMPARE(TVell_CategF::NodeCode(attica), u"040000000000"_s);
    QCOMPARE(TVell_CategF::NodeLevel(attica), 1);
    QVERIFY(window->UpdateLExecute());
    QCOMPARE(m_office.query(u"select VC_KOD from T_VARCATEG where VC_CATEG = 1 and VC_PERIG = 'Αττική'"_s)
                 .rows.at(0).at(0).toString(),
             u"040000000000"_s);
    // Restores the stored code under the old parent. The station's cache does not follow by itself
    // and needs a reload.
    m_office.execute(u"update T_VARCATEG set VC_KOD = '010010000000' where VC_CATEG = 1 and VC_PERIG = 'Αττική'"_s);
}

// Quotes and backslashes are removed and the ends trimmed before the text is cut to 50 characters;
// cut first, it would lose letters to the removed marks. The spaces on both sides of the backslash
// stay, which explains the double space in the expected text.
void TestCatVarF::descriptionIsCleanedAndCut()
{
    TVell_CatVarF *window = define(CatVarTestDepartments);
    QVERIFY(window);
    const QString typed = u"  \"Ναυτικό\" \\ τμήμα με πολύ μεγάλη περιγραφή που ξεπερνά το όριο των πενήντα  "_s;
    addChild(*window, catVarTestNode(*window, u"Εισπρακτικό τμήμα"_s), typed);
    QTreeWidgetItem *node = window->FocusedNode();
    QVERIFY(node);
    const QString expected = u"Ναυτικό  τμήμα με πολύ μεγάλη περιγραφή που ξεπερνά το όριο των πενήντα"_s.left(50);
    QCOMPARE(node->text(TVell_CatVarF::DESCR_COL), expected);
    // The working table is found by the node's ID and must hold the same shortened text as the
    // tree, since both describe one row.
    QVERIFY(window->RamT->locate(u"VC_ID"_s, TVell_CategF::NodeID(node)));
    QCOMPARE(window->RamT->fieldByName(u"VC_DESCR"_s).asString(), expected);
}

// A user with reading rights can print the list but not change it: adding and deleting are
// disabled, F2 opens no editor, and no lock is written.
void TestCatVarF::rightsOfTheDefinitionWindow()
{
    // This station lives for this test alone. Its login makes it current, so the window below
    // opens with its rights and not with DEMO's.
    TCategTestStation sofia(m_office.port(), u"PC-SOFIA"_s, m_dir.filePath(u"sofia"_s));
    QVERIFY(sofia.logIn(u"SOFIA"_s));
    sofia.workstation.info.MainForm = m_main.get();
    TVell_CatVarF *window = define(CatVarTestDepartments);
    QVERIFY(window);
    QVERIFY(window->PrintL->isEnabled());
    QVERIFY(!window->AddNodeL->isEnabled());
    QVERIFY(!window->AddChildL->isEnabled());
    QVERIFY(!window->DelNodeL->isEnabled());
    QTreeWidgetItem *node = catVarTestNode(*window, u"Αστικό τμήμα"_s);
    window->YpL->setCurrentItem(node, TVell_CatVarF::DESCR_COL);
    QTest::keyClick(window->YpL, Qt::Key_F2);
    QVERIFY(!catVarTestEditor(*window));
    QVERIFY(!window->LockWritten);
    // The window must be closed and deleted while its station still exists, so this is not left to
    // `cleanup`, which would close it under DEMO.
    window->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // `use()` stores pointers into the station, and this one is destroyed when the test returns,
    // so the globals go back to DEMO first.
    m_demo->use();
}

QTEST_MAIN(TestCatVarF)
#include "tst_CatVarF.moc"
