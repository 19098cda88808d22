// The picker of an alternative set of labels for the user-defined case
// fields, on the offscreen platform over the sets the globals form read from
// a real server of the test office.
#include <Tavrion_TestOffice.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_Alert.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_MainFormF.h>
#include <VellGlobals.h>
#include <Vell_SelectAltUserDef.h>

#include <QAction>
#include <QCheckBox>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

// The server, the desk and the main form are built once and shared. The picker lists the rows of
// UDSetsT in the desk's globals, so a test that changes that table must put it back. Tests open
// the picker through pick() and compare the TAlt_UDef_SetDescr they passed in with what they
// expect it to hold afterwards.
class TestSelectAltUserDef : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void doubleClickTakesTheRowWithTheChoices();
    void escapeAnswersFalseAndKeepsTheRecord();
    void startingRow_data();
    void startingRow();
    void emptyTableLeavesOnlyEscape();
    void checkBoxesKeepTheirState();

private:
    // Runs the picker on `info`, calling `step` inside its modal loop.
    bool pick(TAlt_UDef_SetDescr &info, std::function<void(TSelect_AltUserDefF *)> step);
    void doubleClickRow(TSelect_AltUserDefF *picker, int row);

    TTestOffice m_office;
    std::unique_ptr<TTestDesk> m_desk;
    std::unique_ptr<TOxalMainFormF> m_main;
};

// A failed QVERIFY returns at once, so no log-in is tried against a server that did not start, and
// QtTest then does not run the tests.
void TestSelectAltUserDef::initTestCase()
{
    Oxal_InitFrameworkTexts();
    OxalAlert_Init_Language(1);
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_desk = std::make_unique<TTestDesk>(m_office, u"PC-21"_s);
    QVERIFY(m_desk->logIn(u"DEMO"_s, TTestOffice::demoPassword()));
    m_main = Test_ShowMainForm(1000, 800);
    // The demo office's set and the built-in row of the fields' own labels.
    QVERIFY(m_desk->globals->UDSetsT->recordCount() >= 2);
}

void TestSelectAltUserDef::cleanupTestCase()
{
    // The window goes first, and the desk is given up as the current one before it is destroyed.
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_desk.reset();
}

void TestSelectAltUserDef::init()
{
    Test_BeginWindowTest(*m_desk, *m_main);
}

// QtTest calls this after a failed test too, so a picker left behind by one test does not reach
// the next.
void TestSelectAltUserDef::cleanup()
{
    Test_DiscardWindowOfKind(TSelect_AltUserDefF::WindowKind);
}

// The step is registered before the modal call, which does not return while the picker is open. A
// QVERIFY that fails inside a step returns from that lambda alone, so control still comes back
// here and the picker can be closed.
bool TestSelectAltUserDef::pick(TAlt_UDef_SetDescr &info, std::function<void(TSelect_AltUserDefF *)> step)
{
    TTestWindowDriver::answer<TSelect_AltUserDefF>(TSelect_AltUserDefF::WindowKind, [step](TSelect_AltUserDefF *picker) {
        step(picker);
        // A step that failed leaves the picker open: Esc ends the modal run.
        if (picker->isVisible())
            picker->DoExitL->trigger();
        return false;
    });
    return Vell_SelectAltUserDefSet(info);
}

void TestSelectAltUserDef::doubleClickRow(TSelect_AltUserDefF *picker, int row)
{
    // What the table reports of a user's double click on the row.
    QTableView *table = picker->View1->table();
    // The signal is emitted directly, so the row need not be scrolled into view and no mouse
    // position has to be worked out.
    Q_EMIT table->doubleClicked(table->model()->index(row, 0));
}

void TestSelectAltUserDef::doubleClickTakesTheRowWithTheChoices()
{
    TAlt_UDef_SetDescr info;
    QString caption;
    const bool picked = pick(info, [this, &caption](TSelect_AltUserDefF *picker) {
        caption = picker->BasCaption();
        // The two boxes get opposite values, so a mix-up between them would show in the record.
        picker->RememberSetOn->setChecked(true);
        picker->RegetDataOn->setChecked(false);
        // Moving the data set to set 1 also moves the view's focused row, which the double click
        // then uses.
        QVERIFY(picker->AltM->locate(u"UDS_ID"_s, 1));
        doubleClickRow(picker, picker->View1->focusedRow());
    });
    QVERIFY(picked);
    QCOMPARE(caption, u"Επιλογή Περιγραφών γιά Οριζόμενα πεδία Υποθέσεων"_s);
    QCOMPARE(info.SetID, 1);
    QVERIFY(info.RememberSetOn);
    QVERIFY(!info.ForceRegetDataOn);
}

