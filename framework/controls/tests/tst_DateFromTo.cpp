#include "ControlsTestSupport.h"
#include "Oxal_DateEdit.h"
#include "Oxal_DateFromTo.h"
#include "Oxal_DatePeriods.h"
#include "Oxal_DateTime.h"
#include "Oxal_FrameworkTexts.h"
#include "Oxal_Menus.h"
#include "Oxal_NDateEdit.h"
#include "Oxal_SqlDateCondition.h"
#include "Oxal_Shape.h"
#include "Oxal_TimeEdit.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>

using namespace Qt::StringLiterals;

class TestDateFromTo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void periods_data();
    void periods();
    void unknownCodesHaveNoPeriod();
    void datePairTakesThePeriodAndTheDayTimes();
    void periodMenuListsEveryCodeInOrder();

    void betweenGivesTheSharedCondition_data();
    void betweenGivesTheSharedCondition();
    void emptyModeAsksForNull();
    void twoOpenLimitsGiveABlank();
    void invalidTextKeepsTheLastValidDate();
    void descriptionForAReportHeader();
    void storedFormRoundTrips();
    void storedFormFallsBackToDefaults();
    void unknownStoredModeGivesNoCondition();
    void threePressesBringBackBetween();
    void modeShowsAndHidesTheParts();
    void periodMenuFillsTheRangePressedLast();
    void narrowLayoutPlacesThePartsInARow();
    void modeBarHintNamesTheThreeModes();
    void aCrowdedLayoutKeepsTheEditsWhole_data();
    void aCrowdedLayoutKeepsTheEditsWhole();

private:
    TOxalDateFromTo *makeRange();
    QWidget *m_window = nullptr;
};

namespace {

QDate october18th2017()
{
    return QDate(2017, 10, 18);
}

TDateTime d(int year, int month, int day)
{
    return Oxal_EncodeDate(year, month, day);
}

} // namespace

void TestDateFromTo::initTestCase()
{
    pinGreekLocale();
    Oxal_InitFrameworkTexts();
}

void TestDateFromTo::init()
{
    m_window = new QWidget;
    m_window->resize(600, 300);
    QVERIFY(showAndActivate(*m_window));
}

void TestDateFromTo::cleanup()
{
    delete m_window;
}

TOxalDateFromTo *TestDateFromTo::makeRange()
{
    auto *range = new TOxalDateFromTo(m_window);
    range->SetTodayFunction(october18th2017);
    range->SetMonthAndDays(true);
    range->SQLField = u"EN_DATE"_s;
    range->show();
    return range;
}

