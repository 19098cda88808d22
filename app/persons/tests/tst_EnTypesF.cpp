// The action-type editor on the offscreen platform over the demo office,
// against a real server: the demo user (whose role is given the action-type
// right here) adds, edits, moves, deletes and records types with keys and
// drops; a second workstation (giorgos) meets the lock and reads the types
// again when the notice reaches it.

#include "FieldsTestDesk.h"

#include <Oxal_TableImage.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_LockHolderDlg.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_WindLib.h>
#include <Vell_CategTree.h>
#include <Vell_EnTypesBands.h>
#include <Vell_EnTypesF.h>
#include <Vell_HelpTableReloads.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// These are ET_ID values of demo rows, so the tests depend on those rows keeping their IDs. In the
// codes the first level takes two characters, the second and third take three each and the fourth
// takes two: 01 004 001 0F.
constexpr int FilingGroup = 3;        // "Καταθ.Εγγράφων", 01 004
constexpr int FeesGroup = 42;         // "Αμοιβές", 04 001
constexpr int FilingOfClaim = 1002;   // 01 004 001, level 3
constexpr int Hearing = 1001;         // "Δικάσιμος", code ΔΙΚ, has actions
constexpr int Service = 1003;         // "Επίδοση", code ΕΠΙ
constexpr int AppearanceFee = 1004;   // economic
constexpr int PhoneCall = 1007;       // ET_DISP with bit 3 set here
constexpr int Hearings = 4;           // "Συζητήσεις", 01 007
constexpr int OtherActions = 81;      // "Λοιπές Ενέργειες", 10

// Looks for the line edit that the tree opens inside its viewport. Qt deletes a closed cell editor
// later, so hidden ones may still be there and are passed over. A null result means that no cell
// is being edited, which some tests expect.
QLineEdit *enTypesEditor(const TEnTypesF &editor)
{
    for (QLineEdit *line : editor.YpL->viewport()->findChildren<QLineEdit *>())
        if (line->isVisible())
            return line;
    return nullptr;
}

// Selecting everything first makes the insertion replace the old text. Return commits it, and the
// events are processed so that work queued by the closing editor is done before the caller looks
// at the tree.
void enTypesType(QLineEdit *line, const QString &text)
{
    line->selectAll();
    line->insert(text);
    QTest::keyClick(line, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Reads the state of a row in the editor's working table. The filter is lifted so that the search
// covers rows it hides, and it is on again afterwards whatever it was before. An ID without a row
// gives 0.
int enTypesStatus(TEnTypesF &editor, int id)
{
    editor.RamT->setFiltered(false);
    const QVariant status = editor.RamT->lookup(u"ET_ID"_s, {id}, TVell_CategF::RamStatusField);
    editor.RamT->setFiltered(true);
    return status.isValid() ? status.toInt() : 0;
}

// Works like enTypesStatus for any field, but hands back the value as lookup gives it, without
// turning a missing row into 0.
QVariant enTypesWorking(TEnTypesF &editor, int id, const QString &field)
{
    editor.RamT->setFiltered(false);
    const QVariant value = editor.RamT->lookup(u"ET_ID"_s, {id}, field);
    editor.RamT->setFiltered(true);
    return value;
}

// Closes the lock-holder window that a refused lock shows, counting it.
class TEnTypesHolderCloser
{
public:
    // Has to be created before the call that shows the window: a modal window holds that call up,
    // and only the timer still gets its turn, every 10 ms.
    TEnTypesHolderCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *holder = qobject_cast<TOxalOneLockF *>(QApplication::activeModalWidget());
            // A window that is still closing may be active at the next tick; remembering it keeps
            // it from being closed and counted twice.
            if (!holder || holder == m_last)
                return;
            ++shown;
            m_last = holder;
            holder->CloseWindow();
        });
        m_timer.start(10);
    }
    int shown = 0;

private:
    // The lambda uses this object's members, and the timer is one of them, so no tick can come
    // after the object is gone.
    QTimer m_timer;
    // A QPointer turns null when its window is deleted, so a later window at the same address
    // would still be counted.
    QPointer<TOxalOneLockF> m_last;
};

} // namespace

