// The list of restrictable standard fields on the offscreen platform against
// a real server of the demo office: the demo user edits it; sofia (without
// the field editor's right) is the second workstation, which holds the
// settings lock when a test needs it and follows the stored list when she
// logs in again.

#include "AdminTestWindows.h"

#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_DataSet.h>
#include <Oxal_DbIni.h>
#include <Oxal_Field.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_GridModel.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_TableImage.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_DefStdFieldsF.h>
#include <Vell_FieldRestrictions.h>
#include <Vell_UserRights.h>
#include <Vell_UserRightsLoad.h>

#include <QAction>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Drives the field list window with real clicks and key presses and follows each result to its
// end: the window's dataset RamT, the rows of T_DBINI, and the rights each desk holds in memory. A
// list line reads table|field|mark and sits in its own row, named STR_1, STR_2 and so on. Two
// desks share one office, so a test that turns to sofia calls makeCurrent before it goes on. The
// list is copied once before the first test, and cleanup writes that copy back after every test,
// so no test depends on what another stored.
const QString stdListSection = u"STD_FLD_RESTRICT_LIST"_s;

// Keeps the field names alone, so that a test can ask with contains(). The table is lost on the
// way, which is why callers pass the list of a single table.
QStringList stdFieldsOf(const QList<TStandardFieldObject> &fields)
{
    QStringList names;
    for (const TStandardFieldObject &field : fields)
        names.append(field.fld);
    return names;
}

} // namespace

class TestDefStdFields : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void opensOnCasesWithTheTreeAndTheLabel();
    void readingRules_data();
    void readingRules();
    void storedUntickTakesTheFieldOffEverywhere();
    void lockHeldElsewhereRefusesTheFirstEdit();
    void withoutTheRightTheGridIsReadOnly();
    void failedStoreKeepsTheRowsEdited();

private:
    TDefStdFieldsCtlF *open();
    void clickNode(TDefStdFieldsCtlF *window, const QString &caption);
    // The shown row whose description is `descr`, or -1.
    int rowOf(TDefStdFieldsCtlF *window, const QString &descr) const;
    // Space on the check cell of the row: false when the grid kept it.
    bool toggle(TDefStdFieldsCtlF *window, const QString &descr);
    QStringList storedLines();

    // Declared before the desks, which are built on it, so it is also destroyed after them.
    TTestOffice m_office;
    std::unique_ptr<TTestWindowDesk> m_desk;
    std::unique_ptr<TTestWindowDesk> m_sofia;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
    // The list as it was before the first test. Index i belongs to STR_(i+1), so value(3) is the
    // line of STR_4; cleanup and the failed store test both count on this.
    QStringList m_original;
};

// A failed check here returns at once and Qt Test then runs none of the tests, so they may take
// both desks and m_original for granted.
void TestDefStdFields::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_sofia = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_sofia->open(1366, 768, u"SOFIA"_s));
    m_sofia->info.Appl_Level = 600;
    m_desk = std::make_unique<TTestWindowDesk>(m_office);
    QVERIFY(m_desk->open(1366, 768));
    m_desk->info.Appl_Level = 600;
    // Has to be read before any test edits the list, because cleanup restores from it.
    m_original = storedLines();
}

// The desks go in the reverse order of their opening, while the office they work on is still
// there.
void TestDefStdFields::cleanupTestCase()
{
    m_desk.reset();
    m_sofia.reset();
}