void TestDateFromTo::periods_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("code");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    const QDate wednesday(2017, 10, 18);
    QTest::newRow("101 this week") << wednesday << 101 << QDate(2017, 10, 16) << QDate(2017, 10, 22);
    QTest::newRow("201 last week") << wednesday << 201 << QDate(2017, 10, 9) << QDate(2017, 10, 15);
    QTest::newRow("301 next week") << wednesday << 301 << QDate(2017, 10, 23) << QDate(2017, 10, 29);
    QTest::newRow("41 to Sunday") << wednesday << 41 << wednesday << QDate(2017, 10, 22);
    QTest::newRow("41 on Sunday") << QDate(2017, 10, 22) << 41 << QDate(2017, 10, 22) << QDate(2017, 10, 22);
    QTest::newRow("152 on Wednesday") << wednesday << 152 << QDate(2017, 10, 17) << QDate(2017, 10, 17);
    QTest::newRow("152 on Monday") << QDate(2017, 10, 16) << 152 << QDate(2017, 10, 13) << QDate(2017, 10, 13);
    QTest::newRow("152 on Sunday") << QDate(2017, 10, 22) << 152 << QDate(2017, 10, 20) << QDate(2017, 10, 20);
    QTest::newRow("151 yesterday") << wednesday << 151 << QDate(2017, 10, 17) << QDate(2017, 10, 17);
    QTest::newRow("21 today") << wednesday << 21 << wednesday << wednesday;
    QTest::newRow("24 today and 3") << wednesday << 24 << wednesday << QDate(2017, 10, 21);
    QTest::newRow("61") << wednesday << 61 << wednesday << QDate(2017, 11, 2);
    QTest::newRow("62") << wednesday << 62 << wednesday << QDate(2017, 11, 17);
    QTest::newRow("202 in January") << QDate(2017, 1, 10) << 202 << QDate(2016, 12, 1) << QDate(2016, 12, 31);
    QTest::newRow("206 in January") << QDate(2017, 1, 10) << 206 << QDate(2016, 7, 1) << QDate(2016, 12, 31);
    QTest::newRow("207 in January") << QDate(2017, 1, 10) << 207 << QDate(2016, 1, 1) << QDate(2016, 12, 31);
    QTest::newRow("303 in November") << QDate(2017, 11, 10) << 303 << QDate(2017, 12, 1) << QDate(2018, 1, 31);
    QTest::newRow("302 in November") << QDate(2017, 11, 10) << 302 << QDate(2017, 12, 1) << QDate(2017, 12, 31);
    QTest::newRow("103 in November") << QDate(2017, 11, 10) << 103 << QDate(2017, 11, 1) << QDate(2017, 12, 31);
    QTest::newRow("106 in November") << QDate(2017, 11, 10) << 106 << QDate(2017, 7, 1) << QDate(2017, 12, 31);
    QTest::newRow("104 in May") << QDate(2017, 5, 10) << 104 << QDate(2017, 4, 1) << QDate(2017, 6, 30);
    QTest::newRow("204 in May") << QDate(2017, 5, 10) << 204 << QDate(2017, 2, 1) << QDate(2017, 4, 30);
    QTest::newRow("105 in May") << QDate(2017, 5, 10) << 105 << QDate(2017, 5, 1) << QDate(2017, 8, 31);
    QTest::newRow("105 in April") << QDate(2017, 4, 30) << 105 << QDate(2017, 1, 1) << QDate(2017, 4, 30);
    QTest::newRow("105 in December") << QDate(2017, 12, 1) << 105 << QDate(2017, 9, 1) << QDate(2017, 12, 31);
    QTest::newRow("51 in leap February") << QDate(2016, 2, 15) << 51 << QDate(2016, 2, 15) << QDate(2016, 2, 29);
    QTest::newRow("107") << wednesday << 107 << QDate(2017, 1, 1) << QDate(2017, 12, 31);
    QTest::newRow("307") << wednesday << 307 << QDate(2018, 1, 1) << QDate(2018, 12, 31);
    QTest::newRow("306 in October") << wednesday << 306 << QDate(2017, 11, 1) << QDate(2018, 4, 30);
}

void TestDateFromTo::periods()
{
    QFETCH(QDate, today);
    QFETCH(int, code);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QDate gotFrom, gotTo;
    QVERIFY(Oxal_PeriodDates(code, today, gotFrom, gotTo));
    QCOMPARE(gotFrom, from);
    QCOMPARE(gotTo, to);
}

void TestDateFromTo::unknownCodesHaveNoPeriod()
{
    auto *range = makeRange();
    range->SetDateFrom(d(2017, 1, 1));
    range->SetDateTo(d(2017, 1, 2));
    for (int tag : {0, -1, -2, 108}) {
        QAction item;
        item.setData(tag);
        range->Select_Period_By_Menu(&item);
    }
    QCOMPARE(range->DateFrom(), d(2017, 1, 1));
    QCOMPARE(range->DateTo(), d(2017, 1, 2));
}

void TestDateFromTo::datePairTakesThePeriodAndTheDayTimes()
{
    TOxalNDateEdit from(m_window), to(m_window);
    from.SetTodayFunction(october18th2017);
    TOxalTimeEdit fromTime(m_window), toTime(m_window);
    fromTime.SetValue(0.5);
    TOxalMenuItem item;
    item.SetTag(101);
    Set_DatePair_ByPeriodMenu(&from, &to, &fromTime, &toTime, &item);
    QCOMPARE(Oxal_ToQDate(from.Date()), QDate(2017, 10, 16));
    QCOMPARE(Oxal_ToQDate(to.Date()), QDate(2017, 10, 22));
    QCOMPARE(fromTime.text(), u"00:00"_s);
    QCOMPARE(toTime.StoredValue(), Oxal_EncodeTime(23, 59, 59, 0));
    item.SetTag(-1);
    fromTime.SetValue(0.5);
    Set_DatePair_ByPeriodMenu(&from, &to, &fromTime, nullptr, &item);
    QCOMPARE(Oxal_ToQDate(from.Date()), QDate(2017, 10, 16));
    QCOMPARE(fromTime.text(), u"00:00"_s);
}

