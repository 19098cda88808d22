/*
 * Drives a month calendar and the popup that hosts it, through dates set in code, key presses and
 * clicks on computed cell rectangles. Dates travel as day numbers with a fraction for the time,
 * and are compared as QDate where the day matters. Signal spies are attached after the starting
 * date is set, so they count just the step under test. February 2016 serves as the usual month
 * because it has 29 days and starts on a Monday, which makes cell number and day number equal when
 * weeks start on Monday.
 */
#include "ControlsTestSupport.h"
#include "Oxal_Calendar.h"
#include "Oxal_DateTime.h"
#include "Oxal_DtCalPop.h"
#include "Oxal_FrameworkTexts.h"

#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

class TestCalendar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void february2016Cells_data();
    void february2016Cells();
    void isoWeekNumbers_data();
    void isoWeekNumbers();
    void keySteps_data();
    void keySteps();
    void spaceGoesToTheInjectedToday();
    void clickOnADaySelectsItAndReportsTheClick();
    void arrowButtonMovesTheMonth();
    void onlyMonthIgnoresTheGridAndKeepsTheFirst();
    void validDatesStepAlongTheList();
    void dateWrittenAgainChangesNothing();
    void zeroKeepsTheMonthShown();
    void languageNamesReplaceStoredNames();
    void popupCancelBringsBackTheDate();
    void popupEnterAcceptsTheDate();
    void popupOpensAboveNearTheBottom();
};

// Runs once before the tests. The names test expects Greek day and month names, so the locale and
// the framework texts are set up here.
void TestCalendar::initTestCase()
{
    pinGreekLocale();
    Oxal_InitFrameworkTexts();
}

// 1 February 2016 is a Monday. With weeks starting on Monday it stands in cell 1, and with Sunday,
// day 7, it moves to cell 2 behind one blank cell.
void TestCalendar::february2016Cells_data()
{
    QTest::addColumn<int>("startOfWeek");
    QTest::addColumn<int>("firstCell");
    QTest::newRow("Monday") << 1 << 1;
    QTest::newRow("Sunday") << 7 << 2;
}

void TestCalendar::february2016Cells()
{
    QFETCH(int, startOfWeek);
    QFETCH(int, firstCell);
    TOxalCalendar calendar;
    calendar.SetStartOfWeek(startOfWeek);
    calendar.SetDate(Oxal_EncodeDate(2016, 2, 10));
    // The grid has six weeks of seven cells, and a cell outside the month reports 0. With the
    // first day in cell 2, cell 30 holds 30 - 2 + 1 = 29 and cell 31 is blank.
    for (int cell = 1; cell <= 42; ++cell) {
        const int expected = cell >= firstCell && cell < firstCell + 29 ? cell - firstCell + 1 : 0;
        QCOMPARE(calendar.CellDay(cell), expected);
    }
}

// An ISO week belongs to the year of its Thursday. 1 January 2016 is a Friday, so its week counts
// as number 53 of 2015. 31 December 2018 is a Monday whose Thursday is 3 January 2019, hence week
// 1. 4 January falls in week 1 in every year.
void TestCalendar::isoWeekNumbers_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("week");
    QTest::newRow("1 January 2016") << QDate(2016, 1, 1) << 53;
    QTest::newRow("31 December 2018") << QDate(2018, 12, 31) << 1;
    QTest::newRow("4 January 2017") << QDate(2017, 1, 4) << 1;
    QTest::newRow("4 January 2021") << QDate(2021, 1, 4) << 1;
}

void TestCalendar::isoWeekNumbers()
{
    QFETCH(QDate, date);
    QFETCH(int, week);
    QCOMPARE(Oxal_IsoWeekNumber(date), week);
}

// Page keys step a month, Home and End a year, Left a day, Up and Down a week. When the target
// month is shorter, the day is cut to its last one instead of spilling over: 31 March back a month
// gives 29 February in 2016 and 28 February in 2017.
void TestCalendar::keySteps_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("31 Mar PgUp leap") << QDate(2016, 3, 31) << int(Qt::Key_PageUp) << QDate(2016, 2, 29);
    QTest::newRow("31 Mar PgUp") << QDate(2017, 3, 31) << int(Qt::Key_PageUp) << QDate(2017, 2, 28);
    QTest::newRow("31 Jan PgDn leap") << QDate(2016, 1, 31) << int(Qt::Key_PageDown) << QDate(2016, 2, 29);
    QTest::newRow("29 Feb End") << QDate(2016, 2, 29) << int(Qt::Key_End) << QDate(2017, 2, 28);
    QTest::newRow("29 Feb Home") << QDate(2016, 2, 29) << int(Qt::Key_Home) << QDate(2015, 2, 28);
    QTest::newRow("Left") << QDate(2016, 3, 1) << int(Qt::Key_Left) << QDate(2016, 2, 29);
    QTest::newRow("Down") << QDate(2016, 3, 1) << int(Qt::Key_Down) << QDate(2016, 3, 8);
    QTest::newRow("Up") << QDate(2016, 3, 1) << int(Qt::Key_Up) << QDate(2016, 2, 23);
}

