// The holiday definitions editor on the offscreen platform over the demo
// office, against a real server: the panel's fixed-date check, a new
// definition stored with its key above 1000, the report's distance texts,
// and the whole-table lock between two clients (demo and giorgos).

#include <Tavrion_TestDesk.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LockHolderDlg.h>
#include <Oxal_MainFormF.h>
#include <Oxal_TableImage.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_WindLib.h>
#include <Vell_HolDef.h>
#include <Vell_ApplInfo.h>
#include <Vell_HolReportTexts.h>
#include <Vell_ReportHooks.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Closes the next lock-holder window once it shows, keeping what it said.
void holDefCloseNextHolder(bool &shown, QString &text)
{
    // The wait has to be a timer because the caller starts it first and triggers the action
    // afterwards, while the window it looks for is modal. Both references are written from a later
    // tick, so the caller's variables must live until the timer has stopped.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer, &shown, &text] {
        auto *holder = qobject_cast<TOxalOneLockF *>(QApplication::activeModalWidget());
        // A tick that finds no modal window, another kind of window or one not yet visible leaves
        // the timer running, and the next try comes 10 ms later.
        if (!holder || !holder->isVisible())
            return;
        // Stopped before the window is closed, so no further tick can enter this code while
        // CloseWindow runs. The timer is deleted later rather than here because its own signal is
        // still being delivered.
        timer->stop();
        timer->deleteLater();
        shown = true;
        // The text of every label is joined, one per line, so a test can search for a phrase
        // without knowing which label carries it.
        for (const QLabel *label : holder->findChildren<QLabel *>())
            text += label->text() + u'\n';
        holder->CloseWindow();
    });
    timer->start(10);
}

} // namespace

// The tests share one office, two logged-in desks and one main form, and run in the order declared
// below. Row counts such as 13 and 14 hold only while each test leaves the definitions table as it
// found it: a test that stores a row also deletes it, and the others drop their changes with the
// window.
class TestHolDef : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void calcDescr_data();
    void calcDescr();
    void listsTheDemoDefinitionsWithMonthNames();
    void fixedDateIsCheckedInALeapYear_data();
    void fixedDateIsCheckedInALeapYear();
    void newDefinitionIsStoredAboveThousand();
    void lockHeldElsewhereOpensNoPanel();
    void withoutRightsTheActionsAreOff();

private:
    // Opens the editor for the current desk. The window is not closed by the caller but by
    // cleanup, which also runs when a check has failed.
    THolDefF *open();
    void fillFixed(THolDefF *editor, const QString &descr, int day, int month);

    // Declared first, so it is destroyed last and outlives the desks that are built on it.
    TTestOffice m_office;
    std::unique_ptr<TTestDesk> m_demo;
    std::unique_ptr<TTestDesk> m_other;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestHolDef::initTestCase()
{
    // The expected texts are Greek, and the default locale reaches only QLocale objects made after
    // this call, so it comes before any desk or window.
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // Both desks log in to the same office from this one process. That is what lets a lock written
    // by one be met by the other, and why the tests must say which desk is current.
    m_other = std::make_unique<TTestDesk>(m_office, u"PC-GIORGOS"_s);
    QVERIFY(m_other->logIn(u"GIORGOS"_s, TTestOffice::demoPassword()));
    m_demo = std::make_unique<TTestDesk>(m_office, u"PC-DEMO"_s);
    QVERIFY(m_demo->logIn(u"DEMO"_s, TTestOffice::demoPassword()));
    m_main = Test_ShowMainForm(1200, 800);
}

void TestHolDef::cleanupTestCase()
{
    // Taken down against the order of setup: the main form first, then the current desk is
    // forgotten while both desks still exist, then the desks themselves.
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_demo.reset();
    m_other.reset();
}