// The office, both logins and the main form live through all the tests, while the editor and the
// message recorder are new for each. Qt Test runs the slots in the order of declaration. Only the
// last two record, so the tests before them leave T_ENTYPES as initTestCase prepared it; a new
// test that records belongs after the ones that count on those rows.
class TestEnTypesF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensWithTheFixedGroupsOnTop();
    void newChildGetsItsCode_data();
    void newChildGetsItsCode();
    void onlySomeGroupsTakeNewNodes();
    void descriptionsOfBlanksAndQuotes();
    void codes_data();
    void codes();
    void usedTypeIsNotDeleted();
    void unusedTypeIsMarkedDeleted();
    void refusedMoves_data();
    void refusedMoves();
    void moveWithinTheGroupTakesANewCode();
    void flagsRebuildTheirValues_data();
    void flagsRebuildTheirValues();
    void recordingWritesTheTypesAndTellsTheOthers();
    void failedRecordingKeepsEverything();

private:
    TEnTypesF *open();
    QTreeWidgetItem *select(TEnTypesF *editor, int id);
    QLineEdit *addChild(TEnTypesF *editor, int parentId);
    void editCell(TEnTypesF *editor, int id, int column, const QString &text);
    void dropAt(TEnTypesF *editor, QTreeWidgetItem *node, const QPoint &pos);
    QList<QVariant> stored(int id, const QString &columns);

    // Declared before the desks that are built on it, so it is destroyed after them.
    TTestOffice m_office;
    std::unique_ptr<TFieldsTestDesk> m_demo;
    std::unique_ptr<TFieldsTestDesk> m_other;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestEnTypesF::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The lawyers hold every right on the action types (selection 16).
    QCOMPARE(m_office.query(u"select RSE_I_QUERY + RSE_I_INSERT + RSE_I_UPDATE + RSE_I_DELETE from T_ROLE_SELECTIONS "
                            "where RSE_ROLE_ID = 11 and RSE_SEL_ID = 16"_s).rows.value(0).value(0).toInt(), 4);
    // A filing type that uses the codes up to 045 under its group, and a
    // phone type with a display bit the editor does not keep.
    m_office.execute(u"insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS) "
                     "values (1050, 'Κατάθεση προτάσεων', 1, '010040450000', 0, '-')"_s);
    // 65544 is 65536 + 8, so bits 16 and 3 are set. After the recording test has edited this type,
    // it expects 65536 and a VAT ID of 0.
    m_office.execute(u"update T_ENTYPES set ET_DISP = 65544, ET_VATID = 3 where ET_ID = 1007"_s);
    m_other = std::make_unique<TFieldsTestDesk>(m_office, u"PC-GIORGOS"_s);
    QVERIFY(m_other->logIn(u"GIORGOS"_s, TTestOffice::demoPassword()));
    m_other->client.handNoticesSoon();
    // Connects the second desk's type table to the notices; the recording test waits for this
    // table to show the new type.
    Vell_Install_HelpTableReloads(m_other->client.dm.NoticeHooks, *m_other->globals, m_other->client.dm);
    m_demo = std::make_unique<TFieldsTestDesk>(m_office, u"PC-DEMO"_s);
    QVERIFY(m_demo->logIn(u"DEMO"_s, TTestOffice::demoPassword()));
    m_main = Test_ShowMainForm(1200, 800);
    m_main->activateWindow();
    // Keyboard focus takes hold only in an active window, and the tests work the tree through
    // focus and keys.
    QVERIFY(QTest::qWaitForWindowActive(m_main.get(), 60000));
}

// Takes things down in the reverse order of use: the main form first, then the note of the current
// desk, and the desks themselves last, so that nothing refers to a desk already deleted.
void TestEnTypesF::cleanupTestCase()
{
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_demo.reset();
    m_other.reset();
}