void TestDateFromTo::periodMenuListsEveryCodeInOrder()
{
    TOxalPopupMenu menu;
    Oxal_FillPeriodMenu(&menu);
    QList<int> codes;
    for (const QAction *item : menu.actions()) {
        codes.append(item->isSeparator() ? 0 : Oxal_MenuItemTag(item));
        if (!item->isSeparator()) {
            QCOMPARE(item->text(), Oxal_PeriodMenuCaption(Oxal_MenuItemTag(item)));
            QDate from, to;
            QVERIFY(Oxal_PeriodDates(Oxal_MenuItemTag(item), october18th2017(), from, to));
            QVERIFY(from <= to);
        }
    }
    const QList<int> expected{21, 22, 23, 24, 0, 41, 51, 61, 62, 0, 101, 102, 103, 104, 105, 106, 107, 0,
                              151, 152, 0, 201, 202, 203, 204, 205, 206, 207, 0, 301, 302, 303, 304, 305, 306, 307};
    QCOMPARE(codes, expected);
}

void TestDateFromTo::betweenGivesTheSharedCondition_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("hasTime");
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::newRow("between") << int(oxalptBetween) << false << d(2017, 1, 1) << d(2017, 1, 31);
    QTest::newRow("outside") << int(oxalptNotBetween) << false << d(2017, 1, 1) << d(2017, 1, 31);
    QTest::newRow("date-times") << int(oxalptBetween) << true << d(2017, 1, 1) << d(2017, 1, 31);
    QTest::newRow("open start") << int(oxalptBetween) << false << 0.0 << d(2017, 1, 31);
    QTest::newRow("open end") << int(oxalptNotBetween) << false << d(2017, 1, 1) << 0.0;
}

void TestDateFromTo::betweenGivesTheSharedCondition()
{
    QFETCH(int, mode);
    QFETCH(bool, hasTime);
    QFETCH(double, from);
    QFETCH(double, to);
    auto *range = makeRange();
    range->HasTimeAlso = hasTime;
    range->SetHowUseRange(THowUseRange(mode));
    range->SetDateFrom(from);
    range->SetDateTo(to);
    const QString expected =
        SqlDateCondition(diFirebird, u"EN_DATE"_s, mode == oxalptBetween, hasTime ? 2 : 1, from, to, false);
    QCOMPARE(range->SQLScript(), expected);
    QVERIFY(range->SQLScript().contains(u"EN_DATE"_s));
    QCOMPARE(range->SQLScript_ForExist(),
             SqlDateCondition(diFirebird, u"EN_DATE"_s, mode == oxalptBetween, hasTime ? 2 : 1, from, to, true));
}

void TestDateFromTo::emptyModeAsksForNull()
{
    auto *range = makeRange();
    range->SetHowUseRange(oxalptIsNull);
    QCOMPARE(range->SQLScript(), u"(EN_DATE is null)"_s);
}

void TestDateFromTo::twoOpenLimitsGiveABlank()
{
    auto *range = makeRange();
    range->SetDateFrom(0);
    range->SetDateTo(0);
    QCOMPARE(range->SQLScript(), u" "_s);
}

void TestDateFromTo::invalidTextKeepsTheLastValidDate()
{
    auto *range = makeRange();
    range->SetDateFrom(d(2017, 1, 1));
    range->SetDateTo(d(2017, 1, 31));
    range->FromEdit()->setText(u"15"_s);
    const QString expected = SqlDateCondition(diFirebird, u"EN_DATE"_s, true, 1, d(2017, 1, 1), d(2017, 1, 31), false);
    QCOMPARE(range->SQLScript(), expected);
    QVERIFY(!range->FromEdit()->DateCorrect());
}

