// Legal deadlines against a real server over the demo office, with the demo's
// holiday definitions generated for 2025 and 2026: every expected date was
// counted by hand from the counting rules and is kept here as a literal. The
// regions are the demo's places tree (Ελλάδα, Αττική, Κεντρική Μακεδονία with
// Thessaloniki's Saint Demetrius) with one region added under Κεντρική
// Μακεδονία; the calculator window is driven on the offscreen platform.

#include <Tavrion_TestDesk.h>
#include <Tavrion_TestWindows.h>

#include <Oxal_BitBtn.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MainFormF.h>
#include <Oxal_TableImage.h>
#include <Oxal_MessageRecorder.h>
#include <Oxal_NumEdit.h>
#include <Oxal_WindLib.h>
#include <Vell_CalcDateLimits.h>
#include <Vell_CalcDatesLim.h>
#include <Vell_HolCalendar.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// One row of the visited-days table in comparable form. In the cases below dayClass is 0 for a
// counted day, 1 for a weekend and 2 for a holiday; number is the running count of the day.
struct TVisitedDay {
    QDate date;
    int dayClass = 0;
    QVariant number;
};

// Reads the table by row index, in its stored order, so tests can check the direction in which the
// days were examined as well as their content.
QList<TVisitedDay> visitedDays(const TOxalDataSet &table)
{
    QList<TVisitedDay> days;
    const int date = table.fieldIndex(u"C_DATE"_s), attr = table.fieldIndex(u"C_ATTR"_s),
              number = table.fieldIndex(u"C_NUM"_s);
    // A null C_NUM becomes an invalid QVariant rather than 0, so a test can tell "not counted"
    // from a number by isNull().
    for (int row = 0; row < table.recordCount(); ++row)
        days.append({table.valueAt(row, date).toDate(), table.valueAt(row, attr).toInt(),
                     table.isNullAt(row, number) ? QVariant() : table.valueAt(row, number)});
    return days;
}

// Gives the description of the first row with that date. A day that is not listed gives an empty
// string, so a comparison with an expected text also fails when the row is missing.
QString visitedDescr(const TOxalDataSet &table, const QDate &day)
{
    const int date = table.fieldIndex(u"C_DATE"_s), descr = table.fieldIndex(u"C_DESCR"_s);
    for (int row = 0; row < table.recordCount(); ++row)
        if (table.valueAt(row, date).toDate() == day)
            return table.valueAt(row, descr).toString();
    return {};
}

} // namespace

// Two layers are tested. The count() cases call Calc_DateLimit directly on the generated holidays,
// while the calculator cases drive the window that shows the same result and days. The server,
// desk, main window and holidays are set up once and shared, so a test that adds holidays has to
// remove them again.
class TestCalcDateLimits : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void handCountedDeadlines_data();
    void handCountedDeadlines();
    void workingDayListsEveryDayExamined();
    void calendarDaysListOnlyTheLastStep();
    void augustNotCountedIsListed();
    void strikeOfAnotherRegionHidesNothing_data();
    void strikeOfAnotherRegionHidesNothing();
    void courtGivesTheRegionWhenNoneIsChosen();
    void calculatorShowsTheResultAndTheDays();
    void calculatorRestoresItsDirection();

private:
    int regionId(const QString &name);
    QDate count(const QDate &start, int days, int flags, const QString &region, TOxalDataSet *visited = nullptr);
    TCalcDatesLim *openCalculator();

    // The members are declared in order of dependence: the desk is built on the office, and the
    // main window is shown after the login. C++ destroys them in reverse, which keeps the office
    // alive until the others are gone.
    TTestOffice m_office;
    std::unique_ptr<TTestDesk> m_demo;
    std::unique_ptr<TOxalMainFormF> m_main;
    std::unique_ptr<TOxalMessageRecorder> m_messages;
};