void TestHolDef::init()
{
    // Makes demo the starting desk again, whatever desk the test before ended on.
    Test_BeginWindowTest(*m_demo, *m_main);
    // A new recorder for each run, data rows included, so a count of 0 or the last message speaks
    // of that run alone.
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestHolDef::cleanup()
{
    // The window may still hold a changed list, as after an accepted date that was never stored.
    // It is discarded while the recorder is still in place.
    Test_DiscardWindowOfKind(THolDefF::WindowKind);
    m_messages.reset();
}

THolDefF *TestHolDef::open()
{
    Vell_ShowHolDef();
    return Test_ShownWindow<THolDefF>();
}

void TestHolDef::fillFixed(THolDefF *editor, const QString &descr, int day, int month)
{
    // Typing adds to what the field holds, so it is emptied first.
    editor->DescrE->clear();
    TTestWindowDriver::typeText(editor->DescrE, descr);
    editor->DayE->setValue(day);
    // The combo box counts from 0: month 11 is index 10.
    editor->MonthCB->setCurrentIndex(month - 1);
}

void TestHolDef::calcDescr_data()
{
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("text");
    // In the movable rows the sign of the offset chooses after or before, and its size chooses the
    // noun: 1 and -1 take the singular, 50 and -48 the plural with the sign dropped. Day, month
    // and year play no part and are 0.
    QTest::newRow("a day after") << true << 1 << 0 << 0 << 0 << u"<b>1</b> μέρα μετά το Πάσχα"_s;
    QTest::newRow("days after") << true << 50 << 0 << 0 << 0 << u"<b>50</b> μέρες μετά το Πάσχα"_s;
    QTest::newRow("a day before") << true << -1 << 0 << 0 << 0 << u"<b>1</b> μέρα πριν το Πάσχα"_s;
    QTest::newRow("days before") << true << -48 << 0 << 0 << 0 << u"<b>48</b> μέρες πριν το Πάσχα"_s;
    // An offset of 0 and one of 400 both give an empty text, not the "Error" of an impossible
    // date.
    QTest::newRow("Easter itself") << true << 0 << 0 << 0 << 0 << QString();
    QTest::newRow("beyond a year") << true << 400 << 0 << 0 << 0 << QString();
    // A fixed date with year 0 recurs every year and shows no year, while 2026 is written after
    // the month. The space at the end belongs to the expected text.
    QTest::newRow("every year") << false << 0 << 25 << 3 << 0 << u"Κάθε <b>25 Μάρ</b> "_s;
    // With no year given, 29 February has to count as a real day, whereas 31 April below does not.
    QTest::newRow("leap day") << false << 0 << 29 << 2 << 0 << u"Κάθε <b>29 Φεβ</b> "_s;
    QTest::newRow("one year") << false << 0 << 12 << 6 << 2026 << u"Κάθε <b>12 Ιούν 2026</b> "_s;
    QTest::newRow("no such day") << false << 0 << 31 << 4 << 0 << u"Error"_s;
}

void TestHolDef::calcDescr()
{
    QFETCH(bool, mobile);
    QFETCH(int, offset);
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(int, year);
    QFETCH(QString, text);
    QCOMPARE(Vell_HolDefCalcDescr(mobile, offset, day, month, year), text);
}

void TestHolDef::listsTheDemoDefinitionsWithMonthNames()
{
    THolDefF *editor = open();
    QVERIFY(editor);
    // The thirteen rows are those of the demo office, so this also fails if another test has left
    // a definition behind.
    QCOMPARE(editor->ListQ->recordCount(), 13);
    QCOMPARE(editor->windowTitle().trimmed(), u"Ορισμός Αργιών"_s);
    const int id = editor->ListQ->fieldIndex(u"HOLDEF_ID"_s);
    QVERIFY(editor->ListQ->valueAt(0, id).toInt() > 1000);
    const int month = editor->View1->indexOfColumn(editor->View1->columnByFieldName(u"HOLDEF_MONTH"_s));
    // The column holds a month number and the grid shows its name. Rows count from 0; row 8 is a
    // movable feast without a month, so its cell must be empty and not some default name.
    QCOMPARE(editor->View1->displayText(2, month), u"Μάρτιος"_s);
    QCOMPARE(editor->View1->displayText(8, month), QString());
    // With nothing changed yet there is nothing to store, so the store action is hidden while
    // printing is already offered.
    QVERIFY(!editor->StoreL->isVisible());
    QVERIFY(editor->PrintL->isEnabled());
    QVERIFY(!editor->EditPanel->isVisible());
    QCOMPARE(editor->ReportValue(u"REP_INFO"_s), u"Zeph_HolDef"_s);
    QCOMPARE(editor->ReportValue(u"REP_TITLE"_s), u"Ορισμός Αργιών"_s);

    // The print hands the report layer the rows of the list's statement and
    // its values, each row's description read from the row being printed.
    TVell_ApplInfo product;
    TVell_ReportRequest printed;
    // The hook keeps a copy of the request instead of producing a report, so its parts can be
    // checked below.
    product.Holders_Info.ShowReport_Holder = [&printed](const TVell_ReportRequest &request) { printed = request; };
    // The program's own info is put back straight after the print. No check may stand between the
    // two assignments: a failed one returns from the test and would leave the global pointing at a
    // local object that is gone.
    TVell_ApplInfo *const programInfo = Vell_ApplInfo;
    Vell_ApplInfo = &product;
    editor->PrintLExecute();
    Vell_ApplInfo = programInfo;
    QVERIFY2(printed.ReportFile.endsWith(u"Vell_HolDef.fr3"_s), qPrintable(printed.ReportFile));
    QCOMPARE(printed.Rows, editor->PrintQ);
    QCOMPARE(editor->PrintQ->SqlText(), editor->ListQ->SqlText());
    QCOMPARE(editor->PrintQ->recordCount(), editor->ListQ->recordCount());
    // Only the print query is moved to row 8, so the description for -48 days shows that the value
    // comes from the row being printed and not from the row selected in the list.
    editor->PrintQ->setPosition(8);
    QCOMPARE(editor->ReportValue(u"CALC_DESCR"_s), u"<b>48</b> μέρες πριν το Πάσχα"_s);
    QCOMPARE(printed.Title, u"Ορισμός Αργιών"_s);
    QCOMPARE(printed.GetValue(u"REP_INFO"_s).toString(), u"Zeph_HolDef"_s);
}

void TestHolDef::fixedDateIsCheckedInALeapYear_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("month");
    QTest::addColumn<bool>("accepted");
    // The two refused dates exist in no year. 29 February exists in leap years only and must pass,
    // since the fixed date entered here carries no year.
    QTest::newRow("31 April") << 31 << 4 << false;
    QTest::newRow("30 February") << 30 << 2 << false;
    QTest::newRow("29 February") << 29 << 2 << true;
    QTest::newRow("31 December") << 31 << 12 << true;
}