void TestDateFromTo::descriptionForAReportHeader()
{
    auto *range = makeRange();
    range->SetDateFrom(d(2017, 1, 1));
    range->SetDateTo(0);
    QCOMPARE(range->Description(), u"Από 01.01.2017 - Έως μέχρι Τέλους"_s);
}

void TestDateFromTo::storedFormRoundTrips()
{
    auto *range = makeRange();
    range->SetDateFrom(0);
    range->SetDateTo(d(2017, 1, 31));
    range->SetHowUseRange(oxalptNotBetween);
    const QString stored = range->GetAsString();
    QCOMPARE(stored, u"||2017.01.31(1)"_s);
    auto *other = makeRange();
    other->SetFromString(stored, oxalptBetween, d(2000, 1, 1), d(2000, 1, 2));
    QCOMPARE(other->DateFrom(), 0.0);
    QCOMPARE(other->DateTo(), d(2017, 1, 31));
    QCOMPARE(other->HowUseRange(), oxalptNotBetween);
    QCOMPARE(other->GetAsString(), stored);
}

void TestDateFromTo::storedFormFallsBackToDefaults()
{
    auto *range = makeRange();
    range->SetFromString(QString(), oxalptIsNull, d(2000, 1, 1), d(2000, 1, 2));
    QCOMPARE(range->DateFrom(), d(2000, 1, 1));
    QCOMPARE(range->DateTo(), d(2000, 1, 2));
    QCOMPARE(range->HowUseRange(), oxalptIsNull);
    range->SetFromString(u"2017.13.40||2017.01.31(x)"_s, oxalptNotBetween, d(2000, 1, 1), d(2000, 1, 2));
    QCOMPARE(range->DateFrom(), d(2000, 1, 1));
    QCOMPARE(range->DateTo(), d(2017, 1, 31));
    QCOMPARE(range->HowUseRange(), oxalptNotBetween);
}

void TestDateFromTo::unknownStoredModeGivesNoCondition()
{
    auto *range = makeRange();
    range->SetFromString(u"2017.01.01||2017.01.31(7)"_s, oxalptBetween, 0, 0);
    QCOMPARE(int(range->HowUseRange()), 7);
    QCOMPARE(range->ModeBar()->BrushColor(), TColor(0x008000));
    QCOMPARE(range->SQLScript(), u" "_s);
    QCOMPARE(range->GetAsString(), u"2017.01.01||2017.01.31(7)"_s);
}

void TestDateFromTo::threePressesBringBackBetween()
{
    auto *range = makeRange();
    QWidget *bar = range->ModeBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(range->HowUseRange(), oxalptNotBetween);
    QCOMPARE(range->ModeBar()->BrushColor(), TColor(0x0000FF));
    QTest::mouseClick(bar, Qt::RightButton, {}, QPoint(2, 2));
    QCOMPARE(range->HowUseRange(), oxalptIsNull);
    QCOMPARE(range->ModeBar()->BrushColor(), TColor(0x000000));
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(range->HowUseRange(), oxalptBetween);
    QCOMPARE(range->ModeBar()->BrushColor(), TColor(0x008000));
}

void TestDateFromTo::modeShowsAndHidesTheParts()
{
    auto *range = makeRange();
    range->SetHowUseRange(oxalptIsNull);
    QVERIFY(!range->FromEdit()->isVisible());
    QVERIFY(!range->ToEdit()->isVisible());
    QVERIFY(range->EmptyModeLabel()->isVisible());
    QCOMPARE(range->EmptyModeLabel()->text(), u"Αναζητούμενη Τιμή: <ΚΕΝΗ>"_s);
    range->SetHowUseRange(oxalptBetween);
    QVERIFY(range->FromEdit()->isVisible());
    QVERIFY(!range->EmptyModeLabel()->isVisible());
}

