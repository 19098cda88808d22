// The user-defined field editor on the offscreen platform over the demo
// office, driven by clicks on its group tree and keys in its grid, against a
// real server: the demo user edits (right 100004); a second workstation
// (giorgos) holds the table's lock when the test needs another client, and
// reads the labels again when the editor's notice reaches it.

#include "FieldsTestDesk.h"

#include <Tavrion_TestWindows.h>

#include <Oxal_GridDBTableView.h>
#include <Oxal_GridEditItem.h>
#include <Oxal_GridModel.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_MainFormF.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NoticeHooks.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <Vell_HelpTableReloads.h>
#include <Vell_UsrDefF.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The T_USRLEKT row of one field as the database holds it.
QStringList usrDefStored(TTestOffice &office, int id)
{
    // Asks the server directly, past the caches of both desks. An empty list means that the row
    // does not exist, which no comparison with a label and a flag can match.
    const TOxalTableImage row = office.query(u"select UL_DESCR, UL_USED from T_USRLEKT where UL_ID = ?"_s, {id});
    return row.rows.isEmpty() ? QStringList() : QStringList{row.rows[0][0].toString(), row.rows[0][1].toString()};
}

QString usrDefCached(const TVellGlobF &globals, int id)
{
    // Reads one desk's own cache, so a test can tell what was stored from what a client has taken
    // in so far.
    return globals.UsrLekT->lookup(u"UL_ID"_s, {id}, u"UL_DESCR"_s).toString();
}

// Closes the next lock-holder window once it shows, keeping what it said.
void usrDefCloseNextHolder(bool &shown, QString &text)
{
    // The lock-holder window is modal and keeps the triggering call from returning, so it has to
    // be closed from inside its own event loop. Call this before the action that brings the window
    // up. The timer polls every 10 ms and stops only when it has seen the window, so the two
    // variables passed by reference must live until then.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &shown, &text] {
        auto *holder = qobject_cast<TOxalOneLockF *>(QApplication::activeModalWidget());
        if (!holder || !holder->isVisible())
            return;
        // Stopped before the window closes, so that no further tick handles it twice. The timer is
        // deleted later, not here, because this code runs inside its own signal.
        timer->stop();
        timer->deleteLater();
        shown = true;
        for (const QLabel *label : holder->findChildren<QLabel *>())
            text += label->text() + u'\n';
        holder->CloseWindow();
    });
    timer->start(10);
}

} // namespace

// Two desks work against one server: m_demo owns the editor under test, and m_other holds the lock
// or receives the notice. Tests drive the editor through clickNode, startEdit and typeLabel, then
// compare three places: the editor's memory table RamT, the desks' caches and the database. Edits
// stay in RamT with a ramstatus mark until DoItB stores them, and the table lock is taken at the
// first edit.
class TestUsrDefF : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // The tests run in this order on one database, so what a test saves is still there for the
    // later ones; unsaved edits vanish with the window.
    void opensOnCasesWithTheGroupTree();
    void headingsKeepTheGroupInEffect();
    void withoutTheRightTheGridIsReadOnly();
    void emptiedLabelFallsBackToTheFieldName();
    void commonActionFields_data();
    void commonActionFields();
    void saveWritesTheRowsAndTheCommonFieldAndTellsTheOthers();
    void lockHeldElsewhereRefusesTheFirstEdit();
    void checkBoxToggleTakesTheLockFirst();
    void failedSaveKeepsTheWindowChangedAndSendsNothing();
    void escapeClosesAndReleasesTheLock();

