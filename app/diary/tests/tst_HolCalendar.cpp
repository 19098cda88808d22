// The holiday calendar on the offscreen platform over the demo office, against
// a real server: generation of whole years from the demo's definitions (and
// from definitions a test adds), the year checks, hand-entered holidays and
// the refusal to edit a generated one.

#include <Tavrion_TestDesk.h>
#include <Tavrion_TestWindows.h>
#include <Tavrion_WindowDriver.h>

#include <Oxal_DInput.h>
#include <Oxal_DateTime.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MainFormF.h>
#include <Oxal_TableImage.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_WindLib.h>
#include <Vell_HolCalendar.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include <Oxal_DateEdit.h>
#include <Oxal_DateFromTo.h>

using namespace Qt::StringLiterals;

namespace {

// Holds just the key and the description, because the caller already knows the date it asked for.
struct THolRow {
    qint64 id = 0;
    QString descr;
};

// The rows of T_HOLIDAYS on a date, as the database holds them.
QList<THolRow> holCalRowsOn(TTestOffice &office, const QDate &date)
{
    QList<THolRow> rows;
    // Ordering by HOL_ID makes first() the oldest key when a date has several rows. Callers that
    // expect a single holiday check the size before they use it.
    const TOxalTableImage image =
        office.query(u"select HOL_ID, HOL_DESCR from T_HOLIDAYS where HOL_DATE = ? order by HOL_ID"_s, {date});
    for (const QList<QVariant> &row : image.rows)
        rows.append({row.at(0).toLongLong(), row.at(1).toString()});
    return rows;
}

// The condition is pasted into the SQL as it stands, while each ? in it takes the next entry of
// values. Ascending order lets two results be compared directly as lists, which is how the tests
// show that a set of rows stayed untouched. Passing "1 = 1" takes the whole table.
QList<qint64> holCalIds(TTestOffice &office, const QString &where, const QList<QVariant> &values = {})
{
    QList<qint64> ids;
    for (const QList<QVariant> &row : office.query(u"select HOL_ID from T_HOLIDAYS where "_s + where + u" order by 1"_s, values).rows)
        ids.append(row.at(0).toLongLong());
    return ids;
}

int holCalCount(TTestOffice &office, const QString &where, const QList<QVariant> &values = {})
{
    return int(holCalIds(office, where, values).size());
}

// Year 0 makes the definition apply to whichever year is generated, while a real year limits it to
// that one. The active flag is "+" or "-". The offset and mobile columns are 0, so the row stands
// for a fixed day and month. The caller must delete both the definition and the holidays generated
// from it, or the counts of 13 a year in other tests no longer hold.
qint64 holCalAddDefinition(TTestOffice &office, const QString &descr, int day, int month, int year, const QString &active)
{
    office.execute(u"insert into T_HOLIDAYS_DEF (HOLDEF_DESCR, HOLDEF_DAY, HOLDEF_MONTH, HOLDEF_YEAR, HOLDEF_ISMOBILE, "
                   u"HOLDEF_DAYSOFFSET, HOLDEF_PLACE, HOLDEF_ACT) values (?, ?, ?, ?, 0, 0, 0, ?)"_s,
                   {descr, day, month, year, active});
    // The new key is read back as the highest one, which is right only while keys grow and nothing
    // else inserts definitions between the two statements.
    return office.query(u"select max(HOLDEF_ID) from T_HOLIDAYS_DEF"_s).rows.at(0).at(0).toLongLong();
}

} // namespace

// The office and its database live for the whole run, and so do the logged-in desk and the main
// form. The calendar window and the message recorder belong to a single test or data row. Holidays
// therefore carry over from one test to the next: Qt Test runs the slots in the order declared
// here, and some tests use years that earlier ones generated. A test that adds definitions or
// hand-entered rows removes them at its end.
class TestHolCalendar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void generatesTheYearsFromTheDefinitions_data();
    void generatesTheYearsFromTheDefinitions();
    void impossibleDateLeavesAnUndatedRowTheNextRunRemoves();
    void inactiveAndOtherYearDefinitionsGiveNothing();
    void regenerationKeepsOrRemovesTheExtraordinary_data();
    void regenerationKeepsOrRemovesTheExtraordinary();
    void yearsOutsideTheLimitsAreRefused_data();
    void yearsOutsideTheLimitsAreRefused();
    void yearDialogGenerates();
    void generatedHolidayIsNotEditedButDeleted();
    void handEnteredHolidayIsStoredAndPainted();
    void handEnteredHolidayNeedsDescriptionAndDate_data();
    void handEnteredHolidayNeedsDescriptionAndDate();
    void filtersBuildTheListSQL_data();
    void filtersBuildTheListSQL();