// Order matters here: the server starts first, the extra region goes in before the desk logs in,
// and the main window must exist before the holiday calendar opens. The Greek locale is set
// because later cases compare Greek day names such as "Τρίτη" and "Παρ".
void TestCalcDateLimits::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    QVERIFY2(m_office.start(), qPrintable(m_office.errorText()));
    m_office.execute(u"insert into T_VARCATEG (VC_ID, VC_PERIG, VC_KOD, VC_CATEG, VC_USED) "
                     u"values (gen_id(GEN_VC_ID, 1), 'Χαλκιδική', '010020010000', 1, '+')"_s);
    m_demo = std::make_unique<TTestDesk>(m_office, u"PC-DEMO"_s);
    QVERIFY(m_demo->logIn(u"DEMO"_s, TTestOffice::demoPassword()));
    m_main = Test_ShowMainForm(1200, 800);
    // The calendar needs its own recorder because m_messages is created only in init(), which
    // QtTest runs after this function.
    const TOxalMessageRecorder quiet;
    // The demo definitions for the two years of the cases, and no strike.
    Vell_ShowHolCalendar();
    auto *calendar = qobject_cast<THolCalF *>(Find_WindowForm(THolCalF::WindowKind, 0));
    QVERIFY(calendar);
    // Starts at 2025 and covers two years, which the count of 26 rows for 2025 and 2026 confirms.
    // If the generation came out differently, the run would stop here instead of failing later on
    // single deadlines.
    calendar->Do_Calculate_Holidays(2025, 2, true);
    calendar->immed_exit = true;
    calendar->CloseWindow();
    QCOMPARE(m_office.query(u"select count(*) from T_HOLIDAYS where HOL_YEAR in (2025, 2026)"_s).rows.at(0).at(0).toInt(), 26);
}

// Releases in reverse order of creation: the window goes first, then the current desk is
// forgotten, and the desk object is destroyed last, so nothing current points to it afterwards.
void TestCalcDateLimits::cleanupTestCase()
{
    m_main.reset();
    Test_ForgetCurrentDesk();
    m_demo.reset();
}

// QtTest runs this before each test function and again before each data row, so no recorded
// message carries over from one row to the next.
void TestCalcDateLimits::init()
{
    Test_BeginWindowTest(*m_demo, *m_main);
    m_messages = std::make_unique<TOxalMessageRecorder>();
}

// The calculator is discarded while the recorder still exists, so a message raised during closing
// is still caught by it. A test may therefore return early with its window open.
void TestCalcDateLimits::cleanup()
{
    Test_DiscardWindowOfKind(TCalcDatesLim::WindowKind);
    m_messages.reset();
}

// An empty name gives 0, the value for "no region", and an unknown name gives -1. The data-driven
// test checks for >= 0 first, so a misspelt region is reported as such and not as a wrong date.
int TestCalcDateLimits::regionId(const QString &name)
{
    if (name.isEmpty())
        return 0;
    const TOxalTableImage found =
        m_office.query(u"select VC_ID from T_VARCATEG where VC_CATEG = 1 and VC_PERIG = ?"_s, {name});
    return found.rows.isEmpty() ? -1 : found.rows.at(0).at(0).toInt();
}

// Uses a fresh holiday query for each count, so no holidays read for an earlier case are reused.
// Without a visited table only the resulting date is produced.
QDate TestCalcDateLimits::count(const QDate &start, int days, int flags, const QString &region, TOxalDataSet *visited)
{
    TOxalKbmClientQuery holidays;
    m_demo->client.dm.Assign_Queries({&holidays});
    return Calc_DateLimit(holidays, days, regionId(region), visited, flags, start);
}