void TestEnTypesF::init()
{
    Test_BeginWindowTest(*m_demo, *m_main);
    // A fresh recorder per test makes count() start at 0, which the tests rely on when they expect
    // no message or exactly one.
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestEnTypesF::cleanup()
{
    // Drops the editor together with its unrecorded changes, so the next test opens a new one. The
    // recorder goes afterwards and is still there for a message raised while the window is
    // discarded.
    Test_DiscardWindowOfKind(TEnTypesF::WindowKind);
    m_messages.reset();
}

// Returns null when the window does not appear or is not exposed in time. The tree is expanded
// because a node under a collapsed parent has no visible rectangle, and the drops are aimed at
// such rectangles.
TEnTypesF *TestEnTypesF::open()
{
    Vell_DefineEnTypes();
    auto *editor = qobject_cast<TEnTypesF *>(Find_WindowForm(TEnTypesF::WindowKind, 0));
    if (editor) {
        editor->MdiFrame()->resize(1000, 700);
        editor->YpL->expandAll();
        if (!QTest::qWaitForWindowExposed(editor, 60000))
            return nullptr;
    }
    return editor;
}

// Makes the node both current and selected and gives the tree the focus, as the key strokes that
// follow need. Null when the tree does not show the ID.
QTreeWidgetItem *TestEnTypesF::select(TEnTypesF *editor, int id)
{
    QTreeWidgetItem *node = editor->FindNodeByID(id);
    if (!node)
        return nullptr;
    editor->YpL->setFocus();
    editor->YpL->setCurrentItem(node, TEnTypesF::DESCR_COL);
    node->setSelected(true);
    return node;
}

// Leaves the new node current and its name cell open, so callers take the node from currentItem()
// and still have to enter a name. Null when the parent is not shown, the action is disabled or no
// cell opened.
QLineEdit *TestEnTypesF::addChild(TEnTypesF *editor, int parentId)
{
    if (!select(editor, parentId) || !editor->AddChildL->isEnabled())
        return nullptr;
    QTest::keyClick(editor->YpL, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    return enTypesEditor(*editor);
}

// A failed check here ends only this helper; the test that called it goes on and may report
// further failures that follow from the first.
void TestEnTypesF::editCell(TEnTypesF *editor, int id, int column, const QString &text)
{
    QTreeWidgetItem *node = select(editor, id);
    QVERIFY(node);
    // select() puts the cursor on the description, so the column has to be set again: F2 opens the
    // current cell.
    editor->YpL->setCurrentItem(node, column);
    QTest::keyClick(editor->YpL, Qt::Key_F2);
    QLineEdit *line = enTypesEditor(*editor);
    QVERIFY2(line, "no editor opened");
    enTypesType(line, text);
}

// The node to be moved is the current item, not a parameter of the drop. The position is in
// viewport coordinates, as visualItemRect gives them.
void TestEnTypesF::dropAt(TEnTypesF *editor, QTreeWidgetItem *node, const QPoint &pos)
{
    editor->YpL->setCurrentItem(node);
    TTestWindowDriver::dropInView(editor->YpL, pos);
}

// Asks the database itself, past the editor and the caches. The column list is pasted into the SQL
// text, so it must consist of column names; only the ID is bound. An empty list means that the row
// does not exist.
QList<QVariant> TestEnTypesF::stored(int id, const QString &columns)
{
    const TOxalTableImage rows = m_office.query(u"select %1 from T_ENTYPES where ET_ID = ?"_s.arg(columns), {id});
    return rows.rows.isEmpty() ? QList<QVariant>() : rows.rows.first();
}

void TestEnTypesF::opensWithTheFixedGroupsOnTop()
{
    TEnTypesF *editor = open();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), u" Ορισμός Ειδών Ενεργειών"_s);
    QStringList tops;
    for (int i = 0; i < editor->YpL->topLevelItemCount(); ++i)
        tops << editor->YpL->topLevelItem(i)->text(TEnTypesF::DESCR_COL);
    // The order is that of the codes 01, 04, 08 and 10.
    QCOMPARE(tops, (QStringList{u"Εξέλιξη Υπόθεσης"_s, u"Οικονομικά"_s, u"Σχετικά Έγγραφα"_s, u"Λοιπές Ενέργειες"_s}));
    QTreeWidgetItem *hearing = editor->FindNodeByID(Hearing);
    QVERIFY(hearing);
    QCOMPARE(hearing->parent()->text(TEnTypesF::DESCR_COL), u"Συζητήσεις"_s);
    QCOMPARE(hearing->text(TEnTypesF::CODE_COL), u"ΔΙΚ"_s);
    QCOMPARE(hearing->checkState(TEnTypesF::PRICELIST_COL), Qt::Checked);
    QCOMPARE(hearing->checkState(TEnTypesF::AUTOECO_COL), Qt::Unchecked);
    // This type exists in T_ENTYPES under the branch 90, but the editor must not list it.
    QVERIFY(!editor->FindNodeByID(981));
    QCOMPARE(enTypesWorking(*editor, Hearing, u"ET_COLOR"_s).toInt(), TEnTypesF::NoColour);
    // Opening the window alone takes no lock; the first change does.
    QVERIFY(!editor->LockWritten);
    QVERIFY(!editor->SaveL->isVisible());
    const auto *bands = editor->findChild<TEnTypesBands *>(u"BandsL"_s);
    QVERIFY(bands);
    const QRect basic = bands->BandRect(0);
    const QRect diary = bands->BandRect(1);
    const QRect outlook = bands->BandRect(2);
    QVERIFY(!basic.isEmpty() && !diary.isEmpty() && !outlook.isEmpty());
    // QRect::right() is the last pixel inside the rectangle, so a band that follows without a gap
    // starts one further.
    QCOMPARE(diary.left(), basic.right() + 1);
    QCOMPARE(outlook.left(), diary.right() + 1);
    // The first band has to cover exactly these five columns; a column added to that group has to
    // be added to this sum as well.
    QCOMPARE(basic.width(), editor->YpL->columnWidth(TEnTypesF::DESCR_COL) + editor->YpL->columnWidth(TEnTypesF::CODE_COL)
                                + editor->YpL->columnWidth(TEnTypesF::HASSTATUS_COL)
                                + editor->YpL->columnWidth(TEnTypesF::PRICELIST_COL)
                                + editor->YpL->columnWidth(TEnTypesF::AUTOECO_COL));
    // A second call must bring back the window already open and not make another.
    Vell_DefineEnTypes();
    QCOMPARE(Find_WindowForm(TEnTypesF::WindowKind, 0), editor);
}