// The demo desk is made current for every test and data row, not once: a test that turned to sofia
// and then failed returns before it can turn back. A new recorder lets each test compare the
// message count with 0.
void TestDefStdFields::init()
{
    Init_GlWindArray();
    m_desk->makeCurrent();
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

// Every test starts from the demo office's list, in the database and in the cache.
void TestDefStdFields::cleanup()
{
    // The window goes first, so that it holds no edited rows or settings lock of its own while the
    // list is put back. This also clears up after a test that stopped halfway.
    Test_DiscardWindowOfKind(TDefStdFieldsCtlF::WindowKind);
    m_messages.reset();
    // Line i goes to STR_(i+1), the first one to STR_1. An update reaches only rows that exist, so
    // a test that deletes a row has to insert it again itself.
    for (int i = 0; i < m_original.size(); ++i)
        m_office.execute(u"update T_DBINI set INI_VALUE = ? where INI_SECTION = ? and INI_VAR = ?"_s,
                         {m_original[i], stdListSection, u"STR_%1"_s.arg(i + 1)});
    // Comes after the updates: a reload before them would take the edited list into the demo
    // user's rights.
    Vell_ReLoad_CurrUser(*m_desk->globals, m_desk->client.dm, m_desk->client.user, false, false);
}

// Asks the database itself and no desk's cache, so a line found here was really stored. Sorting by
// INI_ID keeps the list's order; sorting by the name as text would put STR_10 before STR_2.
QStringList TestDefStdFields::storedLines()
{
    QStringList lines;
    const TOxalTableImage rows = m_office.query(u"select INI_VALUE from T_DBINI where INI_SECTION = ? and "
                                                "INI_VAR starting with 'STR_' order by INI_ID"_s, {stdListSection});
    for (const QList<QVariant> &row : rows.rows)
        lines.append(row.value(0).toString());
    return lines;
}

// Goes through the function that shows the window and then looks up what came up. The tests check
// the pointer where showing the window is itself in question.
TDefStdFieldsCtlF *TestDefStdFields::open()
{
    Vell_ShowDefStdFields();
    return Test_ShownWindow<TDefStdFieldsCtlF>();
}

// A QVERIFY in a helper returns from the helper only: the test is marked as failed but its next
// lines still run. Without MatchRecursive the search covers just the top level of the tree, which
// is where both nodes are.
void TestDefStdFields::clickNode(TDefStdFieldsCtlF *window, const QString &caption)
{
    const QList<QTreeWidgetItem *> found = window->Tr1->findItems(caption, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(caption));
    // visualItemRect is in the viewport's coordinates, so the click has to go to the viewport and
    // not to the tree.
    QTest::mouseClick(window->Tr1->viewport(), Qt::LeftButton, {}, window->Tr1->visualItemRect(found[0]).center());
}

// The result is a row number of View1, which toggle still has to turn into a row of the table.
// With equal descriptions the first one wins.
int TestDefStdFields::rowOf(TDefStdFieldsCtlF *window, const QString &descr) const
{
    const int column = window->View1->indexOfColumn(window->View1->columnByFieldName(u"FLD_DESCR"_s));
    for (int row = 0; row < window->View1->rowCount(); ++row) {
        if (window->View1->value(row, column).toString() == descr)
            return row;
    }
    return -1;
}

// Presses the key as a user would and judges by the cell's value before and after, so a refusal by
// the window shows as false. A row that is not listed gives false too.
bool TestDefStdFields::toggle(TDefStdFieldsCtlF *window, const QString &descr)
{
    const int row = rowOf(window, descr);
    const int column = window->View1->indexOfColumn(window->View1->columnByFieldName(u"FLD_RESTRICTED"_s));
    if (row < 0 || column < 0)
        return false;
    QTableView *table = window->View1->table();
    // Both numbers are View1's and have to be translated, since the table's model counts its rows
    // and columns in its own way.
    const QModelIndex index = table->model()->index(window->View1->shownRowOfData(row),
                                                    window->View1->gridModel()->modelColumn(column));
    // A copy taken before the key press; afterwards the same index gives the new value.
    const QVariant before = index.data(Qt::EditRole);
    table->setFocus();
    table->setCurrentIndex(index);
    QTest::keyClick(table, Qt::Key_Space);
    return index.data(Qt::EditRole) != before;
}

// Fixes what the user finds on opening: the node of the cases is chosen, nothing is offered for
// storing and no lock is taken yet. The count of five rests on the demo office's list.
void TestDefStdFields::opensOnCasesWithTheTreeAndTheLabel()
{
    TDefStdFieldsCtlF *window = open();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), u" Έλεγχος Πρόσβασης Σταθερών Πεδίων"_s);
    QCOMPARE(window->Tr1->topLevelItemCount(), 2);
    QCOMPARE(window->Tr1->topLevelItem(0)->text(0), u"Υποθέσεις"_s);
    QCOMPARE(window->Tr1->topLevelItem(1)->text(0), u"Πελάτες"_s);
    QCOMPARE(window->BandL->text(), u"  Υποθέσεις"_s);
    QVERIFY(window->TopL->text().endsWith(u"«Αναλυτικός Έλεγχος»"_s));
    QCOMPARE(window->View1->rowCount(), 5);
    QVERIFY(rowOf(window, u"Πελάτης(ες)"_s) >= 0);
    QVERIFY(!window->KataxL->isVisible());
    QVERIFY(!window->LockWritten);
    QCOMPARE(Test_RawColumnHeadings(*window->View1), QStringList());
    // The store action is F12, closing Esc.
    QCOMPARE(window->KataxL->shortcut(), QKeySequence(Qt::Key_F12));
    QCOMPARE(window->DoExitL->shortcut(), QKeySequence(Qt::Key_Escape));
    // A second call must bring back the same window and not open another, so the window found is
    // compared by its pointer.
    Vell_ShowDefStdFields();
    QCOMPARE(Find_WindowForm(TDefStdFieldsCtlF::WindowKind, 0), window);
}