private:
    TUsrDefF *open();
    QTreeWidgetItem *node(const QString &caption) const;
    void clickNode(TUsrDefF *editor, const QString &caption);
    // Opens the cell's editor with F2: false when the grid kept it closed.
    bool startEdit(TUsrDefF *editor, int id, const QString &field);
    void typeLabel(TUsrDefF *editor, int id, const QString &text);
    QList<int> shownIds(TUsrDefF *editor) const;

    // Declared first so that it is destroyed after both desks, which are its clients.
    TTestOffice m_office;
    std::unique_ptr<TFieldsTestDesk> m_demo;
    std::unique_ptr<TFieldsTestDesk> m_other;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestUsrDefF::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // A common row that is out of date on purpose: it says used, with an old label, although no
    // kind of action uses number 7. It must exist before the desks log in, so that their caches
    // and the editor read it.
    m_office.execute(u"insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR) values (20207, 'EN_USRNUM7', '+', 'Παλιό')"_s);
    m_other = std::make_unique<TFieldsTestDesk>(m_office, u"PC-GIORGOS"_s);
    QVERIFY(m_other->logIn(u"GIORGOS"_s, TTestOffice::demoPassword()));
    m_other->client.handNoticesSoon();
    // Without these hooks the second desk would get the notice but would not read its labels
    // again.
    Vell_Install_HelpTableReloads(m_other->client.dm.NoticeHooks, *m_other->globals, m_other->client.dm);
    m_demo = std::make_unique<TFieldsTestDesk>(m_office, u"PC-DEMO"_s);
    QVERIFY(m_demo->logIn(u"DEMO"_s, TTestOffice::demoPassword()));
    m_main = Test_ShowMainForm(1200, 800);
}

void TestUsrDefF::cleanupTestCase()
{
    // Taken down against the order of building: the form with its windows first, then the desks.
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_demo.reset();
    m_other.reset();
}

