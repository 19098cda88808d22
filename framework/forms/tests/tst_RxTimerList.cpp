/*
 * Checks a list of timed events that are all served by ticks of one common period. Most cases use
 * ManualClockList: they add events, activate the list, move the clock by hand and call TimerTick
 * themselves. These cases never run the event loop, so no real tick comes in between and the
 * results do not depend on the speed of the machine. One case, runsOnTheRealTimer, lets the real
 * timer run.
 */
#include "OxalRxTimerLst.h"

#include <QPointer>
#include <QtTest>

#include <memory>
#include <stdexcept>

namespace {

// A list on a clock the test moves by hand.
struct ManualClockList
{
    qint64 now = 10000;
    // The list reads the time through a lambda that holds this, so the struct must stay where it
    // was built. now is declared first and therefore has its value before the list is constructed.
    TOxalRxTimerList list{nullptr, [this] { return now; }};

    // Returns the handle given by the list, which is what ItemByHandle and Delete expect. The
    // interval is in milliseconds.
    int add(qint64 interval, bool cycled = true, std::function<void(TOxalRxTimerEvent *)> onTimer = {})
    {
        return list.Add(interval, cycled, std::move(onTimer));
    }
    // The clock moves before the tick, since the list compares the present time with the last
    // firing of each event.
    void tickAt(qint64 elapsed)
    {
        now += elapsed;
        list.TimerTick();
    }
};

} // namespace