// The flags are bits, as the cases combine them: 1 counts working days instead of calendar days, 2
// counts backwards, 4 leaves August out. So 3 is working days backwards and 5 is working days
// without August. Counting starts on the day next to the start, which is itself not counted.
void TestCalcDateLimits::handCountedDeadlines_data()
{
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QDate>("result");
    QTest::newRow("1 working day over Easter") << QDate(2025, 4, 17) << 1 << 1 << QString() << QDate(2025, 4, 22);
    // 16 April plus 3 is Saturday 19 April. A calendar deadline that lands on a closed day moves
    // on past Easter Sunday and Easter Monday to Tuesday 22 April.
    QTest::newRow("3 calendar days onto Easter") << QDate(2025, 4, 16) << 3 << 0 << QString() << QDate(2025, 4, 22);
    // Backwards the deadline lies beyond the full days, so five days need six steps: 6, 5 and 4
    // March, then 28, 27 and 26 February, with Clean Monday 3 March and the weekend skipped.
    QTest::newRow("5 working days back over Clean Monday") << QDate(2025, 3, 7) << 5 << 3 << QString() << QDate(2025, 2, 26);
    QTest::newRow("1 working day over Whit Monday") << QDate(2025, 6, 6) << 1 << 1 << QString() << QDate(2025, 6, 10);
    // The extra day applies to calendar days too: eleven steps back from 21 April reach Good
    // Friday, 10 April, and the result moves on in the same direction to Thursday 9 April.
    QTest::newRow("10 calendar days back onto Good Friday") << QDate(2026, 4, 21) << 10 << 2 << QString() << QDate(2026, 4, 9);
    // Five working days fit in July, the 25th and the 28th to the 31st. The sixth is Monday 1
    // September and the fifteenth is 12 September.
    QTest::newRow("15 working days without August") << QDate(2025, 7, 24) << 15 << 5 << QString() << QDate(2025, 9, 12);
    // Eleven days run up to 31 July and the remaining nineteen start on 1 September, which gives
    // 19 September.
    QTest::newRow("30 calendar days without August") << QDate(2025, 7, 20) << 30 << 4 << QString() << QDate(2025, 9, 19);
    QTest::newRow("1 working day from the end of July") << QDate(2026, 7, 31) << 1 << 5 << QString() << QDate(2026, 9, 1);
    // 26 October 2026 is a Monday, so the local holiday decides between the 26th and the 27th. A
    // region takes the holidays of the places above it, as Χαλκιδική does, but not of those below
    // it, as Ελλάδα shows. With no region at all the local holiday still counts.
    QTest::newRow("Saint Demetrius in Thessaloniki") << QDate(2026, 10, 23) << 1 << 1 << u"Κεντρική Μακεδονία"_s
                                                     << QDate(2026, 10, 27);
    QTest::newRow("Saint Demetrius under Thessaloniki") << QDate(2026, 10, 23) << 1 << 1 << u"Χαλκιδική"_s
                                                        << QDate(2026, 10, 27);
    QTest::newRow("Saint Demetrius without region") << QDate(2026, 10, 23) << 1 << 1 << QString() << QDate(2026, 10, 27);
    QTest::newRow("no Saint Demetrius in Athens") << QDate(2026, 10, 23) << 1 << 1 << u"Αττική"_s << QDate(2026, 10, 26);
    QTest::newRow("no Saint Demetrius in all Greece") << QDate(2026, 10, 23) << 1 << 1 << u"Ελλάδα"_s
                                                      << QDate(2026, 10, 26);
    QTest::newRow("10 calendar days onto Christmas") << QDate(2026, 12, 15) << 10 << 0 << QString() << QDate(2026, 12, 28);
    QTest::newRow("5 calendar days onto New Year") << QDate(2025, 12, 27) << 5 << 0 << QString() << QDate(2026, 1, 2);
    QTest::newRow("20 working days over the Annunciation") << QDate(2026, 3, 2) << 20 << 1 << QString() << QDate(2026, 3, 31);
    QTest::newRow("start on a holiday never examined") << QDate(2025, 4, 21) << 1 << 1 << QString() << QDate(2025, 4, 22);
    QTest::newRow("0 working days count as 1") << QDate(2026, 3, 6) << 0 << 1 << QString() << QDate(2026, 3, 9);
    QTest::newRow("-3 working days count as 1") << QDate(2026, 3, 6) << -3 << 1 << QString() << QDate(2026, 3, 9);
    // The result is the first working day back, not the second. That agrees with the extra
    // backward day being added before the lower bound is applied: -1 + 1 = 0, which is raised to
    // 1.
    QTest::newRow("-1 working days back count as 1") << QDate(2026, 3, 10) << -1 << 3 << QString() << QDate(2026, 3, 9);
    // One calendar day from Friday 6 March is a Saturday, so the result still moves to Monday the
    // 9th.
    QTest::newRow("0 calendar days count as 1") << QDate(2026, 3, 6) << 0 << 0 << QString() << QDate(2026, 3, 9);
}