void TestUsrDefF::init()
{
    Test_BeginWindowTest(*m_demo, *m_main);
    // Grants the right again for each test, because withoutTheRightTheGridIsReadOnly sets it to 0
    // on the shared desk.
    m_demo->setQueryLevel(TUsrDefF::DefineRight, 1);
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestUsrDefF::cleanup()
{
    // Several tests end with unsaved edits, so the editor is discarded here and not closed by way
    // of its question about them.
    Test_DiscardWindowOfKind(TUsrDefF::WindowKind);
    m_messages.reset();
}

TUsrDefF *TestUsrDefF::open()
{
    Vell_ShowUsrDefine();
    return Test_ShownWindow<TUsrDefF>();
}

QTreeWidgetItem *TestUsrDefF::node(const QString &caption) const
{
    // Finds the editor by its window kind, so one must be open already. The exact match keeps the
    // heading Ενέργειες Υποθέσεων apart from its child, whose caption begins with the same words.
    // The result is null when no caption fits.
    auto *editor = qobject_cast<TUsrDefF *>(Find_WindowForm(TUsrDefF::WindowKind, 0));
    const QList<QTreeWidgetItem *> found = editor->Tr1->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

void TestUsrDefF::clickNode(TUsrDefF *editor, const QString &caption)
{
    QTreeWidgetItem *item = node(caption);
    QVERIFY2(item, qPrintable(caption));
    // visualItemRect is given in viewport coordinates, so the item has to be scrolled into view
    // before its centre can be clicked, and the click goes to the viewport, not to the tree
    // itself.
    editor->Tr1->scrollToItem(item);
    QTest::mouseClick(editor->Tr1->viewport(), Qt::LeftButton, {}, editor->Tr1->visualItemRect(item).center());
}

QList<int> TestUsrDefF::shownIds(TUsrDefF *editor) const
{
    // The position of an id in the returned list is its data row in the view; startEdit relies on
    // that to turn an id into a row.
    const int column = editor->View1->indexOfColumn(editor->View1->columnByFieldName(u"UL_ID"_s));
    QList<int> ids;
    for (int row = 0; row < editor->View1->rowCount(); ++row)
        ids.append(editor->View1->value(row, column).toInt());
    return ids;
}

bool TestUsrDefF::startEdit(TUsrDefF *editor, int id, const QString &field)
{
    const int row = int(shownIds(editor).indexOf(id));
    const int column = editor->View1->indexOfColumn(editor->View1->columnByFieldName(field));
    // Also false when the id is not in the group shown or the field has no column, so a test that
    // expects a refusal should name a row and a field that are there.
    if (row < 0 || column < 0)
        return false;
    QTableView *table = editor->View1->table();
    // focusWidget answers only for an active window, and the offscreen platform has no user to
    // activate one.
    QApplication::setActiveWindow(table->window());
    // Data rows and view columns are not the model's own numbers; both are translated before the
    // index is made.
    const QModelIndex index = table->model()->index(editor->View1->shownRowOfData(row),
                                                    editor->View1->gridModel()->modelColumn(column));
    table->setFocus();
    table->setCurrentIndex(index);
    QTest::keyClick(table, Qt::Key_F2);
    QWidget *focus = QApplication::focusWidget();
    // An open cell editor is a focused widget inside the table. Focus still on the table, or on
    // nothing, means that the edit was refused.
    return focus && focus != table && table->isAncestorOf(focus);
}

void TestUsrDefF::typeLabel(TUsrDefF *editor, int id, const QString &text)
{
    QVERIFY(startEdit(editor, id, u"UL_DESCR"_s));
    auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(line);
    line->clear();
    // The letters are sent as text without a key code, since Greek letters have no Qt key of their
    // own. An empty text sends none and leaves the cell cleared.
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    // The grid may delete its editor after Return, so the wait below needs a pointer that turns
    // null by itself.
    QPointer<QLineEdit> open = line;
    QTest::keyClick(line, Qt::Key_Return);
    // The grid takes the value and closes its editor on the next round of events.
    QTRY_VERIFY(open.isNull() || !open->isVisible());
}

void TestUsrDefF::opensOnCasesWithTheGroupTree()
{
    TUsrDefF *editor = open();
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), u" Οριζόμενα Πεδία"_s);
    QStringList tree;
    for (int i = 0; i < editor->Tr1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = editor->Tr1->topLevelItem(i);
        tree.append(top->text(0));
        // A collapsed heading would hide its groups from clickNode, so each one with children must
        // start expanded.
        QVERIFY(top->isExpanded() || top->childCount() == 0);
        for (int c = 0; c < top->childCount(); ++c)
            tree.append(u"  "_s + top->child(c)->text(0));
    }
    QCOMPARE(tree, (QStringList{u"Υποθέσεις"_s, u"Συναλλασσόμενοι"_s, u"  Πελάτες"_s, u"  Αντίδικοι"_s,
                                u"  Δικηγόροι Αντιδίκων"_s, u"  Εξωτερικοί Δικηγόροι"_s,
                                u"  Δικαστικοί Επιμελητές"_s, u"  Συμβολαιογράφοι"_s, u"  Επαφές"_s,
                                u"Ενέργειες Υποθέσεων"_s, u"  Ενέργειες Υποθέσεων (Εξέλιξης & Λοιπές)"_s,
                                u"  Οικονομικές Κινήσεις Υποθέσεων"_s, u"  Παραπομπές Υποθέσεων σε Έγγραφα"_s,
                                u"Χειριστές"_s}));
    QCOMPARE(editor->BandL->text(), u"  Υποθέσεις"_s);
    const QList<int> ids = shownIds(editor);
    QCOMPARE(ids.size(), 25);
    // Only ids from 10001 to 10998 may show, which proves that the grid opens filtered to the case
    // fields.
    for (int id : ids)
        QVERIFY(id >= 10001 && id <= 10998);
    QVERIFY(!editor->KataxL->isVisible());
    QVERIFY(!editor->is_changed);
    QVERIFY(!editor->LockWritten);
    // ramstatus is the editor's own bookkeeping and gets no column.
    QVERIFY(!editor->View1->columnByFieldName(u"ramstatus"_s));
    QVERIFY(editor->View1->columnByFieldName(u"UL_EDESCR"_s));
    // A second request must find the open editor and not make another.
    Vell_ShowUsrDefine();
    QCOMPARE(Find_WindowForm(TUsrDefF::WindowKind, 0), editor);
}

void TestUsrDefF::headingsKeepTheGroupInEffect()
{
    TUsrDefF *editor = open();
    clickNode(editor, u"Αντίδικοι"_s);
    QCOMPARE(editor->BandL->text(), u"  Συναλλασσόμενοι \\ Αντίδικοι"_s);
    const QList<int> opponents = shownIds(editor);
    QCOMPARE(opponents.size(), 50);
    QCOMPARE(opponents.first(), 2001);
    QCOMPARE(opponents.last(), 2410);
    // A heading with groups below it has no rows of its own. The click makes it the current item,
    // but the band and the rows stay with Αντίδικοι until another group is chosen.
    clickNode(editor, u"Συναλλασσόμενοι"_s);
    QCOMPARE(editor->Tr1->currentItem()->text(0), u"Συναλλασσόμενοι"_s);
    QCOMPARE(editor->BandL->text(), u"  Συναλλασσόμενοι \\ Αντίδικοι"_s);
    QCOMPARE(shownIds(editor), opponents);
    clickNode(editor, u"Οικονομικές Κινήσεις Υποθέσεων"_s);
    QCOMPARE(shownIds(editor).first(), 22201);
    QCOMPARE(shownIds(editor).size(), 10);
}