void TestHolDef::fixedDateIsCheckedInALeapYear()
{
    QFETCH(int, day);
    QFETCH(int, month);
    QFETCH(bool, accepted);
    THolDefF *editor = open();
    // Counted before the panel opens, so the checks below are relative and do not rest on the
    // number of demo rows.
    const int rows = editor->ListQ->recordCount();
    editor->NewL->trigger();
    // A new definition starts active, fixed and in January. The test sets only text, day and
    // month, so these defaults decide that the fixed-date check applies.
    QCOMPARE(editor->PanelMode(), TVell_HolListF::PanelNew);
    QVERIFY(editor->ActiveCB->isChecked());
    QVERIFY(!editor->MobileCB->isChecked());
    QCOMPARE(editor->MonthCB->currentIndex(), 0);
    fillFixed(editor, u"Τοπική εορτή"_s, day, month);
    QTest::mouseClick(editor->OkB, Qt::LeftButton);
    // An accepted date closes the panel and adds the row to the list only; is_changed and the
    // visible store action show that the database is still to be written. A refused date keeps the
    // panel open and adds nothing.
    if (accepted) {
        QCOMPARE(m_messages->count(), 0);
        QCOMPARE(editor->PanelMode(), TVell_HolListF::PanelClosed);
        QCOMPARE(editor->ListQ->recordCount(), rows + 1);
        QVERIFY(editor->is_changed);
        QVERIFY(editor->StoreL->isVisible());
    } else {
        QCOMPARE(m_messages->last().text, u"Μη αποδεκτή Ημέρα / Μήνας!"_s);
        // The recorder keeps the kind as an int, and QCOMPARE wants both sides of one type.
        QCOMPARE(m_messages->last().kind, int(mkStop));
        QCOMPARE(editor->PanelMode(), TVell_HolListF::PanelNew);
        QCOMPARE(editor->ListQ->recordCount(), rows);
    }
}

void TestHolDef::newDefinitionIsStoredAboveThousand()
{
    THolDefF *editor = open();
    editor->NewL->trigger();
    // The blanks around the name are deliberate: the query below looks for the name without them,
    // so it finds the row only if they were trimmed.
    fillFixed(editor, u"  Πολιούχου Πατρών "_s, 30, 11);
    QTest::mouseClick(editor->OkB, Qt::LeftButton);
    editor->StoreL->trigger();
    // Read from the office and not from the editor's list, which would hold the row even if
    // storing had failed.
    const TOxalTableImage stored = m_office.query(
        u"select HOLDEF_ID, HOLDEF_DAY, HOLDEF_MONTH, HOLDEF_ACT, HOLDEF_USER_INS from T_HOLIDAYS_DEF "
        u"where HOLDEF_DESCR = 'Πολιούχου Πατρών'"_s);
    QCOMPARE(stored.rows.size(), 1);
    QVERIFY(stored.rows.at(0).at(0).toInt() > 1000);
    QCOMPARE(stored.rows.at(0).at(1).toInt(), 30);
    QCOMPARE(stored.rows.at(0).at(2).toInt(), 11);
    QCOMPARE(stored.rows.at(0).at(3).toString(), u"+"_s);
    // The inserting user must be the one logged in on the current desk, here demo.
    QCOMPARE(stored.rows.at(0).at(4).toInt(), User_Info->User_id);
    QVERIFY(!editor->is_changed);
    QCOMPARE(editor->ListQ->recordCount(), 14);
    // A movable feast keeps day and month out of reach.
    editor->ListQ->setPosition(8);
    // Row 8 is still the feast at -48 days, so the new definition did not come in ahead of it.
    // Opening it for editing and cancelling must not mark the list as changed.
    editor->EditL->trigger();
    QVERIFY(editor->MobileCB->isChecked());
    QVERIFY(!editor->DayE->isEnabled());
    QVERIFY(editor->OffsetE->isEnabled());
    QCOMPARE(editor->OffsetE->value(), -48);
    QTest::mouseClick(editor->CancelB, Qt::LeftButton);
    QVERIFY(!editor->is_changed);
    // Gives the office back its thirteen definitions.
    m_office.execute(u"delete from T_HOLIDAYS_DEF where HOLDEF_DESCR = 'Πολιούχου Πατρών'"_s);
}