void TestEnTypesF::newChildGetsItsCode_data()
{
    QTest::addColumn<int>("parent");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("pending");
    // The child becomes 04 001 050. The "+" set by the test turns into "." here, while the other
    // two rows keep it.
    QTest::newRow("fee: pending not applicable") << FeesGroup << u"040010500000"_s << u"."_s;
    // Type 1050 already has 045 in this group, and the new child must get 050 after it.
    QTest::newRow("level 3 above the used 045") << FilingGroup << u"010040500000"_s << u"+"_s;
    // Below a type of level 3 the next two characters count: 01 004 001 is followed by 0F, and 00
    // fills the code up to twelve.
    QTest::newRow("level 4 starts at 0F") << FilingOfClaim << u"010040010F00"_s << u"+"_s;
}

// The user marks the new type pending before naming it; only fees and
// expenses lose the mark.
void TestEnTypesF::newChildGetsItsCode()
{
    QFETCH(int, parent);
    TEnTypesF *editor = open();
    QLineEdit *line = addChild(editor, parent);
    QVERIFY(line);
    QVERIFY(editor->LockWritten);
    QTreeWidgetItem *node = editor->YpL->currentItem();
    // Set while the name cell is still open, so naming the node has to deal with a mark that is
    // already there.
    node->setText(TEnTypesF::HASSTATUS_COL, u"+"_s);
    enTypesType(line, u"Νέο είδος"_s);
    // Until it is recorded, a named new type has a temporary ID below -1; the ID from the
    // generator comes with the recording.
    QVERIFY(TVell_CategF::NodeID(node) < -1);
    QTEST(TVell_CategF::NodeCode(node), "code");
    QTEST(node->text(TEnTypesF::HASSTATUS_COL), "pending");
    const int id = TVell_CategF::NodeID(node);
    QCOMPARE(enTypesStatus(*editor, id), int(TVell_CategF::RamNew));
    // The working table calls ET_TREECODE what the database stores as ET_KODID, and likewise
    // ET_DESCR stands for ET_LEKT.
    QTEST(enTypesWorking(*editor, id, u"ET_TREECODE"_s).toString(), "code");
    QTEST(enTypesWorking(*editor, id, u"ET_HASSTATUS"_s).toString(), "pending");
    QVERIFY(editor->is_changed);
    QVERIFY(editor->SaveL->isVisible());
}