class tst_RxTimerList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected periods fit one rule: begin with the shortest wait and come down in steps of
    // 100 until every interval is a multiple. For 1000 and 2500 that gives 500, and for 300 and
    // 700 it gives 100. The period is at least 100 when there is an event to serve, events with a
    // zero interval do not count, and an empty list has period 0.
    void period_data()
    {
        QTest::addColumn<QList<qint64>>("intervals");
        QTest::addColumn<int>("period");
        QTest::newRow("1000 and 2500") << QList<qint64>{1000, 2500} << 500;
        QTest::newRow("60000 and 420000") << QList<qint64>{60000, 420000} << 60000;
        QTest::newRow("50 rises to 100") << QList<qint64>{50} << 100;
        QTest::newRow("300 and 700 cut to 100") << QList<qint64>{300, 700} << 100;
        QTest::newRow("one of 420 s") << QList<qint64>{420000} << 420000;
        QTest::newRow("zero interval ignored") << QList<qint64>{0, 3000} << 3000;
        QTest::newRow("no events") << QList<qint64>{} << 0;
    }

    void period()
    {
        QFETCH(QList<qint64>, intervals);
        QFETCH(int, period);
        ManualClockList timers;
        for (qint64 interval : intervals)
            timers.add(interval);
        timers.list.Activate();
        QCOMPARE(timers.list.Period(), period);
    }

    // An event under way waits only what is left of its interval: 300 ms of
    // 1000, cut to 200 so that 1000 and 5000 are multiples of it.
    void periodCountsTheTimeLeft()
    {
        ManualClockList timers;
        timers.add(1000);
        timers.list.Activate();
        timers.now += 700;
        timers.add(5000);
        // 250 also divides 1000 and 5000 and is closer to 300, but it is not a multiple of 100, so
        // 200 is expected.
        QCOMPARE(timers.list.Period(), 200);
    }

    // Handles follow the order of adding, while the events are kept sorted by interval. A handle
    // is therefore no index: the event of 3000 ms has handle 1 and stands at index 2.
    void handlesStartAtOneAndEventsStaySorted()
    {
        ManualClockList timers;
        QCOMPARE(timers.add(3000), 1);
        QCOMPARE(timers.add(1000), 2);
        QCOMPARE(timers.add(2000), 3);
        QList<qint64> order;
        for (const TOxalRxTimerEvent *event : timers.list.Events())
            order.append(event->Interval());
        QCOMPARE(order, (QList<qint64>{1000, 2000, 3000}));
        QCOMPARE(timers.list.ItemIndexByHandle(1), 2);
        QCOMPARE(timers.list.ItemByHandle(3)->Interval(), 2000);
        // An unknown handle gives index -1 and a null event, with no failure.
        QCOMPARE(timers.list.ItemIndexByHandle(9), -1);
        QVERIFY(!timers.list.ItemByHandle(9));
    }

    void deleteFreesOnlyItsEvent()
    {
        ManualClockList timers;
        timers.add(1000);
        // QPointer turns null when its object is destroyed, so it shows that Delete frees the
        // event and does not merely take it off the list.
        const QPointer<TOxalRxTimerEvent> second = timers.list.ItemByHandle(timers.add(2000));
        timers.list.Activate();
        // An unknown handle leaves the list as it was.
        timers.list.Delete(42);
        QCOMPARE(timers.list.Count(), 2);
        timers.list.Delete(2);
        QVERIFY(!second);
        QCOMPARE(timers.list.Count(), 1);
        QCOMPARE(timers.list.Period(), 1000);
        QVERIFY(timers.list.Active());
    }

    // The shortest period is 100 ms, so an event of 50 ms fires once per tick and does not catch
    // up: four ticks cover 400 ms and give 4 firings, not 8.
    void fiftyMillisecondsFiresEveryTick()
    {
        ManualClockList timers;
        int fired = 0;
        timers.add(50, true, [&fired](TOxalRxTimerEvent *) { ++fired; });
        timers.list.Activate();
        for (int tick = 0; tick < 4; ++tick)
            timers.tickAt(timers.list.Period());
        QCOMPARE(fired, 4);
    }

    // An event may fire up to 50 ms early: 950 of 1000 ms is enough and 949 is not. A late tick at
    // 1200 ms fires it just once.
    void dueWithinTheTolerance_data()
    {
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<bool>("fires");
        QTest::newRow("995 ms") << qint64(995) << true;
        QTest::newRow("950 ms") << qint64(950) << true;
        QTest::newRow("949 ms") << qint64(949) << false;
        QTest::newRow("1200 ms") << qint64(1200) << true;
    }

    void dueWithinTheTolerance()
    {
        QFETCH(qint64, elapsed);
        QFETCH(bool, fires);
        ManualClockList timers;
        int fired = 0;
        timers.add(1000, true, [&fired](TOxalRxTimerEvent *) { ++fired; });
        timers.list.Activate();
        timers.tickAt(elapsed);
        QCOMPARE(fired, fires ? 1 : 0);
    }

    // The third firing uses up the repeat count. The event then disables itself, the list is left
    // with no enabled event and stops, and OnFinish is called once. The fourth and fifth ticks
    // must change nothing.
    void repeatCountEndsTheEventAndTheList()
    {
        ManualClockList timers;
        int fired = 0;
        int finished = 0;
        QList<int> firedHandles;
        timers.list.OnFinish = [&finished](QObject *) { ++finished; };
        // OnTimers is told the handle of each event that fires, in addition to the event's own
        // handler.
        timers.list.OnTimers = [&firedHandles](QObject *, int handle) { firedHandles.append(handle); };
        const int handle = timers.add(1000, false, [&fired](TOxalRxTimerEvent *) { ++fired; });
        timers.list.ItemByHandle(handle)->SetRepeatCount(3);
        timers.list.Activate();
        for (int tick = 0; tick < 5; ++tick)
            timers.tickAt(1000);
        QCOMPARE(fired, 3);
        QCOMPARE(firedHandles, (QList<int>{handle, handle, handle}));
        QVERIFY(!timers.list.ItemByHandle(handle)->Enabled());
        QVERIFY(!timers.list.Active());
        QCOMPARE(finished, 1);
    }

    // SetRepeatCount raises values that are too low: -4 becomes 1 for an event that is not cycled
    // and 0 for a cycled one.
    void repeatCountOfAnEventNotCycledIsAtLeastOne()
    {
        ManualClockList timers;
        TOxalRxTimerEvent *event = timers.list.ItemByHandle(timers.add(1000, false));
        event->SetRepeatCount(-4);
        QCOMPARE(event->RepeatCount(), 1);
        event->SetCycled(true);
        event->SetRepeatCount(-4);
        QCOMPARE(event->RepeatCount(), 0);
    }

    void enablingAgainStartsTheCountAfresh()
    {
        ManualClockList timers;
        int fired = 0;
        const int handle = timers.add(1000, false, [&fired](TOxalRxTimerEvent *) { ++fired; });
        // This second event keeps the list active after the first has used up its count. Without
        // it the list would stop, and the last tick could not show the new start.
        timers.add(60000);
        TOxalRxTimerEvent *event = timers.list.ItemByHandle(handle);
        event->SetRepeatCount(1);
        timers.list.Activate();
        timers.tickAt(1000);
        timers.tickAt(1000);
        QCOMPARE(fired, 1);
        QVERIFY(timers.list.Active());
        // Enabling sets the number of firings back to 0 and the last firing to the present time,
        // so a full interval has to pass before the event fires again.
        event->SetEnabled(true);
        QCOMPARE(event->FiredCount(), 0);
        QCOMPARE(event->LastFired(), timers.now);
        timers.tickAt(1000);
        QCOMPARE(fired, 2);
    }

    // An exception from one handler reaches the caller of TimerTick, but the other event due in
    // the same tick has fired by then. The second round shows that the list goes on working after
    // the failure.
    void handlerFailureIsPassedOnAndTheTimerGoesOn()
    {
        ManualClockList timers;
        int quietFired = 0;
        timers.add(1000, true, [](TOxalRxTimerEvent *) { throw std::runtime_error("handler failed"); });
        timers.add(1000, true, [&quietFired](TOxalRxTimerEvent *) { ++quietFired; });
        timers.list.Activate();
        timers.now += 1000;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, timers.list.TimerTick());
        QCOMPARE(quietFired, 1);
        QVERIFY(timers.list.Active());
        timers.now += 1000;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, timers.list.TimerTick());
        QCOMPARE(quietFired, 2);
    }

    // The handler removes its event while the list is still working through the tick. The other
    // event must fire exactly once, neither skipped nor repeated.
    void handlerMayDeleteItsOwnEvent()
    {
        ManualClockList timers;
        int other = 0;
        timers.add(1000, true, [&other](TOxalRxTimerEvent *) { ++other; });
        timers.add(1000, true, [&timers](TOxalRxTimerEvent *event) { timers.list.Delete(event->Handle()); });
        timers.list.Activate();
        timers.tickAt(1000);
        QCOMPARE(timers.list.Count(), 1);
        QCOMPARE(other, 1);
    }

    // Intervals are kept in milliseconds. Reading them as seconds drops the fraction, so 2500
    // gives 2. An event that belongs to no list has handle -1.
    void intervalInSeconds()
    {
        TOxalRxTimerEvent event;
        event.SetAsSeconds(420);
        QCOMPARE(event.Interval(), 420000);
        event.SetInterval(2500);
        QCOMPARE(event.AsSeconds(), 2);
        QCOMPARE(event.Handle(), -1);
    }

    void runsOnTheRealTimer()
    {
        TOxalRxTimerList list;
        int fired = 0;
        list.Add(100, true, [&fired](TOxalRxTimerEvent *) { ++fired; });
        list.Activate();
        // The wait runs the event loop, which the real timer needs, and ends as soon as two
        // firings have come. The 60 seconds are only an upper bound for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(fired >= 2, 60000);
        list.Deactivate();
        const int firedWhenStopped = fired;
        // 300 ms would be enough for three more firings if the timer were still running.
        QTest::qWait(300);
        QCOMPARE(fired, firedWhenStopped);
    }

    void anEventRemovedWithItsOwnerLeavesTheList()
    {
        ManualClockList timers;
        auto owner = std::make_unique<QObject>();
        // The event has a parent of its own, so it can be destroyed without the list asking for
        // it.
        auto *event = new TOxalRxTimerEvent(owner.get());
        event->SetInterval(500);
        QCOMPARE(timers.list.AddItem(event), 1);
        // Adding the same event a second time is refused with -1.
        QCOMPARE(timers.list.AddItem(event), -1);
        timers.list.Activate();
        // Destroying the owner deletes the event. The list has to drop it by itself, or it would
        // keep a pointer to a dead object, and being empty it also stops.
        owner.reset();
        QCOMPARE(timers.list.Count(), 0);
        QVERIFY(!timers.list.Active());
    }
};

QTEST_MAIN(tst_RxTimerList)
#include "tst_RxTimerList.moc"
