/*
 * Tests the month calendar widget with fixed dates around March 2026, so that the expected
 * weekdays can be worked out by hand. Each test builds its own navigator, sets the first month and
 * then reads back periods, day rectangles or the selection. Signals are connected after that
 * setup, so what the lambdas record comes from the step under test. Mouse positions come from
 * dayRect, which ties the clicks to the layout instead of fixed pixels.
 */
#include "Oxal_DateNavigator.h"

#include <QSplitter>
#include <QtTest>

class TestDateNavigator : public QObject
{
    Q_OBJECT

private slots:
    void twoRowsShowTwoMonthsAndTheirAdjacentDays();
    void nextMonthSignalsOnePeriodChange();
    void clicksSelectDaysAndRanges();
    void goToDateBringsItsMonth();
    void splitterKeepsEveryWeekday_data();
    void splitterKeepsEveryWeekday();
};

void TestDateNavigator::twoRowsShowTwoMonthsAndTheirAdjacentDays()
{
    TOxalDateNavigator navigator;
    navigator.setFirstMonth(QDate(2026, 3, 1));
    navigator.setMonthGrid(2, 1);
    QCOMPARE(navigator.monthCount(), 2);
    QCOMPARE(navigator.monthsStart(), QDate(2026, 3, 1));
    QCOMPARE(navigator.monthsEnd(), QDate(2026, 4, 30));
    QCOMPARE(navigator.visibleStart(), QDate(2026, 2, 23)); // the Monday before Sunday 1 March
    QCOMPARE(navigator.visibleEnd(), QDate(2026, 5, 10));   // six weeks of April's calendar
    QVERIFY(navigator.dayRect(QDate(2026, 2, 23)).isValid());
    QVERIFY(navigator.dayRect(QDate(2026, 5, 10)).isValid());
    QVERIFY(!navigator.dayRect(QDate(2026, 2, 22)).isValid());
    // 31 March and 1 April are the Tuesday and Wednesday of one week, so inside a single calendar
    // they would share a top. The check passes only if each date is placed in its own month's
    // calendar.
    QVERIFY(navigator.dayRect(QDate(2026, 4, 1)).top() > navigator.dayRect(QDate(2026, 3, 31)).top());
}

void TestDateNavigator::nextMonthSignalsOnePeriodChange()
{
    TOxalDateNavigator navigator;
    navigator.setFirstMonth(QDate(2026, 3, 1));
    navigator.setMonthGrid(2, 1);
    QList<QPair<QDate, QDate>> periods;
    connect(&navigator, &TOxalDateNavigator::periodChanged,
            [&](const QDate &start, const QDate &end) { periods.append({start, end}); });
    navigator.nextMonth();
    QCOMPARE(periods.size(), 1);
    // The grid moves on by one month, not by the two it shows: April now comes first, and 30 March
    // is the Monday before Wednesday 1 April.
    QCOMPARE(periods.front().first, QDate(2026, 3, 30));
    QCOMPARE(periods.front().second, navigator.visibleEnd());
    QCOMPARE(navigator.monthsStart(), QDate(2026, 4, 1));
}

void TestDateNavigator::clicksSelectDaysAndRanges()
{
    TOxalDateNavigator navigator;
    navigator.setFirstMonth(QDate(2026, 3, 1));
    // Day rectangles and clicks need a laid out, exposed widget.
    navigator.resize(navigator.sizeHint());
    navigator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&navigator, 60000));
    QList<QDate> firsts;
    connect(&navigator, &TOxalDateNavigator::selectionChanged,
            [&](const QDate &first, const QDate &) { firsts << first; });
    QTest::mouseClick(&navigator, Qt::LeftButton, {}, navigator.dayRect(QDate(2026, 3, 10)).center());
    QTest::mouseClick(&navigator, Qt::LeftButton, Qt::ShiftModifier, navigator.dayRect(QDate(2026, 3, 12)).center());
    QCOMPARE(navigator.firstSelected(), QDate(2026, 3, 10));
    QCOMPARE(navigator.lastSelected(), QDate(2026, 3, 12));
    // One signal for each click: the plain one and the one with Shift.
    QCOMPARE(firsts.size(), 2);
    QCOMPARE(navigator.dayAt(navigator.dayRect(QDate(2026, 2, 24)).center()), QDate(2026, 2, 24));
}

void TestDateNavigator::goToDateBringsItsMonth()
{
    TOxalDateNavigator navigator;
    navigator.setFirstMonth(QDate(2026, 3, 1));
    int periods = 0;
    connect(&navigator, &TOxalDateNavigator::periodChanged, [&] { ++periods; });
    navigator.goToDate(QDate(2026, 3, 20));
    // 20 March is already on show, so the selection moves without a period change; 4 July is not,
    // and makes its month the first.
    QCOMPARE(periods, 0);
    navigator.goToDate(QDate(2026, 7, 4));
    QCOMPARE(periods, 1);
    QCOMPARE(navigator.monthsStart(), QDate(2026, 7, 1));
    QCOMPARE(navigator.firstSelected(), QDate(2026, 7, 4));
    navigator.goToToday();
    QCOMPARE(navigator.firstSelected(), QDate::currentDate());
}

// Beside a wide neighbour in a splitter, as the diary places it.
void TestDateNavigator::splitterKeepsEveryWeekday_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("one month") << 1 << 1;
    QTest::newRow("two side by side") << 1 << 2;
}

void TestDateNavigator::splitterKeepsEveryWeekday()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QSplitter splitter;
    // The splitter takes ownership of the widgets added to it, so neither is deleted here.
    auto *wide = new QWidget;
    wide->setMinimumWidth(200);
    splitter.addWidget(wide);
    auto *navigator = new TOxalDateNavigator;
    navigator->setFirstMonth(QDate(2026, 3, 1));
    navigator->setMonthGrid(rows, columns);
    splitter.addWidget(navigator);
    // Asks for almost no width for the navigator; only its own minimum can keep it wider.
    splitter.setSizes({1000, 10});
    splitter.resize(500, 400);
    splitter.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splitter, 60000));
    // The last month's calendar ends on a Sunday, its last column.
    const QRect lastSunday = navigator->dayRect(navigator->visibleEnd());
    // Must come first: a null rectangle has a right edge of -1 and would pass the width check
    // below.
    QVERIFY(lastSunday.isValid());
    QVERIFY2(lastSunday.right() < navigator->width(),
             qPrintable(QStringLiteral("%1 of %2").arg(lastSunday.right()).arg(navigator->width())));
}

QTEST_MAIN(TestDateNavigator)
#include "tst_DateNavigator.moc"