void TestUsrDefF::withoutTheRightTheGridIsReadOnly()
{
    // Set before the editor opens, because the test expects Allow_Change to be false from the
    // start.
    m_demo->setQueryLevel(TUsrDefF::DefineRight, 0);
    TUsrDefF *editor = open();
    QVERIFY(!editor->Allow_Change);
    QVERIFY(!startEdit(editor, 10001, u"UL_DESCR"_s));
    QVERIFY(!editor->LockWritten);
    QVERIFY(!editor->is_changed);
}

void TestUsrDefF::emptiedLabelFallsBackToTheFieldName()
{
    TUsrDefF *editor = open();
    clickNode(editor, u"Πελάτες"_s);
    // The field name is not editable, and trying to edit it must not take the lock either.
    QVERIFY(!startEdit(editor, 1001, u"UL_NAME"_s));
    QVERIFY(!editor->LockWritten);
    // Clearing the label of 1001 stores its field name SY_USRSTR1 in RamT, so no field is left
    // without a label.
    typeLabel(editor, 1001, QString());
    QVERIFY(editor->LockWritten);
    QVERIFY(editor->RamT->locate(u"UL_ID"_s, 1001));
    QCOMPARE(editor->RamT->fieldByName(u"UL_DESCR"_s).asString(), u"SY_USRSTR1"_s);
    QCOMPARE(editor->RamT->fieldByName(u"ramstatus"_s).asInteger(), int(TUsrDefF::RamChanged));
    QVERIFY(editor->is_changed);
    // windowTitle returns the raw text, where [*] is the place Qt fills with the mark of a
    // modified window.
    QVERIFY(editor->windowTitle().contains(u"[*]"_s));
    QVERIFY(editor->KataxL->isVisible());
    // A single blank counts as empty too, so 1002 falls back to SY_USRSTR2.
    typeLabel(editor, 1002, u" "_s);
    QVERIFY(editor->RamT->locate(u"UL_ID"_s, 1002));
    QCOMPARE(editor->RamT->fieldByName(u"UL_DESCR"_s).asString(), u"SY_USRSTR2"_s);
}

void TestUsrDefF::commonActionFields_data()
{
    QTest::addColumn<int>("field");       // type + n
    QTest::addColumn<QStringList>("kinds"); // used flag and label of 21000, 22000, 23000
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("used");
    // The common row is used when at least one kind uses the field, and only the kinds in use have
    // a say in the label. If they agree, it takes their label; if not, it becomes Numeric with the
    // last digits of the field, so 203 gives Numeric 3. In the second case the third kind repeats
    // Αμοιβή but is unused, so it does not settle the difference between the other two.
    QTest::newRow("progress and economic, one label")
        << 203 << QStringList{u"+"_s, u"Αμοιβή"_s, u"+"_s, u"Αμοιβή"_s, u"-"_s, u"Άλλο"_s} << u"Αμοιβή"_s << u"+"_s;
    QTest::newRow("progress and economic, two labels")
        << 203 << QStringList{u"+"_s, u"Αμοιβή"_s, u"+"_s, u"Δαπάνη"_s, u"-"_s, u"Αμοιβή"_s} << u"Numeric 3"_s
        << u"+"_s;
    QTest::newRow("only related files, date 2")
        << 402 << QStringList{u"-"_s, u"Α"_s, u"-"_s, u"Β"_s, u"+"_s, u"Επίδοση"_s} << u"Επίδοση"_s << u"+"_s;
    QTest::newRow("three kinds, the last differs")
        << 401 << QStringList{u"+"_s, u"Ημ/νία"_s, u"+"_s, u"Ημ/νία"_s, u"+"_s, u"Λήξη"_s} << u"Numeric 1"_s
        << u"+"_s;
    // With no kinds given, the rows stay as read. The row added in initTestCase as used must then
    // turn to unused and lose its old label.
    QTest::newRow("no kind uses number 7") << 207 << QStringList() << u"Numeric 7"_s << u"-"_s;
}