private:
    THolCalF *open();
    void generate(int firstYear, int years, bool alsoExtraordinary);
    int rowOfDate(THolCalF *calendar, const QDate &date) const;
    void focusRow(THolCalF *calendar, int row);

    // Declared first so that it is destroyed last, since the desk below is built on it.
    TTestOffice m_office;
    std::unique_ptr<TTestDesk> m_demo;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

void TestHolCalendar::initTestCase()
{
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    // The desk must be logged in before the main form is shown. The user logged in here is also
    // the one whose id the hand-entry test expects in the stored row.
    m_demo = std::make_unique<TTestDesk>(m_office, u"PC-DEMO"_s);
    QVERIFY(m_demo->logIn(u"DEMO"_s, TTestOffice::demoPassword()));
    m_main = Test_ShowMainForm(1200, 800);
}

// Takes things down in the reverse order of initTestCase: the form first, then the reference to
// the current desk, and the desk itself last, so nothing points at a desk that is gone.
void TestHolCalendar::cleanupTestCase()
{
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_demo.reset();
}

void TestHolCalendar::init()
{
    Test_BeginWindowTest(*m_demo, *m_main);
    // A new recorder for each test and each data row starts the message count at zero, which the
    // checks for exactly one message rely on.
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

void TestHolCalendar::cleanup()
{
    // The window goes while the recorder is still there, so a message raised during closing would
    // still be recorded. Qt Test calls cleanup after a failed test too, so the next one does not
    // inherit its window.
    Test_DiscardWindowOfKind(THolCalF::WindowKind);
    m_messages.reset();
}

THolCalF *TestHolCalendar::open()
{
    Vell_ShowHolCalendar();
    return Test_ShownWindow<THolCalF>();
}

// Calls the calculation directly, without the year checks of CalculateChecked. Those depend on
// today's date, while the tests here use fixed years. The window stays open afterwards, and
// callers find it again with Find_WindowForm.
void TestHolCalendar::generate(int firstYear, int years, bool alsoExtraordinary)
{
    THolCalF *calendar = open();
    // A failed QVERIFY returns from this helper only. The test is marked as failed, but its caller
    // carries on with the next statement.
    QVERIFY(calendar);
    calendar->Do_Calculate_Holidays(firstYear, years, alsoExtraordinary);
}

// Returns the position in the data set, not in the grid, or -1 when the date is not loaded.
// Convert it with shownRowOfData before using it as a table row, because the grid may show the
// rows in another order. With several rows on one date the first is returned.
int TestHolCalendar::rowOfDate(THolCalF *calendar, const QDate &date) const
{
    TOxalDataSet &rows = *calendar->ListQ;
    const int field = rows.fieldIndex(u"HOL_DATE"_s);
    for (int row = 0; row < rows.recordCount(); ++row)
        if (rows.valueAt(row, field).toDate() == date)
            return row;
    return -1;
}

void TestHolCalendar::focusRow(THolCalF *calendar, int row)
{
    QVERIFY(row >= 0);
    QTableView *table = calendar->View1->table();
    const QModelIndex index = table->model()->index(calendar->View1->shownRowOfData(row), 0);
    // A real click on the viewport moves the current row the way a user would, so the actions
    // triggered next work on this row.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
}

void TestHolCalendar::generatesTheYearsFromTheDefinitions_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("descr");
    // The movable days follow Orthodox Easter, 20 April 2025 and 12 April 2026. Clean Monday is 48
    // days before it, Good Friday 2 before, Easter Monday 1 after and Whit Monday 50 after. For
    // 2025 that gives 3 March, 18 April, 21 April and 9 June.
    QTest::newRow("Clean Monday 2025") << QDate(2025, 3, 3) << u"Καθαρά Δευτέρα"_s;
    QTest::newRow("Good Friday 2025") << QDate(2025, 4, 18) << u"Μεγάλη Παρασκευή"_s;
    QTest::newRow("Easter Monday 2025") << QDate(2025, 4, 21) << u"Δευτέρα του Πάσχα"_s;
    QTest::newRow("Whit Monday 2025") << QDate(2025, 6, 9) << u"Αγίου Πνεύματος"_s;
    QTest::newRow("Clean Monday 2026") << QDate(2026, 2, 23) << u"Καθαρά Δευτέρα"_s;
    QTest::newRow("Good Friday 2026") << QDate(2026, 4, 10) << u"Μεγάλη Παρασκευή"_s;
    QTest::newRow("Easter Monday 2026") << QDate(2026, 4, 13) << u"Δευτέρα του Πάσχα"_s;
    QTest::newRow("Whit Monday 2026") << QDate(2026, 6, 1) << u"Αγίου Πνεύματος"_s;
    QTest::newRow("Annunciation 2025") << QDate(2025, 3, 25) << u"Ευαγγελισμός της Θεοτόκου"_s;
    QTest::newRow("Saint Demetrius 2026") << QDate(2026, 10, 26) << u"Αγίου Δημητρίου"_s;
}

