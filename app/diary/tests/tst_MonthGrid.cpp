// The printed month calendar: where the 1st falls, the adjacent months'
// days in red, today in bold (also among the adjacent days) and the
// weekday row.

#include <Vell_MonthGrid.h>

#include <QDate>
#include <QTest>

using namespace Qt::StringLiterals;

// These tests need no office or desk. Today's date is handed to the grid as an argument, so the
// results do not depend on the day they are run.
class TestMonthGrid : public QObject
{
    Q_OBJECT
private slots:
    void cellsOfTheMonth_data();
    void cellsOfTheMonth();
    void aMondayMonthHasNoEarlierDays();
};

void TestMonthGrid::cellsOfTheMonth_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cellMonth");
    // Lies outside every grid that uses it, so no cell turns bold by chance.
    const QDate far(2030, 7, 7);
    // Row 0 holds the weekday names, rows 1 to 6 the weeks, and columns 1 to 7 run from Monday to
    // Sunday. 1 June 2026 is a Monday, hence row 1, column 1.
    QTest::newRow("June 2026 starts in column 1") << 2026 << 6 << far << 1 << 1 << u"1"_s << 6;
    // 1 February 2026 is a Sunday and takes column 7, so the six cells before it hold 26 to 31
    // January.
    QTest::newRow("Sunday start: last January day red") << 2026 << 2 << far << 1 << 6 << u"<font color=red>31</font>"_s << 1;
    QTest::newRow("Sunday start: first January day red") << 2026 << 2 << far << 1 << 1 << u"<font color=red>26</font>"_s << 1;
    QTest::newRow("Sunday start: 1 in column 7") << 2026 << 2 << far << 1 << 7 << u"1"_s << 2;
    // February 2027 starts on a Monday and has 28 days, filling rows 1 to 4 exactly. Rows 5 and 6
    // are then 1 to 14 March.
    QTest::newRow("February 2027: 1 March in row 5") << 2027 << 2 << far << 5 << 1 << u"<font color=red>1</font>"_s << 3;
    QTest::newRow("February 2027: 14 March ends row 6") << 2027 << 2 << far << 6 << 7 << u"<font color=red>14</font>"_s << 3;
    QTest::newRow("February 2027: 28 February ends row 4") << 2027 << 2 << far << 4 << 7 << u"28"_s << 2;
    // The cell's month wraps at the turn of the year, from 12 to 1 here and from 1 to 12 in the
    // next row.
    QTest::newRow("December: January of the next year") << 2026 << 12 << far << 5 << 5 << u"<font color=red>1</font>"_s << 1;
    QTest::newRow("January: December of the year before") << 2027 << 1 << far << 1 << 1 << u"<font color=red>28</font>"_s << 12;
    QTest::newRow("today bold") << 2026 << 6 << QDate(2026, 6, 17) << 3 << 3 << u"<b>17</b>"_s << 6;
    // For today the bold mark replaces the red one; the two are not combined.
    QTest::newRow("today bold among next month's days") << 2027 << 2 << QDate(2027, 3, 5) << 5 << 5 << u"<b>5</b>"_s << 3;
    QTest::newRow("today bold among last month's days") << 2026 << 2 << QDate(2026, 1, 30) << 1 << 5 << u"<b>30</b>"_s << 1;
    // The names belong to no month, so their cells carry month 0.
    QTest::newRow("weekday row starts on Monday") << 2026 << 6 << far << 0 << 1 << u"Δε"_s << 0;
    QTest::newRow("weekday row: Wednesday") << 2026 << 6 << far << 0 << 3 << u"Τε"_s << 0;
    QTest::newRow("weekday row ends on Sunday") << 2026 << 6 << far << 0 << 7 << u"Κυ"_s << 0;
}

void TestMonthGrid::cellsOfTheMonth()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QDate, today);
    QFETCH(int, row);
    QFETCH(int, column);
    TVell_MonthGrid grid;
    Vell_MakeMonthGrid(year, month, grid, today);
    // QTEST fetches the expected value from the named data column itself, so text and cellMonth
    // are not fetched above.
    QTEST(grid.at(row, column).text, "text");
    QTEST(grid.at(row, column).month, "cellMonth");
}

void TestMonthGrid::aMondayMonthHasNoEarlierDays()
{
    TVell_MonthGrid grid;
    // A today far from June 2026 keeps the markup out, so each text is the bare day number and
    // equals its column.
    Vell_MakeMonthGrid(2026, 6, grid, QDate(2030, 1, 1));
    for (int column = 1; column <= 7; ++column) {
        QCOMPARE(grid.at(1, column).month, 6);
        QCOMPARE(grid.at(1, column).text, QString::number(column));
    }
    const QStringList names = {u"Δε"_s, u"Τρ"_s, u"Τε"_s, u"Πε"_s, u"Πα"_s, u"Σα"_s, u"Κυ"_s};
    for (int column = 1; column <= 7; ++column)
        QCOMPARE(grid.at(0, column).text, names.at(column - 1));
}

QTEST_MAIN(TestMonthGrid)
#include "tst_MonthGrid.moc"