// The kinds' rows are set in the editor's memory, then the common rows follow.
void TestUsrDefF::commonActionFields()
{
    QFETCH(int, field);
    QFETCH(QStringList, kinds);
    TUsrDefF *editor = open();
    TOxalDataSet &rows = *editor->RamT;
    // The editor opens filtered to the case fields, and the rows of the action kinds can be found
    // only without that filter.
    rows.setFiltered(false);
    for (int k = 0; k < kinds.size() / 2; ++k) {
        // For field 203 the loop visits 21203, 22203 and 23203, and the common row checked
        // afterwards is 20203.
        QVERIFY(rows.locate(u"UL_ID"_s, 21000 + 1000 * k + field));
        rows.edit();
        rows.fieldByName(u"UL_USED"_s).setString(kinds[2 * k]);
        rows.fieldByName(u"UL_DESCR"_s).setString(kinds[2 * k + 1]);
        QVERIFY(rows.post());
    }
    editor->Update_Hidden_CaseMovesAll();
    QVERIFY(rows.locate(u"UL_ID"_s, 20000 + field));
    QTEST(rows.fieldByName(u"UL_DESCR"_s).asString(), "label");
    QTEST(rows.fieldByName(u"UL_USED"_s).asString(), "used");
    QCOMPARE(rows.fieldByName(u"ramstatus"_s).asInteger(), int(TUsrDefF::RamChanged));
    QVERIFY(editor->is_changed);
    // Number 8 has no common row, and the update must not add one.
    QVERIFY(!rows.locate(u"UL_ID"_s, 20208));
}

// Only a progress label changes by hand; the common field follows it, both
// are stored in one request, the cache has them and the other client reads
// them again when its timer drains the notice.
void TestUsrDefF::saveWritesTheRowsAndTheCommonFieldAndTellsTheOthers()
{
    TUsrDefF *editor = open();
    // 21401 is in use and 21402 is not; a new label must leave both flags as they are.
    clickNode(editor, u"Ενέργειες Υποθέσεων (Εξέλιξης & Λοιπές)"_s);
    typeLabel(editor, 21401, u"Ημερομηνία κατάθεσης"_s);
    typeLabel(editor, 21402, u"Λήξη προθεσμίας"_s);
    QVERIFY(editor->KataxL->isVisible());
    // Counted before the save, so that the wait further down is for this save's notice and not for
    // an earlier one.
    const int before = m_other->client.dm.messageSubjects().size();
    QTest::mouseClick(editor->DoItB, Qt::LeftButton);
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(usrDefStored(m_office, 21401), (QStringList{u"Ημερομηνία κατάθεσης"_s, u"+"_s}));
    QCOMPARE(usrDefStored(m_office, 21402), (QStringList{u"Λήξη προθεσμίας"_s, u"-"_s}));
    QCOMPARE(usrDefStored(m_office, 20401), (QStringList{u"Ημερομηνία κατάθεσης"_s, u"+"_s}));
    // Nobody touched number 7 in this test: the save brings all common rows up to date, and the
    // old label from initTestCase goes with it.
    QCOMPARE(usrDefStored(m_office, 20207), (QStringList{u"Numeric 7"_s, u"-"_s}));
    QCOMPARE(usrDefCached(*m_demo->globals, 21401), u"Ημερομηνία κατάθεσης"_s);
    QCOMPARE(usrDefCached(*m_demo->globals, 20401), u"Ημερομηνία κατάθεσης"_s);
    QVERIFY(!editor->is_changed);
    QVERIFY(!editor->KataxL->isVisible());
    // Saving does not give the lock back; the editor keeps it until it closes.
    QVERIFY(editor->LockWritten);
    QCOMPARE(editor->BandL->text(), u"  Ενέργειες Υποθέσεων \\ Ενέργειες Υποθέσεων (Εξέλιξης & Λοιπές)"_s);
    QCOMPARE(shownIds(editor).first(), 21201);
    // The filter is lifted to check the rows of all groups, since the common rows are stored
    // without being shown, and set again to leave the view as it was.
    editor->RamT->setFiltered(false);
    for (editor->RamT->first(); !editor->RamT->eof(); editor->RamT->next())
        QCOMPARE(editor->RamT->fieldByName(u"ramstatus"_s).asInteger(), int(TUsrDefF::RamStored));
    editor->RamT->setFiltered(true);

    QVERIFY(m_other->client.dm.waitForMessages(before + 1));
    // The notice has arrived but is not handled yet, so the cache still has the old label; this
    // proves that the change below comes from the reload.
    QCOMPARE(usrDefCached(*m_other->globals, 21401), u"Ημερομηνία πρωτοκόλλου"_s);
    QTRY_COMPARE_WITH_TIMEOUT(usrDefCached(*m_other->globals, 21401), u"Ημερομηνία κατάθεσης"_s, 60000);
    QCOMPARE(usrDefCached(*m_other->globals, 20401), u"Ημερομηνία κατάθεσης"_s);
}