void TestCalendar::keySteps()
{
    QFETCH(QDate, from);
    QFETCH(int, key);
    QFETCH(QDate, expected);
    TOxalCalendar calendar;
    calendar.SetDate(Oxal_FromQDate(from));
    QSignalSpy changed(&calendar, &TOxalCalendar::OnDateChange);
    QTest::keyClick(&calendar, Qt::Key(key));
    QCOMPARE(calendar.SelectedDate(), expected);
    // One key press gives one change signal, even when the step also changes the month and cuts
    // the day.
    QCOMPARE(changed.count(), 1);
}

void TestCalendar::spaceGoesToTheInjectedToday()
{
    TOxalCalendar calendar;
    // Today comes from a function the test supplies, so the result does not depend on the clock.
    calendar.SetTodayFunction([] { return QDate(2017, 10, 18); });
    calendar.SetDate(Oxal_EncodeDate(2016, 1, 1));
    QTest::keyClick(&calendar, Qt::Key_Space);
    QCOMPARE(calendar.SelectedDate(), QDate(2017, 10, 18));
}

void TestCalendar::clickOnADaySelectsItAndReportsTheClick()
{
    TOxalCalendar calendar;
    calendar.SetDate(Oxal_EncodeDate(2016, 2, 10));
    calendar.show();
    QSignalSpy clicked(&calendar, &TOxalCalendar::OnDateClick);
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.CellRect(17).center());
    QCOMPARE(calendar.SelectedDate(), QDate(2016, 2, 17));
    QCOMPARE(clicked.count(), 1);
    // Cell 35 lies after day 29 and is blank. Clicking it must neither move the selection nor
    // report a click.
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.CellRect(35).center());
    QCOMPARE(calendar.SelectedDate(), QDate(2016, 2, 17));
    QCOMPARE(clicked.count(), 1);
}

void TestCalendar::arrowButtonMovesTheMonth()
{
    TOxalCalendar calendar;
    calendar.SetDate(Oxal_EncodeDate(2016, 2, 10));
    calendar.show();
    QSignalSpy newMonth(&calendar, &TOxalCalendar::AfterNewMonth);
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.ButtonRect(TOxalCalendar::cbtNextMonth).center());
    // The day of the month is kept while the month moves. The signal carries the first and last
    // day of the new month, which lets a listener load data for that range.
    QCOMPARE(calendar.SelectedDate(), QDate(2016, 3, 10));
    QCOMPARE(newMonth.count(), 1);
    QCOMPARE(newMonth.at(0).at(0).toDouble(), Oxal_EncodeDate(2016, 3, 1));
    QCOMPARE(newMonth.at(0).at(1).toDouble(), Oxal_EncodeDate(2016, 3, 31));
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.ButtonRect(TOxalCalendar::cbtPrevYear).center());
    QCOMPARE(calendar.SelectedDate(), QDate(2015, 3, 10));
}

void TestCalendar::onlyMonthIgnoresTheGridAndKeepsTheFirst()
{
    TOxalCalendar calendar;
    calendar.SetOnlyMonth(true);
    calendar.SetDate(Oxal_EncodeDate(2016, 2, 28));
    calendar.show();
    // In month mode the day cells do not react, so the 28th set in code stays.
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.CellRect(3).center());
    QCOMPARE(calendar.SelectedDate(), QDate(2016, 2, 28));
    QTest::keyClick(&calendar, Qt::Key_Down);
    // Down steps a month here and lands on its first day. A week's step would have given 6 March.
    QCOMPARE(calendar.SelectedDate(), QDate(2016, 3, 1));
    QVERIFY(!calendar.ShowToday());
}

void TestCalendar::validDatesStepAlongTheList()
{
    TOxalCalendar calendar;
    calendar.SetOnlyValidDates(true);
    // The dates are added out of order on purpose of the next check: the list must come back
    // sorted, since the arrow keys walk along it.
    calendar.AddValidDate(QDate(2016, 2, 20));
    calendar.AddValidDate(QDate(2016, 2, 5));
    calendar.AddValidDate(QDate(2016, 2, 12));
    QCOMPARE(calendar.ValidDates(), (QList<QDate>{QDate(2016, 2, 5), QDate(2016, 2, 12), QDate(2016, 2, 20)}));
    calendar.SetDate(Oxal_EncodeDate(2016, 2, 12));
    // Right goes to the next listed date, from the 12th to the 20th, and not to the 13th. At the
    // end of the list it stays where it is.
    QTest::keyClick(&calendar, Qt::Key_Right);
    QCOMPARE(calendar.SelectedDate(), QDate(2016, 2, 20));
    QTest::keyClick(&calendar, Qt::Key_Right);
    QCOMPARE(calendar.SelectedDate(), QDate(2016, 2, 20));
    calendar.show();
    // Cell 10 is 10 February, which is not in the list, so the click is ignored.
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.CellRect(10).center());
    QCOMPARE(calendar.SelectedDate(), QDate(2016, 2, 20));
}