void TestCalcDateLimits::handCountedDeadlines()
{
    QFETCH(QDate, start);
    QFETCH(int, days);
    QFETCH(int, flags);
    QFETCH(QString, region);
    QFETCH(QDate, result);
    QVERIFY(regionId(region) >= 0);
    QCOMPARE(count(start, days, flags, region), result);
}

void TestCalcDateLimits::workingDayListsEveryDayExamined()
{
    TOxalDataSet visited;
    Vell_DefineCalcDatesTable(visited);
    QCOMPARE(count(QDate(2025, 4, 17), 1, 1, QString(), &visited), QDate(2025, 4, 22));
    const QList<TVisitedDay> days = visitedDays(visited);
    QCOMPARE(days.size(), 5);
    // Easter Sunday is expected as class 1, a weekend, and not as a holiday. Only the last of the
    // five days carries a number, because the four before it were examined without being counted.
    const QList<std::pair<QDate, int>> expected = {{QDate(2025, 4, 18), 2}, {QDate(2025, 4, 19), 1},
                                                   {QDate(2025, 4, 20), 1}, {QDate(2025, 4, 21), 2},
                                                   {QDate(2025, 4, 22), 0}};
    for (int i = 0; i < days.size(); ++i) {
        QCOMPARE(days[i].date, expected[i].first);
        QCOMPARE(days[i].dayClass, expected[i].second);
        QCOMPARE(days[i].number.isNull(), i < 4);
    }
    QCOMPARE(days.last().number.toInt(), 1);
    QCOMPARE(visitedDescr(visited, QDate(2025, 4, 18)), u"Μεγάλη Παρασκευή"_s);
    QCOMPARE(visitedDescr(visited, QDate(2025, 4, 19)), u"Σαββατ/κο"_s);
    QCOMPARE(visitedDescr(visited, QDate(2025, 4, 22)), u"Συνυπολογιζόμενη"_s);
    // Backwards the list runs to earlier dates.
    count(QDate(2025, 3, 7), 5, 3, QString(), &visited);
    const QList<TVisitedDay> back = visitedDays(visited);
    QCOMPARE(back.first().date, QDate(2025, 3, 6));
    QCOMPARE(back.last().date, QDate(2025, 2, 26));
    QCOMPARE(back.last().number.toInt(), 6);
    QCOMPARE(visitedDescr(visited, QDate(2025, 3, 3)), u"Καθαρά Δευτέρα"_s);
}

// Calendar days are reached by a jump, so 17 and 18 April are not listed. The list begins at the
// landing day, 19 April, and ends at the first open day, which has the number 1 although three
// days were asked for.
void TestCalcDateLimits::calendarDaysListOnlyTheLastStep()
{
    TOxalDataSet visited;
    Vell_DefineCalcDatesTable(visited);
    QCOMPARE(count(QDate(2025, 4, 16), 3, 0, QString(), &visited), QDate(2025, 4, 22));
    const QList<TVisitedDay> days = visitedDays(visited);
    QCOMPARE(days.size(), 4);
    QCOMPARE(days.first().date, QDate(2025, 4, 19));
    QCOMPARE(days.last().date, QDate(2025, 4, 22));
    QCOMPARE(days.last().number.toInt(), 1);
}

// A weekend or holiday inside August keeps its own description: 2 August is a Saturday and the
// 15th a named holiday. Only an otherwise working day such as Monday 4 August gets the August
// text.
void TestCalcDateLimits::augustNotCountedIsListed()
{
    TOxalDataSet visited;
    Vell_DefineCalcDatesTable(visited);
    QCOMPARE(count(QDate(2025, 7, 24), 15, 5, QString(), &visited), QDate(2025, 9, 12));
    QCOMPARE(visitedDescr(visited, QDate(2025, 8, 4)), u"Αύγουστος (αγνοείται)"_s);
    QCOMPARE(visitedDescr(visited, QDate(2025, 8, 2)), u"Σαββατ/κο"_s);
    QCOMPARE(visitedDescr(visited, QDate(2025, 8, 15)), u"Κοίμηση της Θεοτόκου"_s);
}