void TestHolCalendar::generatesTheYearsFromTheDefinitions()
{
    QFETCH(QDate, date);
    QFETCH(QString, descr);
    // Runs again for each data row, so from the second row on the same two years are regenerated
    // over existing holidays. The exact counts below then also show that old rows are replaced and
    // not doubled.
    generate(2025, 2, false);
    const QList<THolRow> rows = holCalRowsOn(m_office, date);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().descr, descr);
    // No row may reach the table with a zero or negative key.
    QCOMPARE(holCalCount(m_office, u"HOL_ID <= 0"_s), 0);
    // The twelve national and church holidays and Saint Demetrius, each year.
    QCOMPARE(holCalCount(m_office, u"HOL_DATE between '2025-01-01' and '2026-12-31' and HOL_HOLDEF > 1000"_s), 26);
    QVERIFY(m_messages->last().text.startsWith(u"Η δημιουργία του Ημερολογίου Αργιών"_s));
    QCOMPARE(m_messages->last().escButton, 0);
    // The list shows the range from the database, with the keys it gave.
    THolCalF *calendar = qobject_cast<THolCalF *>(Find_WindowForm(THolCalF::WindowKind, 0));
    QVERIFY(calendar->DateFilterCB->isChecked());
    QVERIFY(!calendar->ExtraOnlyCB->isChecked());
    // Generation writes to the database itself, so the window has nothing left to store.
    QVERIFY(!calendar->is_changed);
    QVERIFY(rowOfDate(calendar, date) >= 0);
    const int id = calendar->ListQ->fieldIndex(u"HOL_ID"_s);
    for (int row = 0; row < calendar->ListQ->recordCount(); ++row)
        QVERIFY(calendar->ListQ->valueAt(row, id).toLongLong() > 0);
}

// A definition for 29 February meets 2025, which has no such day, and then 2028, which has. The
// failed date is reported in a message and still leaves one row with a null date.
void TestHolCalendar::impossibleDateLeavesAnUndatedRowTheNextRunRemoves()
{
    const qint64 leap = holCalAddDefinition(m_office, u"Δίσεκτη"_s, 29, 2, 0, u"+"_s);
    const auto undated = [this, leap] { return holCalIds(m_office, u"HOL_DATE is null and HOL_HOLDEF = ?"_s, {leap}); };
    generate(2025, 1, false);
    // Searches the whole record and not just the last message, because the run may show others
    // after this one.
    QVERIFY(std::any_of(m_messages->messages().cbegin(), m_messages->messages().cend(), [](const TOxalMessageRequest &m) {
        return m.text.contains(u"(Day: 29 - Month: 2 - Year: 2025)"_s);
    }));
    const QList<qint64> first = undated();
    QCOMPARE(first.size(), 1);
    generate(2025, 1, false);
    const QList<qint64> second = undated();
    QCOMPARE(second.size(), 1);
    // Still one row but with another key: the second run removed the undated row and inserted a
    // new one.
    QVERIFY(second.first() != first.first());
    generate(2028, 1, false);
    QCOMPARE(holCalCount(m_office, u"HOL_DATE = '2028-02-29' and HOL_HOLDEF = ?"_s, {leap}), 1);
    // Deleting by definition also catches undated rows, which a condition on date or year could
    // miss.
    m_office.execute(u"delete from T_HOLIDAYS where HOL_HOLDEF = ?"_s, {leap});
    m_office.execute(u"delete from T_HOLIDAYS_DEF where HOLDEF_ID = ?"_s, {leap});
}