void TestUsrDefF::lockHeldElsewhereRefusesTheFirstEdit()
{
    QCOMPARE(m_other->client.dm.Lock_OneLogicTable(TUsrDefF::LabelsTable), 1);
    TUsrDefF *editor = open();
    bool shown = false;
    QString text;
    // Must be set up first, because startEdit does not return while the lock-holder window is
    // open.
    usrDefCloseNextHolder(shown, text);
    QVERIFY(!startEdit(editor, 10001, u"UL_DESCR"_s));
    QVERIFY(shown);
    QVERIFY2(text.contains(u"Η επεξεργασία ξεκίνησε"_s), qPrintable(text));
    QVERIFY(!editor->LockWritten);
    QVERIFY(!editor->is_changed);
    QCOMPARE(m_other->client.dm.Release_OneLogicTable(TUsrDefF::LabelsTable), 1);
    // The refusal is not remembered: the same editor takes the lock as soon as the other desk has
    // released it.
    QVERIFY(startEdit(editor, 10001, u"UL_DESCR"_s));
    QVERIFY(editor->LockWritten);
}

// A check box toggles by a click, without an editor: it must still take the
// window's lock first, and a lock held elsewhere leaves the box as it was.
void TestUsrDefF::checkBoxToggleTakesTheLockFirst()
{
    QCOMPARE(m_other->client.dm.Lock_OneLogicTable(TUsrDefF::LabelsTable), 1);
    // Releases the lock even when a failed check leaves the test early, so the tests after this
    // one do not meet it.
    const auto release = qScopeGuard([this] { m_other->client.dm.Release_OneLogicTable(TUsrDefF::LabelsTable); });
    TUsrDefF *editor = open();
    TOxalGridColumn *column = editor->View1->columnByFieldName(u"UL_USED"_s);
    QVERIFY(column && column->repositoryItem && column->repositoryItem->kind() == TOxalGridEditItem::CheckBox);
    // The box of a row that is not the current one: the first click on it is
    // none of the grid's edit triggers.
    const int row = 1;
    QVERIFY(shownIds(editor).size() > row);
    QTableView *table = editor->View1->table();
    const QModelIndex index = table->model()->index(editor->View1->shownRowOfData(row),
                                                    editor->View1->gridModel()->modelColumn(
                                                        editor->View1->indexOfColumn(column)));
    const QVariant before = editor->View1->value(row, editor->View1->indexOfColumn(column));
    // The cell's rectangle is worked out after scrolling on each click, since it is valid only for
    // the current scroll position.
    const auto click = [table, &index] {
        table->scrollTo(index);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
    };
    bool shown = false;
    QString text;
    usrDefCloseNextHolder(shown, text);
    click();
    // Waits, because the lock may be asked for after the click itself has returned.
    QTRY_VERIFY(shown);
    QCOMPARE(editor->View1->value(row, editor->View1->indexOfColumn(column)), before);
    QVERIFY(!editor->LockWritten);
    QVERIFY(!editor->is_changed);
    QCOMPARE(m_other->client.dm.Release_OneLogicTable(TUsrDefF::LabelsTable), 1);
    // The same click on the same box now takes the lock and flips the value, so the earlier
    // refusal was due to the lock alone.
    click();
    QVERIFY(editor->LockWritten);
    QVERIFY(editor->View1->value(row, editor->View1->indexOfColumn(column)) != before);
}

