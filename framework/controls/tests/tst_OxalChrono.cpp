/*
 * Checks that a TOxalChrono carries seconds into minutes and hours, writes the time out in its
 * several forms, and reports ticks through its callbacks. Ticks are made by calling newtime
 * directly, so no test waits for real time to pass. The tests with a _data partner run once per
 * row, and each run builds its own clock, so no time or flag carries over.
 */
#include "ControlsTestSupport.h"
#include "OxalChrono.h"

using namespace Qt::StringLiterals;

class TestOxalChrono : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void createdAtZero();
    void tickCarriesIntoTheHour();
    void inactiveClockOnlyShowsAgain();
    void writersCarry_data();
    void writersCarry();
    void displayForms_data();
    void displayForms();
};

void TestOxalChrono::createdAtZero()
{
    TOxalChrono clock;
    QCOMPARE(clock.text(), u"0:00:00"_s);
    QCOMPARE(clock.font().family(), u"Comic Sans MS"_s);
    QCOMPARE(clock.font().pointSize(), 15);
    QCOMPARE(clock.alignment(), Qt::AlignCenter);
    QCOMPARE(clock.ChrStepSecs, 1);
    QVERIFY(clock.Active);
}

void TestOxalChrono::tickCarriesIntoTheHour()
{
    TOxalChrono clock;
    clock.SetChrMinute(59);
    clock.SetChrSecond(59);
    QCOMPARE(clock.text(), u"0:59:59"_s);
    QList<QString> events;
    clock.AfterNewTime = [&](QObject *sender) {
        QCOMPARE(sender, &clock);
        events.append(u"new"_s);
    };
    clock.AfterChangeMin = [&](QObject *) { events.append(u"minute"_s); };
    clock.newtime(nullptr);
    QCOMPARE(clock.text(), u"1:00:00"_s);
    // Going from 59 to 0 counts as a minute change, and AfterNewTime comes before AfterChangeMin.
    QCOMPARE(events, (QList<QString>{u"new"_s, u"minute"_s}));
    clock.newtime(nullptr);
    QCOMPARE(clock.text(), u"1:00:01"_s);
    QCOMPARE(events.size(), 3);
    // 125 seconds are 2 minutes 5 seconds, so 1:00:01 becomes 1:02:06. The list grows from 3
    // entries to 5, although the step passes two minutes.
    clock.ChrStepSecs = 125;
    clock.newtime(nullptr);
    QCOMPARE(clock.text(), u"1:02:06"_s);
    QCOMPARE(events.size(), 5);
}

void TestOxalChrono::inactiveClockOnlyShowsAgain()
{
    TOxalChrono clock;
    clock.SetChrSecond(59);
    clock.Active = false;
    // Without this other text the label would already read 0:00:59, and the check after newtime
    // could not tell whether it was written again.
    clock.setText(u"κάτι άλλο"_s);
    QList<QString> events;
    clock.AfterNewTime = [&](QObject *) { events.append(u"new"_s); };
    clock.AfterChangeMin = [&](QObject *) { events.append(u"minute"_s); };
    clock.newtime(nullptr);
    QCOMPARE(clock.text(), u"0:00:59"_s);
    QCOMPARE(events, QList<QString>{u"new"_s});
}

void TestOxalChrono::writersCarry_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("seconds into minutes and hours") << 0 << 0 << 3725 << u"1:02:05"_s;
    QTest::newRow("minutes into hours") << 0 << 125 << 0 << u"2:05:00"_s;
    QTest::newRow("a minute more at 59 minutes") << 3 << 59 << 60 << u"4:00:00"_s;
    QTest::newRow("hours as given") << 27 << 0 << 0 << u"27:00:00"_s;
}

void TestOxalChrono::writersCarry()
{
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QFETCH(QString, text);
    TOxalChrono clock;
    // The largest unit goes first, so a later carry lands on a value already in place: 3 hours, 59
    // minutes, then 60 seconds gives 4:00:00.
    clock.SetChrHour(hours);
    clock.SetChrMinute(minutes);
    clock.SetChrSecond(seconds);
    QCOMPARE(clock.text(), text);
}

void TestOxalChrono::displayForms_data()
{
    QTest::addColumn<bool>("showSecs");
    QTest::addColumn<bool>("frmHours");
    QTest::addColumn<int>("hours");
    QTest::addColumn<QString>("text");
    QTest::newRow("leading hours, no seconds") << false << true << 5 << u"05:07"_s;
    QTest::newRow("no seconds") << false << false << 1 << u"1:07"_s;
    QTest::newRow("leading hours with seconds") << true << true << 1 << u"01:07:09"_s;
    QTest::newRow("ten hours need no zero") << true << true << 10 << u"10:07:09"_s;
}

void TestOxalChrono::displayForms()
{
    QFETCH(bool, showSecs);
    QFETCH(bool, frmHours);
    QFETCH(int, hours);
    QFETCH(QString, text);
    TOxalChrono clock;
    clock.SetChrHour(hours);
    clock.SetChrMinute(7);
    clock.SetChrSecond(9);
    // The flags change after the time and no tick follows, so the setters themselves must bring
    // the text up to date.
    clock.SetChrShowSecs(showSecs);
    clock.SetChrShowFrmHours(frmHours);
    QCOMPARE(clock.text(), text);
}

QTEST_MAIN(TestOxalChrono)
#include "tst_OxalChrono.moc"