void TestHolCalendar::inactiveAndOtherYearDefinitionsGiveNothing()
{
    const qint64 inactive = holCalAddDefinition(m_office, u"Ανενεργή"_s, 3, 6, 0, u"-"_s);
    const qint64 later = holCalAddDefinition(m_office, u"Μόνο 2027"_s, 4, 6, 2027, u"+"_s);
    // Covers 2026 and 2027. The inactive definition must give nothing in either year, and the one
    // bound to 2027 must skip 2026 and appear once, on 4 June 2027.
    generate(2026, 2, false);
    QCOMPARE(holCalCount(m_office, u"HOL_HOLDEF = ?"_s, {inactive}), 0);
    QCOMPARE(holCalIds(m_office, u"HOL_HOLDEF = ? and HOL_YEAR = 2026"_s, {later}).size(), 0);
    QCOMPARE(holCalCount(m_office, u"HOL_HOLDEF = ? and HOL_DATE = '2027-06-04'"_s, {later}), 1);
    m_office.execute(u"delete from T_HOLIDAYS where HOL_HOLDEF in (?, ?)"_s, {inactive, later});
    m_office.execute(u"delete from T_HOLIDAYS_DEF where HOLDEF_ID in (?, ?)"_s, {inactive, later});
}

void TestHolCalendar::regenerationKeepsOrRemovesTheExtraordinary_data()
{
    QTest::addColumn<bool>("alsoExtraordinary");
    QTest::newRow("kept without the flag") << false;
    QTest::newRow("removed with the flag") << true;
}

// Generates 2024 to 2026, adds one hand-entered row in 2025 and one in 2026, then regenerates 2025
// alone. HOL_HOLDEF is 1 for a hand-entered row and above 1000 for a generated one, and the
// queries tell the two apart by that.
void TestHolCalendar::regenerationKeepsOrRemovesTheExtraordinary()
{
    QFETCH(bool, alsoExtraordinary);
    generate(2024, 3, false);
    m_office.execute(u"insert into T_HOLIDAYS (HOL_DATE, HOL_YEAR, HOL_DESCR, HOL_PLACE, HOL_HOLDEF) "
                     u"values ('2025-05-15', 2025, 'Αποχή', 0, 1)"_s);
    m_office.execute(u"insert into T_HOLIDAYS (HOL_DATE, HOL_YEAR, HOL_DESCR, HOL_PLACE, HOL_HOLDEF) "
                     u"values ('2026-05-15', 2026, 'Αποχή', 0, 1)"_s);
    const QList<qint64> generatedBefore = holCalIds(m_office, u"HOL_YEAR = 2025 and HOL_HOLDEF > 1000"_s);
    // Read after the inserts, so it includes the hand-entered row of 2026. That row must survive
    // even with the flag set, because the flag reaches only the years being generated.
    const QList<qint64> otherYears = holCalIds(m_office, u"HOL_YEAR in (2024, 2026)"_s);
    generate(2025, 1, alsoExtraordinary);
    QCOMPARE(holCalCount(m_office, u"HOL_DATE = '2025-05-15'"_s), alsoExtraordinary ? 0 : 1);
    const QList<qint64> generatedAfter = holCalIds(m_office, u"HOL_YEAR = 2025 and HOL_HOLDEF > 1000"_s);
    QCOMPARE(generatedAfter.size(), generatedBefore.size());
    // New keys throughout show that the year was deleted and inserted again, not updated in place.
    for (qint64 id : generatedAfter)
        QVERIFY(!generatedBefore.contains(id));
    QCOMPARE(holCalIds(m_office, u"HOL_YEAR in (2024, 2026)"_s), otherYears);
    m_office.execute(u"delete from T_HOLIDAYS where HOL_DESCR = 'Αποχή'"_s);
}