void TestDateFromTo::periodMenuFillsTheRangePressedLast()
{
    auto *first = makeRange();
    auto *second = makeRange();
    second->move(0, 100);
    TOxalPopupMenu menu;
    auto *thisWeek = new TOxalMenuItem(Oxal_PeriodMenuCaption(101), &menu);
    thisWeek->SetTag(101);
    menu.addAction(thisWeek);
    first->SetPopupMenu(&menu);
    second->SetPopupMenu(&menu);
    first->SetDateFrom(0);
    second->SetDateFrom(0);
    QTest::mouseClick(first->PeriodButton(), Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(menu.isVisible());
    menu.hide();
    QTest::mouseClick(second->PeriodButton(), Qt::LeftButton, {}, QPoint(2, 2));
    thisWeek->trigger();
    QCOMPARE(first->DateFrom(), 0.0);
    QCOMPARE(Oxal_ToQDate(second->DateFrom()), QDate(2017, 10, 16));
    QCOMPARE(Oxal_ToQDate(second->DateTo()), QDate(2017, 10, 22));
    QCOMPARE(second->HowUseRange(), oxalptBetween);
}

void TestDateFromTo::narrowLayoutPlacesThePartsInARow()
{
    auto *range = makeRange();
    range->SetPanelOrientation(TOxalDateFromTo::oHorizNarrow);
    const QRect fromEdit = range->FromEdit()->geometry();
    const QRect toEdit = range->ToEdit()->geometry();
    QCOMPARE(fromEdit.top(), 1);
    QCOMPARE(toEdit.top(), 1);
    QVERIFY(toEdit.left() > fromEdit.right());
    QCOMPARE(range->PeriodButton()->geometry().left(), toEdit.right() + 5);
    QCOMPARE(range->ModeBar()->geometry(), QRect(1, 1, 6, fromEdit.height()));
    QCOMPARE(range->height(), toEdit.bottom() + 3);
    range->SetShowHowUseRange(false);
    QVERIFY(!range->ModeBar()->isVisible());
}

void TestDateFromTo::modeBarHintNamesTheThreeModes()
{
    const QString hint = TOxalDateFromTo::ModeBarHint();
    QCOMPARE(hint,
             u"Πράσινο :Αναζητούμενη Τιμή: <Μεταξύ των 2 ορίων (συμπεριλαμβανομένων)>\rΚόκκινο: Αναζητούμενη Τιμή: "
             "<Eκτός των 2 ορίων>\rΜαύρο: Αναζητούμενη Τιμή: <ΚΕΝΗ>\rΕναλλαγή με Click"_s);
}

void TestDateFromTo::aCrowdedLayoutKeepsTheEditsWhole_data()
{
    QTest::addColumn<int>("orientation");
    QTest::newRow("horizontal") << int(TOxalDateFromTo::oHorizontal);
    QTest::newRow("narrow") << int(TOxalDateFromTo::oHorizNarrow);
    QTest::newRow("vertical") << int(TOxalDateFromTo::oVertical);
}

// A grid row of a window shorter than its contents: the row must still hold
// the whole panel, as the other rows shrink around it.
void TestDateFromTo::aCrowdedLayoutKeepsTheEditsWhole()
{
    QFETCH(int, orientation);
    QWidget window;
    auto *layout = new QGridLayout(&window);
    auto *range = new TOxalDateFromTo(&window);
    range->SetPanelOrientation(TOxalDateFromTo::TOrientation(orientation));
    layout->addWidget(new QLabel(u"Μόνο γιά το δοσμένο διάστημα:"_s, &window), 0, 0);
    layout->addWidget(range, 0, 1);
    layout->addWidget(new QListWidget(&window), 1, 0, 1, 2);
    window.resize(300, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 60000));
    QVERIFY(range->height() >= range->ToEdit()->geometry().bottom() + 1);
    QVERIFY(range->width() >= range->ToEdit()->geometry().right() + 1);
    // Each edit shows a whole date.
    for (const TOxalDateEdit *edit : {range->FromEdit(), range->ToEdit()})
        QVERIFY(edit->width() >= edit->minimumSizeHint().width());
}

QTEST_MAIN(TestDateFromTo)
#include "tst_DateFromTo.moc"