void TestSelectAltUserDef::escapeAnswersFalseAndKeepsTheRecord()
{
    // The record starts with both choices on, and the step clears one box before Escape. If the
    // boxes were copied back on a cancel, RememberSetOn would come out false.
    TAlt_UDef_SetDescr info{1, true, true};
    const bool picked = pick(info, [](TSelect_AltUserDefF *picker) {
        picker->RememberSetOn->setChecked(false);
        QTest::keyClick(picker->View1->table(), Qt::Key_Escape);
    });
    QVERIFY(!picked);
    QCOMPARE(info.SetID, 1);
    QVERIFY(info.RememberSetOn);
    QVERIFY(info.ForceRegetDataOn);
}

// A set number that no row holds, 777 here, must leave the picker on the first row and not without
// a row.
void TestSelectAltUserDef::startingRow_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<bool>("onFirst");
    QTest::newRow("a set of the table") << 1 << false;
    QTest::newRow("a set no row has") << 777 << true;
}

void TestSelectAltUserDef::startingRow()
{
    QFETCH(int, asked);
    QFETCH(bool, onFirst);
    TAlt_UDef_SetDescr info{asked, false, false};
    // The two starting values differ from each other and from the asked sets, so both data rows
    // fail if the step never runs.
    int shown = -1;
    int first = -2;
    pick(info, [&](TSelect_AltUserDefF *picker) {
        shown = picker->AltM->fieldByName(u"UDS_ID"_s).asInteger();
        // This moves the data set, so it has to come after the starting row has been read.
        picker->AltM->first();
        first = picker->AltM->fieldByName(u"UDS_ID"_s).asInteger();
        picker->DoExitL->trigger();
    });
    QCOMPARE(shown, onFirst ? first : asked);
}

void TestSelectAltUserDef::emptyTableLeavesOnlyEscape()
{
    TOxalDataSet &sets = *m_desk->globals->UDSetsT;
    TOxalDataSet saved;
    // The rows are copied aside because the table is shared with the other tests.
    saved.copyFrom(sets);
    sets.emptyTable();
    TAlt_UDef_SetDescr info{5, false, false};
    bool stillOpen = false;
    const bool picked = pick(info, [&stillOpen](TSelect_AltUserDefF *picker) {
        // With no rows there is nothing to double click, so the handler is called directly. It
        // must neither close the picker nor choose a set.
        picker->View1DblClick();
        stillOpen = picker->isVisible();
        QTest::keyClick(picker, Qt::Key_Escape);
    });
    // The rows go back before the first check, because a failing QVERIFY leaves the function and
    // later tests would find the table empty.
    sets.appendRowsFrom(saved);
    QVERIFY(stillOpen);
    QVERIFY(!picked);
    QCOMPARE(info.SetID, 5);
}

// Three runs of the picker: the first ticks both boxes, the second finds them ticked and clears
// one, the third finds that one cleared. All three end through DoExitL, so the state is kept even
// when no set is taken. The first run sets both boxes itself and does not depend on what earlier
// tests left.
void TestSelectAltUserDef::checkBoxesKeepTheirState()
{
    TAlt_UDef_SetDescr info;
    pick(info, [](TSelect_AltUserDefF *picker) {
        picker->RememberSetOn->setChecked(true);
        picker->RegetDataOn->setChecked(true);
        picker->DoExitL->trigger();
    });
    bool remember = false;
    bool reget = false;
    pick(info, [&](TSelect_AltUserDefF *picker) {
        remember = picker->RememberSetOn->isChecked();
        reget = picker->RegetDataOn->isChecked();
        picker->RegetDataOn->setChecked(false);
        picker->DoExitL->trigger();
    });
    QVERIFY(remember);
    QVERIFY(reget);
    pick(info, [&](TSelect_AltUserDefF *picker) {
        reget = picker->RegetDataOn->isChecked();
        picker->DoExitL->trigger();
    });
    QVERIFY(!reget);
}

QTEST_MAIN(TestSelectAltUserDef)
#include "tst_SelectAltUserDef.moc"