void TestEnTypesF::onlySomeGroupsTakeNewNodes()
{
    TEnTypesF *editor = open();
    const int nodes = editor->YpL->topLevelItemCount();
    // Type 41 is the economic top group. The two key strokes ask for a new node beside it and for
    // one below it, and neither may open a cell or change the number of nodes.
    select(editor, 41);
    QTest::keyClick(editor->YpL, Qt::Key_Insert, Qt::ControlModifier);
    QTest::keyClick(editor->YpL, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!enTypesEditor(*editor));
    QCOMPARE(editor->YpL->topLevelItemCount(), nodes);
    QCOMPARE(editor->FindNodeByID(41)->childCount(), 3);
    // The same keys do work on another top group, which shows that the refusal belongs to the
    // group and not to the level.
    QVERIFY(addChild(editor, OtherActions));
}

void TestEnTypesF::descriptionsOfBlanksAndQuotes()
{
    TEnTypesF *editor = open();
    // Nothing is left of this text once blanks, quotes and the backslash are removed, so the old
    // description stays. In the next edit the words remain and only the quotes and outer blanks
    // go.
    editCell(editor, Service, TEnTypesF::DESCR_COL, u"  \" \\ \"  "_s);
    QCOMPARE(editor->FindNodeByID(Service)->text(TEnTypesF::DESCR_COL), u"Επίδοση"_s);
    editCell(editor, Service, TEnTypesF::DESCR_COL, u" Επίδοση \"εξώδικου\" "_s);
    QCOMPARE(editor->FindNodeByID(Service)->text(TEnTypesF::DESCR_COL), u"Επίδοση εξώδικου"_s);
    QCOMPARE(enTypesWorking(*editor, Service, u"ET_DESCR"_s).toString(), u"Επίδοση εξώδικου"_s);

    // Counted without the filter and before the child is added, so that a row left behind by the
    // abandoned child would show up, even a hidden one.
    const int rows = [&] {
        editor->RamT->setFiltered(false);
        const int count = editor->RamT->recordCount();
        editor->RamT->setFiltered(true);
        return count;
    }();
    QLineEdit *line = addChild(editor, Hearings);
    QVERIFY(line);
    enTypesType(line, u" \"\" "_s);
    // The unnamed node has the ID -1. Its removal may come only after the cell has closed, hence
    // the repeated check.
    QTRY_VERIFY(!editor->FindNodeByID(-1));
    editor->RamT->setFiltered(false);
    QCOMPARE(editor->RamT->recordCount(), rows);
    editor->RamT->setFiltered(true);
}

void TestEnTypesF::codes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("message");
    // The typed text loses its accent and becomes upper case, which gives the type's own code;
    // that must not count as a duplicate.
    QTest::newRow("its own code in search form") << Hearing << u"δίκ"_s << u"ΔΙΚ"_s << QString();
    // The refused code is not replaced by the old one: the type had ΕΠΙ and ends with an empty
    // code.
    QTest::newRow("another type's code")
        << Service << u"δίκ"_s << QString()
        << u"Ο Κωδικός <b>ΔΙΚ</b> χρησιμοποιείται ήδη<br>σε άλλη ενέργεια!..."_s;
    // Without the outer blanks the text has eleven letters, and the last one is cut off.
    QTest::newRow("cut to ten characters") << Service << u" επιδοσηεξωδ "_s << u"ΕΠΙΔΟΣΗΕΞΩ"_s << QString();
}