// Both insertion orders are tried because two rows share one date: picking the first row found for
// that date would pass in one order and fail in the other.
void TestCalcDateLimits::strikeOfAnotherRegionHidesNothing_data()
{
    QTest::addColumn<QStringList>("order");
    QTest::newRow("Patras first") << QStringList{u"Δυτική Ελλάδα"_s, u"Κεντρική Μακεδονία"_s};
    QTest::newRow("Thessaloniki first") << QStringList{u"Κεντρική Μακεδονία"_s, u"Δυτική Ελλάδα"_s};
}

void TestCalcDateLimits::strikeOfAnotherRegionHidesNothing()
{
    QFETCH(QStringList, order);
    for (const QString &region : order)
        m_office.execute(u"insert into T_HOLIDAYS (HOL_DATE, HOL_YEAR, HOL_DESCR, HOL_PLACE, HOL_HOLDEF) "
                         u"values ('2026-11-04', 2026, ?, ?, 1)"_s,
                         {u"Αποχή "_s + region, regionId(region)});
    TOxalDataSet visited;
    Vell_DefineCalcDatesTable(visited);
    const QDate result = count(QDate(2026, 11, 3), 1, 1, u"Κεντρική Μακεδονία"_s, &visited);
    // The rows are removed before the comparisons, since a failing QCOMPARE returns at once and
    // would leave the strikes in the shared database.
    m_office.execute(u"delete from T_HOLIDAYS where HOL_DATE = '2026-11-04'"_s);
    QCOMPARE(result, QDate(2026, 11, 5));
    QCOMPARE(visitedDescr(visited, QDate(2026, 11, 4)), u"Αποχή Κεντρική Μακεδονία"_s);
}

// Answers reach the calculator through Var_Arr[0], so the id is set before each CallBack. While no
// region is chosen, the court supplies it; once one is chosen it takes precedence, although the
// court is still set.
void TestCalcDateLimits::courtGivesTheRegionWhenNoneIsChosen()
{
    TCalcDatesLim *calculator = openCalculator();
    const int court = m_office.query(u"select MPL_ID from T_MPL where MPL_NAME = 'Πρωτοδικείο Θεσσαλονίκης'"_s)
                          .rows.at(0).at(0).toInt();
    Appl_Info->Var_Arr[0] = court;
    calculator->CallBack(nullptr, TCalcDatesLim::CourtAnswer, nullptr);
    QCOMPARE(calculator->CourtB->text(), u"Πρωτοδικείο Θεσσαλονίκης"_s);
    QCOMPARE(calculator->EffectiveRegion(), regionId(u"Κεντρική Μακεδονία"_s));
    Appl_Info->Var_Arr[0] = regionId(u"Αττική"_s);
    calculator->CallBack(nullptr, TCalcDatesLim::RegionAnswer, nullptr);
    QCOMPARE(calculator->EffectiveRegion(), regionId(u"Αττική"_s));
    QVERIFY(calculator->RegionB->text().contains(u"Αττική"_s));
}

TCalcDatesLim *TestCalcDateLimits::openCalculator()
{
    Vell_ShowCalcDateLimits();
    return Test_ShownWindow<TCalcDatesLim>();
}