// The row vanished from the database after the editor read it: the save
// fails, the window stays changed, no notice goes out, and once the row is
// back the next save writes it.
void TestUsrDefF::failedSaveKeepsTheWindowChangedAndSendsNothing()
{
    TUsrDefF *editor = open();
    typeLabel(editor, 10003, u"Δικάσιμος"_s);
    // Deleted behind the editor's back, so the save has no row to write to.
    m_office.execute(u"delete from T_USRLEKT where UL_ID = 10003"_s);
    const int before = m_other->client.dm.messageSubjects().size();
    QTest::mouseClick(editor->DoItB, Qt::LeftButton);
    QVERIFY(m_messages->count() >= 1);
    QCOMPARE(m_messages->last().text, u"Σφάλμα κατά την καταχώρηση των μεταβολών!"_s);
    QVERIFY(editor->is_changed);
    QVERIFY(editor->KataxL->isVisible());
    QVERIFY(editor->RamT->locate(u"UL_ID"_s, 10003));
    QCOMPARE(editor->RamT->fieldByName(u"ramstatus"_s).asInteger(), int(TUsrDefF::RamChanged));
    // The desk's cache must keep the old label, since nothing was stored.
    QCOMPARE(usrDefCached(*m_demo->globals, 10003), u"YP_USRSTR3"_s);
    // Leaves time for a notice sent by mistake to arrive, as its absence cannot be waited for
    // directly.
    QTest::qWait(300);
    QCOMPARE(m_other->client.dm.messageSubjects().size(), before);

    m_messages->clear();
    // Closing with unsaved edits asks one question; the answer queued here keeps the window open.
    m_messages->queueAnswer(1);
    bool canClose = true;
    editor->FormCloseQuery(canClose);
    QVERIFY(!canClose);
    QCOMPARE(m_messages->count(), 1);

    m_office.execute(u"insert into T_USRLEKT (UL_ID, UL_NAME, UL_USED, UL_DESCR) values (10003, 'YP_USRSTR3', '-', 'YP_USRSTR3')"_s);
    m_messages->clear();
    // Nothing is typed again: the row is still marked as changed in RamT, and that mark alone
    // makes the second save write it.
    QTest::mouseClick(editor->DoItB, Qt::LeftButton);
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(usrDefStored(m_office, 10003), (QStringList{u"Δικάσιμος"_s, u"-"_s}));
    QVERIFY(!editor->is_changed);
    QVERIFY(m_other->client.dm.waitForMessages(before + 1));
}

void TestUsrDefF::escapeClosesAndReleasesTheLock()
{
    QPointer<TUsrDefF> editor = open();
    QVERIFY(startEdit(editor, 10001, u"UL_DESCR"_s));
    QPointer<QWidget> cell = QApplication::focusWidget();
    // The first Escape ends only the cell's editor; the lock taken by opening it stays, although
    // nothing was changed.
    QTest::keyClick(cell, Qt::Key_Escape);
    QTRY_VERIFY(cell.isNull() || !cell->isVisible());
    QVERIFY(!editor.isNull());
    QVERIFY(editor->LockWritten);
    QVERIFY(!editor->is_changed);
    editor->View1->table()->setFocus();
    // With no cell open, Escape reaches the window and closes it, and the pointer turns null once
    // it is deleted.
    QTest::keyClick(editor->View1->table(), Qt::Key_Escape);
    QTRY_VERIFY(editor.isNull());
    // The other desk can take the lock only if closing released it; it is given back at once.
    QCOMPARE(m_other->client.dm.Lock_OneLogicTable(TUsrDefF::LabelsTable), 1);
    QCOMPARE(m_other->client.dm.Release_OneLogicTable(TUsrDefF::LabelsTable), 1);
}

QTEST_MAIN(TestUsrDefF)
#include "tst_UsrDefF.moc"