void TestHolCalendar::yearsOutsideTheLimitsAreRefused_data()
{
    // The limits move with the current year, so the cases are derived from it. In a run during
    // 2030 the refused first years would be 2019 and 2051. The last two cases use a valid first
    // year, so only the number of years can cause the refusal.
    const int year = QDate::currentDate().year();
    QTest::addColumn<int>("firstYear");
    QTest::addColumn<int>("years");
    QTest::addColumn<QString>("message");
    QTest::newRow("eleven years back") << year - 11 << 1 << u"Το έτος %1 που δώσατε δεν είναι αποδεκτό!"_s.arg(year - 11);
    QTest::newRow("twenty-one years on") << year + 21 << 1 << u"Το έτος %1 που δώσατε δεν είναι αποδεκτό!"_s.arg(year + 21);
    QTest::newRow("twenty-one years") << year << 21 << u"O Αριθμός Ετών (21) που δώσατε δεν είναι αποδεκτός!"_s;
    QTest::newRow("no year") << year << 0 << u"O Αριθμός Ετών (0) που δώσατε δεν είναι αποδεκτός!"_s;
}

void TestHolCalendar::yearsOutsideTheLimitsAreRefused()
{
    QFETCH(int, firstYear);
    QFETCH(int, years);
    QFETCH(QString, message);
    THolCalF *calendar = open();
    const QList<qint64> before = holCalIds(m_office, u"1 = 1"_s);
    // Passes true for the extraordinary rows, the most destructive choice, so the unchanged key
    // list shows that the refusal comes before any deletion.
    QVERIFY(!calendar->CalculateChecked(firstYear, years, true));
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, message);
    QCOMPARE(holCalIds(m_office, u"1 = 1"_s), before);
}

void TestHolCalendar::yearDialogGenerates()
{
    THolCalF *calendar = open();
    QVERIFY(calendar->CalcL->isEnabled());
    bool asked = false;
    // The answer must be registered before the action is triggered, since the action opens the
    // dialog. OK is pressed without changing the input, so the proposed values are what gets
    // generated.
    TTestWindowDriver::answer<TSimpleInputForm>(TSimpleInputForm::WindowKind, [&asked](TSimpleInputForm *dialog) {
        asked = true;
        dialog->OkBClick();
        return false;
    });
    // Clears the current year first, so the 13 rows counted below can only come from this run:
    // twelve national and church holidays and the local one.
    m_office.execute(u"delete from T_HOLIDAYS where HOL_YEAR = ?"_s, {QDate::currentDate().year()});
    calendar->CalcL->trigger();
    QVERIFY(asked);
    QCOMPARE(holCalCount(m_office, u"HOL_YEAR = ? and HOL_HOLDEF > 1000"_s, {QDate::currentDate().year()}), 13);
}

void TestHolCalendar::generatedHolidayIsNotEditedButDeleted()
{
    generate(2025, 1, false);
    THolCalF *calendar = qobject_cast<THolCalF *>(Find_WindowForm(THolCalF::WindowKind, 0));
    focusRow(calendar, rowOfDate(calendar, QDate(2025, 4, 18)));
    // Generation has already left its own message. Without clearing it, the count of one below
    // would not hold.
    m_messages->clear();
    calendar->EditL->trigger();
    QCOMPARE(m_messages->count(), 1);
    QCOMPARE(m_messages->last().text, u"Δεν επιτρέπεται η Μεταβολή υπολογιζόμενης Αργίας!"_s);
    QCOMPARE(calendar->PanelMode(), TVell_HolListF::PanelClosed);
    // The answer has to be queued before DelL asks for confirmation. Answer 2 is the one that lets
    // the deletion go ahead.
    m_messages->queueAnswer(2);
    calendar->DelL->trigger();
    QCOMPARE(m_messages->last().text, u"Είσθε σίγουροι για την διαγραφή της επιλεγμένης Εγγραφής;"_s);
    // The deletion leaves the window with a change to store: StoreL appears and PrintL is
    // disabled. The database is checked after StoreL has run.
    QVERIFY(calendar->StoreL->isVisible());
    QVERIFY(!calendar->PrintL->isEnabled());
    calendar->StoreL->trigger();
    QCOMPARE(holCalRowsOn(m_office, QDate(2025, 4, 18)).size(), 0);
    QVERIFY(!calendar->is_changed);
    // Closes this window so that the last generation starts from a newly opened one. That run puts
    // the deleted Good Friday back for the tests that follow.
    calendar->immed_exit = true;
    calendar->CloseWindow();
    generate(2025, 1, false);
}