void TestCalendar::dateWrittenAgainChangesNothing()
{
    TOxalCalendar calendar;
    calendar.SetDate(Oxal_EncodeDate(2016, 2, 10));
    QSignalSpy before(&calendar, &TOxalCalendar::BeforeNewMonth);
    QSignalSpy changed(&calendar, &TOxalCalendar::OnDateChange);
    // Adding 0.5 changes the time to noon but not the day. The second write does move to the 11th,
    // yet within the same month and from code, so neither signal is raised; in keySteps a key
    // press does raise the change signal.
    calendar.SetDate(Oxal_EncodeDate(2016, 2, 10) + 0.5);
    calendar.SetDate(Oxal_EncodeDate(2016, 2, 11));
    QCOMPARE(before.count(), 0);
    QCOMPARE(changed.count(), 0);
}

void TestCalendar::zeroKeepsTheMonthShown()
{
    TOxalCalendar calendar;
    calendar.SetDate(Oxal_EncodeDate(2016, 2, 10));
    // Zero stands for no date. The value is stored as 0, but the view stays on the last month
    // instead of jumping to the date that day number 0 would mean.
    calendar.SetDate(0);
    QCOMPARE(calendar.Date(), 0.0);
    QCOMPARE(calendar.ShownMonth(), 2);
    QCOMPARE(calendar.ShownYear(), 2016);
}

void TestCalendar::languageNamesReplaceStoredNames()
{
    TOxalCalendar calendar;
    TDayName stored;
    stored.SetName(0, u"Xx"_s);
    // Assigning stored names does not bring them in: the calendar keeps the names of the language.
    // Days count from 0 for Monday to 6 for Sunday, while months count from 1, so index 5 is May.
    calendar.DayNames()->Assign(stored);
    QCOMPARE(calendar.DayNames()->Name(0), u"Δε"_s);
    QCOMPARE(calendar.DayNames()->Name(6), u"Κυ"_s);
    QCOMPARE(calendar.MonthNames()->Name(5), u"Μάϊος"_s);
    stored.SetName(1, u"Τρίτη"_s);
    // A longer day name is cut to its first two letters.
    QCOMPARE(stored.Name(1), u"Τρ"_s);
}

void TestCalendar::popupCancelBringsBackTheDate()
{
    QWidget window;
    QLineEdit edit(&window);
    QVERIFY(showAndActivate(window));
    TOxalDtCalPop popup(&edit);
    popup.Calendar()->SetDate(Oxal_EncodeDate(2016, 2, 10));
    QSignalSpy closed(&popup, &TOxalDtCalPop::Closed);
    // The date held when the popup opens is the one that Escape restores, so it must be set before
    // this call. Right moves to the 11th and Escape goes back to the 10th, with a single closing
    // signal.
    popup.Popup();
    QTest::keyClick(popup.Calendar(), Qt::Key_Right);
    QTest::keyClick(popup.Calendar(), Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
    QVERIFY(popup.Cancelled());
    QCOMPARE(popup.Calendar()->SelectedDate(), QDate(2016, 2, 10));
}

void TestCalendar::popupEnterAcceptsTheDate()
{
    QWidget window;
    QLineEdit edit(&window);
    QVERIFY(showAndActivate(window));
    TOxalDtCalPop popup(&edit);
    popup.Calendar()->SetDate(Oxal_EncodeDate(2016, 2, 10));
    popup.Popup();
    QTest::keyClick(popup.Calendar(), Qt::Key_Right);
    // Return closes the popup as Escape does, but keeps the 11th and leaves the cancelled flag
    // off.
    QTest::keyClick(popup.Calendar(), Qt::Key_Return);
    QVERIFY(!popup.isVisible());
    QVERIFY(!popup.Cancelled());
    QCOMPARE(popup.Calendar()->SelectedDate(), QDate(2016, 2, 11));
}

void TestCalendar::popupOpensAboveNearTheBottom()
{
    QWidget window;
    QLineEdit edit(&window);
    QVERIFY(showAndActivate(window));
    const QRect screen = edit.screen()->availableGeometry();
    // Forty pixels from the corner leave too little room for a popup 200 wide and 150 high, so
    // both directions have to be corrected. The popup then stands above the edit and is pushed
    // left to stay on the screen.
    window.move(screen.right() - 40, screen.bottom() - 40);
    QCoreApplication::processEvents();
    TOxalDtCalPop popup(&edit);
    const QSize size(200, 150);
    const QPoint at = popup.PlacementFor(size);
    QCOMPARE(at.y(), edit.mapToGlobal(QPoint(0, 0)).y() - size.height());
    QCOMPARE(at.x(), screen.right() - size.width() - 1);
}

QTEST_MAIN(TestCalendar)
#include "tst_Calendar.moc"