// The rows cover the short forms of a line. A bare field name belongs to the cases and counts as
// not restricted, and an empty mark after the second bar reads as a minus; only the last row is
// written out in full.
void TestDefStdFields::readingRules_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("descr");
    QTest::addColumn<QString>("restricted");
    QTest::newRow("a case field alone") << u"YP_CUST"_s << u"Υποθέσεις"_s << u"Πελάτης(ες)"_s << u"-"_s;
    QTest::newRow("an empty mark") << u"CASE|YP_KOD|"_s << u"Υποθέσεις"_s << QString() << u"-"_s;
    QTest::newRow("the customer's remarks")
        << u"CUST|SY_INTERNMEMO|+"_s << u"Πελάτες"_s << u"Εσωτερικές Παρατηρήσεις"_s << u"+"_s;
}

// The line is the cache's only one; an empty description stands for the
// field dictionary's.
void TestDefStdFields::readingRules()
{
    QFETCH(QString, line);
    QFETCH(QString, node);
    QFETCH(QString, descr);
    const TVell_StdFieldLine read = Vell_ReadStdFieldLine(line);
    const QString shown = descr.isEmpty() ? Vell_GetStdFieldDescr(read.table, read.field) : descr;
    // Rules out a dictionary answer that merely repeats the field name, which would make the
    // comparison of descriptions below prove nothing.
    QVERIFY(shown != read.field);
    // Written before the window opens, because the window builds its rows from the list at that
    // moment.
    QVERIFY(DbWriteStrings(*m_desk->globals->DbIniT, stdListSection, {line}));
    TDefStdFieldsCtlF *window = open();
    clickNode(window, node);
    QCOMPARE(window->View1->rowCount(), 1);
    QCOMPARE(rowOf(window, shown), 0);
    // The list has one line, so RamT's current record can only be that row and no locate is
    // needed.
    QTEST(window->RamT->fieldByName(u"FLD_RESTRICTED"_s).asString(), "restricted");
    QCOMPARE(window->RamT->fieldByName(u"ramstatus"_s).asInteger(), int(TDefStdFieldsCtlF::RamStored));
}