void TestHolCalendar::handEnteredHolidayIsStoredAndPainted()
{
    THolCalF *calendar = open();
    // Opening the calendar loads no list; the query stays closed until something asks for it.
    QVERIFY(!calendar->ListQ->isActive());
    calendar->DateFilterCB->setChecked(false);
    calendar->ExtraOnlyCB->setChecked(false);
    calendar->NewL->trigger();
    QCOMPARE(calendar->PanelMode(), TVell_HolListF::PanelNew);
    // While the panel is open the grid and NewL are locked, so the row being entered cannot be
    // swapped for another.
    QVERIFY(!calendar->Grid->isEnabled());
    QVERIFY(!calendar->NewL->isEnabled());
    // The spaces around the text are deliberate: the stored description is compared without them.
    TTestWindowDriver::typeText(calendar->DescrE, u"  Αποχή δικαστικών υπαλλήλων "_s);
    calendar->DateE->SetDate(Oxal_EncodeDate(2026, 11, 4));
    QTest::mouseClick(calendar->OkB, Qt::LeftButton);
    QCOMPARE(calendar->PanelMode(), TVell_HolListF::PanelClosed);
    // OK only accepts the row into the window. The database gets it when StoreL runs.
    QVERIFY(calendar->is_changed);
    calendar->StoreL->trigger();
    const QList<THolRow> rows = holCalRowsOn(m_office, QDate(2026, 11, 4));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().descr, u"Αποχή δικαστικών υπαλλήλων"_s);
    QVERIFY(rows.first().id > 0);
    const TOxalTableImage stored = m_office.query(
        u"select HOL_HOLDEF, HOL_YEAR, HOL_USER_INS, HOL_USER_UPD from T_HOLIDAYS where HOL_ID = ?"_s, {rows.first().id});
    // Value 1 marks the row as hand-entered, the year is taken from the date entered, and a new
    // row carries the current user as both inserter and last updater.
    QCOMPARE(stored.rows.at(0).at(0).toInt(), 1);
    QCOMPARE(stored.rows.at(0).at(1).toInt(), 2026);
    QCOMPARE(stored.rows.at(0).at(2).toInt(), User_Info->User_id);
    QCOMPARE(stored.rows.at(0).at(3).toInt(), User_Info->User_id);
    // The hand-entered row is painted pink, a generated one is not.
    const int row = rowOfDate(calendar, QDate(2026, 11, 4));
    QVERIFY(row >= 0);
    // The highlight of a selected or current row would cover the pink background, so both are
    // removed before the picture is taken.
    calendar->View1->table()->clearSelection();
    calendar->View1->table()->setCurrentIndex({});
    QTableView *table = calendar->View1->table();
    const QModelIndex cell = table->model()->index(calendar->View1->shownRowOfData(row), 1);
    // The cell must be scrolled into view before the grab. visualRect is in viewport coordinates,
    // matching the picture pixel for pixel at a device pixel ratio of 1.
    table->scrollTo(cell);
    const QImage shot = table->viewport()->grab().toImage();
    // Samples two pixels in from the top right corner, which keeps clear of the cell border and of
    // text starting at the left.
    QCOMPARE(shot.pixelColor(table->visualRect(cell).topRight() + QPoint(-2, 2)), THolCalF::HandEnteredColor);
    const int generated = rowOfDate(calendar, QDate(2026, 10, 28));
    // This test does not generate 28 October 2026 itself, so the comparison is made only when the
    // row is in the list.
    if (generated >= 0) {
        const QModelIndex other = table->model()->index(calendar->View1->shownRowOfData(generated), 1);
        table->scrollTo(other);
        const QImage again = table->viewport()->grab().toImage();
        QVERIFY(again.pixelColor(table->visualRect(other).topRight() + QPoint(-2, 2)) != THolCalF::HandEnteredColor);
    }
    m_office.execute(u"delete from T_HOLIDAYS where HOL_ID = ?"_s, {rows.first().id});
}

void TestHolCalendar::handEnteredHolidayNeedsDescriptionAndDate_data()
{
    QTest::addColumn<QString>("descr");
    QTest::addColumn<bool>("dated");
    QTest::addColumn<QString>("message");
    // Spaces alone count as no description. Each case leaves out one field only, so the message
    // shows which check refused the entry.
    QTest::newRow("no description") << u"   "_s << true << u"Δεν έχετε συμπληρώσει την περιγραφή!"_s;
    QTest::newRow("no date") << u"Απεργία"_s << false << u"Δεν έχετε συμπληρώσει την Ημερομηνία!"_s;
}