void TestEnTypesF::codes()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    TEnTypesF *editor = open();
    QFETCH(QString, typed);
    editCell(editor, type, TEnTypesF::CODE_COL, typed);
    QTEST(editor->FindNodeByID(type)->text(TEnTypesF::CODE_COL), "kept");
    QTEST(enTypesWorking(*editor, type, u"ET_CODE"_s).toString(), "kept");
    // True in all three cases: even the code that comes out as it was marks the type changed.
    QCOMPARE(enTypesStatus(*editor, type), int(TVell_CategF::RamChanged));
    if (message.isEmpty()) {
        QCOMPARE(m_messages->count(), 0);
    } else {
        QCOMPARE(m_messages->count(), 1);
        QCOMPARE(m_messages->last().text, message);
    }
}

// A type with actions is refused silently: no question, no message, and neither the lock nor the
// change flag is touched.
void TestEnTypesF::usedTypeIsNotDeleted()
{
    TEnTypesF *editor = open();
    select(editor, Hearing);
    QTest::keyClick(editor->YpL, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m_messages->count(), 0);
    QVERIFY(editor->FindNodeByID(Hearing));
    QCOMPARE(enTypesStatus(*editor, Hearing), int(TVell_CategF::RamLoaded));
    QVERIFY(!editor->is_changed);
    QVERIFY(!editor->LockWritten);
}

void TestEnTypesF::unusedTypeIsMarkedDeleted()
{
    TEnTypesF *editor = open();
    select(editor, 1050);
    // The answer has to wait in the queue before the key is pressed, because the question is asked
    // while the key is being handled.
    m_messages->queueAnswer(2);
    QTest::keyClick(editor->YpL, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(m_messages->count(), 1);
    QVERIFY(!editor->FindNodeByID(1050));
    // The node leaves the tree, but its row stays in the working table with this mark. Nothing is
    // recorded here, so the database keeps type 1050 for the last test.
    QCOMPARE(enTypesStatus(*editor, 1050), int(TVell_CategF::RamDeleted));
    QVERIFY(editor->LockWritten);
}

void TestEnTypesF::refusedMoves_data()
{
    QTest::addColumn<int>("target"); // 0: the free area
    QTest::addColumn<QString>("message");
    QTest::newRow("economic under case progress")
        << Hearings << u"Δεν επιτρέπεται η μετακίνηση\rμεταξύ τελείως διαφορετικών Ομάδων"_s;
    QTest::newRow("to the top level")
        << 0 << u"Οι Βασικές Κατηγορίες Ενεργειών είναι συγκεκριμένες\rκαι δεν επιτρέπεται η πρόσθεση άλλων...!"_s;
}

void TestEnTypesF::refusedMoves()
{
    QFETCH(int, target);
    TEnTypesF *editor = open();
    QTreeWidgetItem *moved = editor->FindNodeByID(AppearanceFee);
    QTreeWidgetItem *parentBefore = moved->parent();
    // The place among the siblings is kept too, to show that a refused drop does not reorder the
    // group.
    const int indexBefore = parentBefore->indexOfChild(moved);
    QPoint pos;
    if (target) {
        QTreeWidgetItem *onto = editor->FindNodeByID(target);
        // The rectangle is usable as a drop position only when the node is scrolled into view.
        editor->YpL->scrollToItem(onto);
        pos = editor->YpL->visualItemRect(onto).center();
    } else {
        // Collapsed to its four top nodes, the tree leaves the lower part of the viewport empty,
        // so a point five pixels above the bottom edge hits no node.
        editor->YpL->collapseAll();
        pos = QPoint(10, editor->YpL->viewport()->height() - 5);
    }
    dropAt(editor, moved, pos);
    QCOMPARE(m_messages->count(), 1);
    QTEST(m_messages->last().text, "message");
    QCOMPARE(moved->parent(), parentBefore);
    QCOMPARE(parentBefore->indexOfChild(moved), indexBefore);
    QCOMPARE(TVell_CategF::NodeCode(moved), u"040010010000"_s);
    QCOMPARE(enTypesStatus(*editor, AppearanceFee), int(TVell_CategF::RamLoaded));
    QCOMPARE(enTypesWorking(*editor, AppearanceFee, u"ET_TREECODE"_s).toString(), u"040010010000"_s);
}

// Both places lie below 01, so the move is accepted without a message. The type keeps its ID and
// takes a code from its new parent: 01 007 gives 01 007 050, again of level 3.
void TestEnTypesF::moveWithinTheGroupTakesANewCode()
{
    TEnTypesF *editor = open();
    QTreeWidgetItem *moved = editor->FindNodeByID(Service);
    QTreeWidgetItem *onto = editor->FindNodeByID(Hearings);
    editor->YpL->scrollToItem(onto);
    dropAt(editor, moved, editor->YpL->visualItemRect(onto).center());
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(moved->parent(), onto);
    QCOMPARE(TVell_CategF::NodeCode(moved), u"010070500000"_s);
    QCOMPARE(TVell_CategF::NodeLevel(moved), 3);
    QCOMPARE(enTypesStatus(*editor, Service), int(TVell_CategF::RamChanged));
    QCOMPARE(enTypesWorking(*editor, Service, u"ET_TREECODE"_s).toString(), u"010070500000"_s);
}

void TestEnTypesF::flagsRebuildTheirValues_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    // The comparison is with the whole field, so ticking the box must set this bit, 65536, and no
    // other; the Outlook task likewise gives 524288 alone.
    QTest::newRow("diary event") << int(TEnTypesF::DIEVENT_COL) << u"ET_DISP"_s << (1 << 16);
    QTest::newRow("Outlook task") << int(TEnTypesF::OUTLOOKTASK_COL) << u"ET_DISP"_s << (1 << 19);
    QTest::newRow("automatic economic move") << int(TEnTypesF::AUTOECO_COL) << u"ET_NEWATTR"_s << 1;
}