// The demo user unticks the remarks and stores: the database has the line,
// his own rights follow at once, sofia's at her next login, and the cards'
// lists of restrictable fields no longer hold the field.
void TestDefStdFields::storedUntickTakesTheFieldOffEverywhere()
{
    // Makes sure the field is there to begin with; otherwise its absence after the store would say
    // nothing.
    QVERIFY(stdFieldsOf(m_desk->globals->CurrUserRights.CurrUser_Std_CustFields).contains(u"SY_INTERNMEMO"_s));
    TDefStdFieldsCtlF *window = open();
    clickNode(window, u"Πελάτες"_s);
    QCOMPARE(window->BandL->text(), u"  Πελάτες"_s);
    QVERIFY(toggle(window, u"Εσωτερικές Παρατηρήσεις"_s));
    QVERIFY(window->LockWritten);
    QVERIFY(window->is_changed);
    QVERIFY(window->KataxL->isVisible());
    // Puts RamT on the edited row. The status is read again after the store without another
    // locate.
    QVERIFY(window->RamT->locate(u"FLD_NAME"_s, u"SY_INTERNMEMO"_s));
    QCOMPARE(window->RamT->fieldByName(u"ramstatus"_s).asInteger(), int(TDefStdFieldsCtlF::RamChanged));
    QTest::mouseClick(window->KataxB, Qt::LeftButton);
    QCOMPARE(m_messages->count(), 0);
    QVERIFY(storedLines().contains(u"CUST|SY_INTERNMEMO|-"_s));
    // The changed line replaces the old one: the number of lines stays as it was.
    QCOMPARE(storedLines().size(), m_original.size());
    QVERIFY(!window->KataxL->isVisible());
    QVERIFY(!window->is_changed);
    QCOMPARE(window->RamT->fieldByName(u"ramstatus"_s).asInteger(), int(TDefStdFieldsCtlF::RamStored));
    QCOMPARE(window->BandL->text(), u"  Πελάτες"_s);
    QVERIFY(!stdFieldsOf(m_desk->globals->CurrUserRights.CurrUser_Std_CustFields).contains(u"SY_INTERNMEMO"_s));

    // Builds the restriction table of a new role from the list the store left in the desk's own
    // DbIniT. The unticked field must be missing from it, while a field that is still restrictable
    // comes in.
    TOxalDataSet newRole;
    Vell_Define_StdFldRestrTable(newRole);
    QStringList list;
    DbReadStrings(*m_desk->globals->DbIniT, stdListSection, list);
    Vell_StdFldRestr_FromStrings(newRole, u"FLD_ROLERESTR"_s, list, 1, true, {});
    QVERIFY(!newRole.locate(u"FLD_NAME"_s, u"SY_INTERNMEMO"_s));
    // Also moves newRole to that record, which the two description checks below read.
    QVERIFY(newRole.locate(u"FLD_NAME"_s, u"YP_KOD"_s));
    QCOMPARE(newRole.fieldByName(u"FLD_DESCR"_s).asString(), Vell_GetStdFieldDescr(u"CASE"_s, u"YP_KOD"_s));
    QVERIFY(newRole.fieldByName(u"FLD_DESCR"_s).asString() != u"YP_KOD"_s);

    // Sofia's rights are her desk's own copy: they still hold the field after the store and lose
    // it only when they are loaded again, as at a login.
    m_sofia->makeCurrent();
    QVERIFY(stdFieldsOf(m_sofia->globals->CurrUserRights.CurrUser_Std_CustFields).contains(u"SY_INTERNMEMO"_s));
    Vell_ReLoad_CurrUser(*m_sofia->globals, m_sofia->client.dm, m_sofia->client.user, false, false);
    QVERIFY(!stdFieldsOf(m_sofia->globals->CurrUserRights.CurrUser_Std_CustFields).contains(u"SY_INTERNMEMO"_s));
    m_desk->makeCurrent();
}

void TestDefStdFields::lockHeldElsewhereRefusesTheFirstEdit()
{
    // The call answers 1 when the lock was taken, so from here on sofia holds what the window
    // needs for its first edit.
    QCOMPARE(m_sofia->client.dm.Lock_OneRec(TDefStdFieldsCtlF::SettingsLockTable, TDefStdFieldsCtlF::SettingsLockRecord,
                                            u"Σταθερά πεδία"_s), 1);
    TDefStdFieldsCtlF *window = open();
    bool shown = false;
    // Set up before the key press, because the notice about the lock's holder is expected while
    // that press is handled; shown is read as soon as toggle returns.
    Admin_CloseNextLockHolder(shown);
    QVERIFY(!toggle(window, u"Πελάτης(ες)"_s));
    QVERIFY(shown);
    QVERIFY(!window->LockWritten);
    QVERIFY(!window->is_changed);
    QCOMPARE(m_sofia->client.dm.Release_OneLock(TDefStdFieldsCtlF::SettingsLockTable,
                                                TDefStdFieldsCtlF::SettingsLockRecord), 1);
    // The same press works once sofia lets go, so a refusal leaves the window able to try for the
    // lock again.
    QVERIFY(toggle(window, u"Πελάτης(ες)"_s));
    QVERIFY(window->LockWritten);
    // Held until the window closes.
    QVERIFY(toggle(window, u"Πελάτης(ες)"_s));
    window->immed_exit = true;
    QVERIFY(window->CloseWindow());
    // Qt carries out a deleteLater only in an event loop, which this test does not return to.
    // Sending the deferred deletes by hand makes the window really go before the lock is tried.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Sofia can only get 1 here if the closed window gave the lock back. She releases it at once
    // so that the next test can edit.
    QCOMPARE(m_sofia->client.dm.Lock_OneRec(TDefStdFieldsCtlF::SettingsLockTable, TDefStdFieldsCtlF::SettingsLockRecord,
                                            u"Σταθερά πεδία"_s), 1);
    QCOMPARE(m_sofia->client.dm.Release_OneLock(TDefStdFieldsCtlF::SettingsLockTable,
                                                TDefStdFieldsCtlF::SettingsLockRecord), 1);
}