void TestHolCalendar::handEnteredHolidayNeedsDescriptionAndDate()
{
    QFETCH(QString, descr);
    QFETCH(bool, dated);
    QFETCH(QString, message);
    THolCalF *calendar = open();
    calendar->NewL->trigger();
    calendar->DescrE->setText(descr);
    // A date value of 0 leaves the field empty.
    calendar->DateE->SetDate(dated ? Oxal_EncodeDate(2026, 11, 5) : 0);
    QTest::mouseClick(calendar->OkB, Qt::LeftButton);
    QCOMPARE(m_messages->last().text, message);
    // After a refusal the panel stays open with the text exactly as typed, spaces included, and
    // nothing is marked as changed.
    QCOMPARE(calendar->PanelMode(), TVell_HolListF::PanelNew);
    QCOMPARE(calendar->DescrE->text(), descr);
    QVERIFY(!calendar->is_changed);
}

void TestHolCalendar::filtersBuildTheListSQL_data()
{
    QTest::addColumn<bool>("byDate");
    QTest::addColumn<bool>("extraOnly");
    QTest::addColumn<QList<QDate>>("shown");
    // The range used is 1 to 31 May 2026, so the hand-entered 20 May is inside and 20 July
    // outside. With dates alone 1 May joins the list, while Whit Monday on 1 June falls just past
    // the end. The test does not insert 1 May; it relies on the table already holding 2026, a year
    // earlier slots generate.
    QTest::newRow("both") << true << true << QList<QDate>{QDate(2026, 5, 20)};
    QTest::newRow("dates") << true << false << QList<QDate>{QDate(2026, 5, 1), QDate(2026, 5, 20)};
    QTest::newRow("extraordinary") << false << true << QList<QDate>{QDate(2026, 5, 20), QDate(2026, 7, 20)};
}

void TestHolCalendar::filtersBuildTheListSQL()
{
    QFETCH(bool, byDate);
    QFETCH(bool, extraOnly);
    QFETCH(QList<QDate>, shown);
    // Removes the hand-entered rows of any year, so leftovers cannot add to the exact lists
    // expected below.
    m_office.execute(u"delete from T_HOLIDAYS where HOL_HOLDEF = 1"_s);
    for (const QDate &day : {QDate(2026, 5, 20), QDate(2026, 7, 20)})
        m_office.execute(u"insert into T_HOLIDAYS (HOL_DATE, HOL_YEAR, HOL_DESCR, HOL_PLACE, HOL_HOLDEF) "
                         u"values (?, 2026, 'Απεργία', 0, 1)"_s, {day});
    THolCalF *calendar = open();
    calendar->DateFilterCB->setChecked(byDate);
    calendar->ExtraOnlyCB->setChecked(extraOnly);
    calendar->DateRange->SetDateFrom(Oxal_EncodeDate(2026, 5, 1));
    calendar->DateRange->SetDateTo(Oxal_EncodeDate(2026, 5, 31));
    // F5 is sent as a key press, so the window is made active and the table given the focus first,
    // for the key to reach its handler.
    QApplication::setActiveWindow(calendar->window());
    calendar->View1->table()->setFocus();
    QTest::keyClick(calendar->View1->table(), Qt::Key_F5);
    QVERIFY(calendar->ListQ->isActive());
    QList<QDate> dates;
    const int field = calendar->ListQ->fieldIndex(u"HOL_DATE"_s);
    for (int row = 0; row < calendar->ListQ->recordCount(); ++row)
        dates.append(calendar->ListQ->valueAt(row, field).toDate());
    // With the date filter on, the list must match exactly, in ascending order of date. Without it
    // the range is open, so only the presence of the expected days is checked.
    if (byDate)
        QCOMPARE(dates, shown);
    else
        for (const QDate &day : shown)
            QVERIFY(dates.contains(day));
    // HOL_ID has no column in the grid at all, whereas HOL_HOLDEF has one that is kept hidden.
    QVERIFY(!calendar->View1->columnByFieldName(u"HOL_ID"_s));
    QVERIFY(!calendar->View1->columnByFieldName(u"HOL_HOLDEF"_s)->visible);
    m_office.execute(u"delete from T_HOLIDAYS where HOL_DESCR = 'Απεργία'"_s);
}

// Creates the QApplication that the windows need and runs the slots. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestHolCalendar)
#include "tst_HolCalendar.moc"