// Ticking a box changes the type at once, under the lock.
void TestEnTypesF::flagsRebuildTheirValues()
{
    QFETCH(int, column);
    QFETCH(QString, field);
    TEnTypesF *editor = open();
    QTreeWidgetItem *node = editor->FindNodeByID(Service);
    // The box has to start empty, since setting a state it already has would change nothing and
    // trigger nothing.
    QCOMPARE(node->checkState(column), Qt::Unchecked);
    node->setCheckState(column, Qt::Checked);
    QVERIFY(editor->LockWritten);
    QCOMPARE(enTypesStatus(*editor, Service), int(TVell_CategF::RamChanged));
    QTEST(enTypesWorking(*editor, Service, field).toInt(), "value");
    QVERIFY(editor->SaveL->isVisible());
}

// A new type and an edited one in one recording: the new one shows its
// generator ID at once; the other client is refused the lock while the
// editor is open and lists the new type once the notice reaches it.
void TestEnTypesF::recordingWritesTheTypesAndTellsTheOthers()
{
    TEnTypesF *editor = open();
    QLineEdit *line = addChild(editor, OtherActions);
    QVERIFY(line);
    enTypesType(line, u"Σύσκεψη με πελάτη"_s);
    // Kept as a pointer because the node's ID changes during the recording and could not be used
    // to find it again.
    QTreeWidgetItem *added = editor->YpL->currentItem();
    editCell(editor, PhoneCall, TEnTypesF::DISUBJECT_COL, u"Τηλέφωνο πελάτη"_s);
    const int before = m_other->client.dm.messageSubjects().size();
    // gen_id with a step of 0 reads the generator without advancing it, so the next ID drawn is
    // this value plus 1, as long as nobody else draws one in between.
    const int nextID = m_office.query(u"select gen_id(GEN_ET_ID, 0) from rdb$database"_s).rows.at(0).at(0).toInt() + 1;

    QVERIFY(editor->UpdateLExecute());
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(TVell_CategF::NodeID(added), nextID);
    // The values that were not entered come from the editor: the code is the first new one below
    // 10, which is 10 050, and the type has no attribute, no VAT ID and no pending mark.
    QCOMPARE(stored(nextID, u"ET_LEKT, ET_KODID, ET_CAT, ET_VATID, ET_USED, ET_ATTR, ET_HASSTATUS"_s),
             (QList<QVariant>{u"Σύσκεψη με πελάτη"_s, u"100500000000"_s, 1, 0, u"-"_s, 0, u"-"_s}));
    // The stored 65544 loses bit 3 and becomes 65536, and the VAT ID 3 becomes 0, although only
    // the diary subject was edited.
    QCOMPARE(stored(PhoneCall, u"ET_DI_SUBJECT, ET_DISP, ET_VATID, ET_USED"_s),
             (QList<QVariant>{u"Τηλέφωνο πελάτη"_s, 65536, 0, u"-"_s}));
    QCOMPARE(m_demo->globals->ETypesT->lookup(u"ET_ID"_s, {nextID}, u"ET_DESCR"_s).toString(), u"Σύσκεψη με πελάτη"_s);
    // The row is now found under the generator ID and counts as loaded, so a second recording
    // would not insert it again.
    QCOMPARE(enTypesStatus(*editor, nextID), int(TVell_CategF::RamLoaded));
    QCOMPARE(enTypesStatus(*editor, PhoneCall), int(TVell_CategF::RamLoaded));
    QVERIFY(!editor->is_changed);
    QVERIFY(!editor->SaveL->isVisible());
    // Recording does not release the lock; the second desk's attempt below depends on that.
    QVERIFY(editor->LockWritten);

    {
        m_other->makeCurrent();
        Appl_Info->MainForm = m_main.get();
        // Must exist before the lock is tried, because the refused call shows its modal window and
        // needs someone to close it. A result of 1 would mean that the lock was granted.
        TEnTypesHolderCloser closer;
        QVERIFY(m_other->client.dm.Lock_OneLogicTable(TEnTypesF::EnTypesTable) != 1);
        QCOMPARE(closer.shown, 1);
    }
    m_demo->makeCurrent();
    // The number of notices was taken before the recording, so one more is the notice of this
    // recording. Its arrival and the reload of the table are separate steps, so the table is
    // polled afterwards.
    QVERIFY(m_other->client.dm.waitForMessages(before + 1));
    QTRY_VERIFY_WITH_TIMEOUT(
        m_other->globals->ETypesT->lookup(u"ET_ID"_s, {nextID}, u"ET_DESCR"_s).toString() == u"Σύσκεψη με πελάτη"_s, 60000);
    m_demo->makeCurrent();
}