void TestCalcDateLimits::calculatorShowsTheResultAndTheDays()
{
    TCalcDatesLim *calculator = openCalculator();
    QVERIFY(calculator);
    QCOMPARE(calculator->DirectionCB->currentData().toInt(), int(TCalcDatesLim::Forwards));
    QCOMPARE(calculator->InfoL->text(), u"(O υπολογισμός ξεκινά από την επόμενη ημέρα...)"_s);
    QCOMPARE(calculator->DaysE->Value(), 15.0);
    // Both ids are cleared so the result does not depend on what the window opened with.
    calculator->RegionB->IntValue = 0;
    calculator->CourtB->IntValue = 0;
    calculator->DateE->SetDate(Oxal_EncodeDate(2025, 4, 17));
    calculator->DaysE->SetValue(1);
    calculator->WorkingCB->setChecked(true);
    QVERIFY(calculator->View1->columnByFieldName(u"C_NUM"_s)->visible);
    QTest::mouseClick(calculator->DoCalcB, Qt::LeftButton);
    QCOMPARE(calculator->ResultL->GetFullHTMLText(), u"Η προσθεσμία λήγει την <br>   <b>Τρίτη, 22.04.2025</b>"_s);
    QCOMPARE(calculator->View1->rowCount(), 5);
    QTableView *table = calculator->View1->table();
    // The highlight of a selected or current row would cover the row colour read below, so both
    // are removed before the picture is taken.
    table->clearSelection();
    table->setCurrentIndex({});
    const int date = calculator->View1->indexOfColumn(calculator->View1->columnByFieldName(u"C_DATE"_s));
    QCOMPARE(calculator->View1->displayText(0, date), u"18.04.2025, Παρ"_s);
    const QImage shot = table->viewport()->grab().toImage();
    const auto colourOf = [&](int row) {
        const QModelIndex cell = table->model()->index(calculator->View1->shownRowOfData(row), 0);
        // visualRect is in viewport coordinates, matching the grabbed picture. The sample is taken
        // just inside the top right corner, away from the cell's edge and middle, and
        // shownRowOfData maps the data row to its place in the view.
        return shot.pixelColor(table->visualRect(cell).topRight() + QPoint(-2, 2));
    };
    QCOMPARE(colourOf(0), TCalcDatesLim::HolidayColor);
    QCOMPARE(colourOf(1), TCalcDatesLim::WeekendColor);
    QCOMPARE(colourOf(2), TCalcDatesLim::WeekendColor);
    QCOMPARE(colourOf(3), TCalcDatesLim::HolidayColor);
    QVERIFY(colourOf(4) != TCalcDatesLim::HolidayColor && colourOf(4) != TCalcDatesLim::WeekendColor);
    // The switch to calendar days goes through the keyboard, so the checkbox needs the focus. The
    // number column then has to leave both the grid and the column chooser.
    calculator->WorkingCB->setFocus();
    QTest::keyClick(calculator->WorkingCB, Qt::Key_Space);
    QVERIFY(!calculator->WorkingCB->isChecked());
    QVERIFY(!calculator->View1->columnByFieldName(u"C_NUM"_s)->visible);
    QVERIFY(!calculator->View1->columnByFieldName(u"C_NUM"_s)->offeredInChooser());
}

void TestCalcDateLimits::calculatorRestoresItsDirection()
{
    TCalcDatesLim *calculator = openCalculator();
    calculator->DirectionCB->setCurrentIndex(1);
    calculator->immed_exit = true;
    calculator->CloseWindow();
    // The closed window is destroyed through a posted event. Handling it here makes the next
    // openCalculator() build a new window that reads the saved direction.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    calculator = openCalculator();
    QCOMPARE(calculator->DirectionCB->currentData().toInt(), int(TCalcDatesLim::Backwards));
    QCOMPARE(calculator->InfoL->text(),
             u"(O υπολογισμός ξεκινά από την προηγούμενη ημέρα και αφορά ΠΛΗΡΕΙΣ ημέρες...)"_s);
    QCOMPARE(calculator->Flags() & DateLimit_Backwards, int(DateLimit_Backwards));
    // 7 is not a direction the list offers, so restoring it has to fall back to forwards instead
    // of leaving the list without a choice.
    calculator->IniWriteInteger(u"Direction"_s, 7);
    calculator->RestoreSettings();
    QCOMPARE(calculator->DirectionCB->currentData().toInt(), int(TCalcDatesLim::Forwards));
}

QTEST_MAIN(TestCalcDateLimits)
#include "tst_CalcDateLimits.moc"