void TestDefStdFields::withoutTheRightTheGridIsReadOnly()
{
    Init_GlWindArray();
    m_sofia->makeCurrent();
    // The precondition of the test: the window follows the rights of the desk that is current when
    // it opens.
    QVERIFY(!Perm_Allowed(TDefStdFieldsCtlF::DefineRight));
    TDefStdFieldsCtlF *window = open();
    QVERIFY(window);
    QVERIFY(!window->Allow_Change);
    QVERIFY(!toggle(window, u"Πελάτης(ες)"_s));
    QVERIFY(!window->LockWritten);
    QVERIFY(!window->is_changed);
    // Discarded while sofia's desk is still the current one, before the demo desk takes over
    // again.
    Test_DiscardWindowOfKind(TDefStdFieldsCtlF::WindowKind);
    m_desk->makeCurrent();
}

// The row of the list went from the database after the window read it: the
// store fails with the message, the rows stay edited and the next store,
// once the row is back, writes them.
void TestDefStdFields::failedStoreKeepsTheRowsEdited()
{
    TDefStdFieldsCtlF *window = open();
    QVERIFY(toggle(window, u"Πελάτης(ες)"_s));
    // The select and the delete share this tail, so the id that is kept belongs to the very row
    // that is removed.
    const QString lineRow = u" from T_DBINI where INI_SECTION = ? and INI_VAR = 'STR_4'"_s;
    // Read before the delete: the row goes back under its old INI_ID, which keeps its place in the
    // order storedLines reads.
    const QVariant id = m_office.query(u"select INI_ID"_s + lineRow, {stdListSection}).rows.at(0).at(0);
    m_office.execute(u"delete"_s + lineRow, {stdListSection});
    // Queued before the click, as the message asks for its answer while the store is still
    // running.
    m_messages->queueAnswer(1);
    QTest::mouseClick(window->KataxB, Qt::LeftButton);
    QVERIFY(m_messages->count() >= 1);
    QVERIFY(m_messages->last().text.startsWith(u"Σφάλμα κατά την καταχώρηση των μεταβολών!"_s));
    QCOMPARE(m_messages->last().buttons, QStringList{u"&ΟΚ"_s});
    QVERIFY(window->is_changed);
    QVERIFY(window->KataxL->isVisible());
    QVERIFY(window->RamT->locate(u"FLD_NAME"_s, u"YP_CUST"_s));
    QCOMPARE(window->RamT->fieldByName(u"ramstatus"_s).asInteger(), int(TDefStdFieldsCtlF::RamChanged));

    // Brings the row back with its original value, so the plus found at the end can only come from
    // the second store.
    m_office.execute(u"insert into T_DBINI (INI_ID, INI_SECTION, INI_VAR, INI_VALUE, INI_TYPE) "
                     "values (?, ?, 'STR_4', ?, 'STR')"_s, {id, stdListSection, m_original.value(3)});
    // Empties the recorder, so that the count of 0 below speaks of the second store alone.
    m_messages->clear();
    QTest::mouseClick(window->KataxB, Qt::LeftButton);
    QCOMPARE(m_messages->count(), 0);
    QVERIFY(!window->is_changed);
    QVERIFY(storedLines().contains(u"CASE|YP_CUST|+"_s));
}

QTEST_MAIN(TestDefStdFields)
#include "tst_DefStdFields.moc"