// The edited row vanished from the database: nothing is recorded, the
// cache keeps the old text, the window stays changed; with the row back
// the same changes are recorded.
void TestEnTypesF::failedRecordingKeepsEverything()
{
    TEnTypesF *editor = open();
    editCell(editor, 1050, TEnTypesF::DESCR_COL, u"Κατάθεση σημειώματος"_s);
    // Taken after the edit but still with the old text, since an edit reaches only the working
    // table. The column order has to match the insert that puts the row back.
    const QList<QVariant> row = stored(1050, u"ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS"_s);
    // Removes the row without the editor's knowledge, so its recording finds nothing to update.
    m_office.execute(u"delete from T_ENTYPES where ET_ID = 1050"_s);
    QVERIFY(!editor->UpdateLExecute());
    QVERIFY(m_messages->count() >= 1);
    QVERIFY(editor->is_changed);
    QVERIFY(editor->SaveL->isVisible());
    // The row keeps its changed mark, which is what lets the second attempt record it without
    // editing again.
    QCOMPARE(enTypesStatus(*editor, 1050), int(TVell_CategF::RamChanged));
    QCOMPARE(m_demo->globals->ETypesT->lookup(u"ET_ID"_s, {1050}, u"ET_DESCR"_s).toString(), u"Κατάθεση προτάσεων"_s);

    m_office.execute(u"insert into T_ENTYPES (ET_ID, ET_LEKT, ET_CAT, ET_KODID, ET_ATTR, ET_HASSTATUS) "
                     "values (?, ?, ?, ?, ?, ?)"_s, row);
    // Without this the messages of the failed attempt would still be counted, and a silent second
    // recording could not be shown.
    m_messages->clear();
    QVERIFY(editor->UpdateLExecute());
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(stored(1050, u"ET_LEKT"_s), QList<QVariant>{u"Κατάθεση σημειώματος"_s});
    QVERIFY(!editor->is_changed);
}

QTEST_MAIN(TestEnTypesF)
#include "tst_EnTypesF.moc"