void TestHolDef::lockHeldElsewhereOpensNoPanel()
{
    THolDefF *holderWindow = open();
    holderWindow->NewL->trigger();
    // The lock is written as soon as the panel opens, before anything is entered. Cancelling
    // closes the panel but does not release the lock, and the rest of the test depends on that.
    QVERIFY(holderWindow->LockWritten);
    QTest::mouseClick(holderWindow->CancelB, Qt::LeftButton);
    // The window stays open, the lock held; giorgos opens the editor of his own.
    Test_BeginWindowTest(*m_other, *m_main);
    // Demo's editor is still open in the same process, so giorgos's is created directly and
    // prepared step by step instead of through open().
    auto *other = TOxalFormF::CreateMDI<THolDefF>(THolDefF::WindowKind, 1, false, false);
    other->CustomizeByLevel();
    other->ReloadList();
    other->show();
    bool shown = false;
    QString text;
    // Set up before the trigger, because the modal window it must close appears while the action
    // runs.
    holDefCloseNextHolder(shown, text);
    other->NewL->trigger();
    QTRY_VERIFY(shown);
    QVERIFY2(text.contains(u"Η επεξεργασία ξεκίνησε"_s), qPrintable(text));
    // A refused lock leaves no trace: the panel stays closed and the window does not believe that
    // it holds the lock.
    QCOMPARE(other->PanelMode(), TVell_HolListF::PanelClosed);
    QVERIFY(!other->LockWritten);
    // Demo has to be current while his window closes, since the lock to be released is his.
    m_demo->makeCurrent();
    holderWindow->immed_exit = true;
    holderWindow->CloseWindow();
    // Carries out the posted deletions now, while demo is still the current desk, instead of at
    // some later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_other->makeCurrent();
    // The same action that was refused above now succeeds, which shows that closing demo's window
    // freed the lock.
    other->NewL->trigger();
    QVERIFY(other->LockWritten);
    QCOMPARE(other->PanelMode(), TVell_HolListF::PanelNew);
    other->immed_exit = true;
    other->CloseWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_demo->makeCurrent();
}

void TestHolDef::withoutRightsTheActionsAreOff()
{
    TOxalDataSet &rights = *m_demo->globals->PermT;
    QVERIFY(rights.locate(u"SEL_ID"_s, VellTable_HolidaysDef));
    // Kept so that the rights can be put back at the end; the desk and its rights table are shared
    // by all the tests.
    const QVariantList kept = {rights.fieldByName(u"USE_I_INSERT"_s).value(), rights.fieldByName(u"USE_I_DELETE"_s).value()};
    rights.edit();
    rights.fieldByName(u"USE_I_INSERT"_s).setInteger(0);
    rights.fieldByName(u"USE_I_DELETE"_s).setInteger(0);
    rights.post();
    // Opened only after the rights have changed, so the editor meets them from the start.
    THolDefF *editor = open();
    QVERIFY(!editor->NewL->isEnabled());
    QVERIFY(!editor->DelL->isEnabled());
    // Editing does not hang on the insert or delete right, so it must stay available.
    QVERIFY(editor->EditL->isEnabled());
    // Triggering a disabled QAction does nothing, so neither the panel nor the lock may appear.
    editor->NewL->trigger();
    QCOMPARE(editor->PanelMode(), TVell_HolListF::PanelClosed);
    QVERIFY(!editor->LockWritten);
    // Located afresh, because the row to restore must be current again whatever has moved in the
    // table since.
    rights.locate(u"SEL_ID"_s, VellTable_HolidaysDef);
    rights.edit();
    rights.fieldByName(u"USE_I_INSERT"_s).setValue(kept.at(0));
    rights.fieldByName(u"USE_I_DELETE"_s).setValue(kept.at(1));
    rights.post();
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestHolDef)
#include "tst_HolDef.moc"
