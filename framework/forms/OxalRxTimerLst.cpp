/*
 * Many timed events share a single QObject timer. Changes to the events pass through
 * eventsChanged, which computes a common period, sorts the events and restarts the timer; each
 * tick then reaches TimerTick, which fires what is due through OnTimer and OnTimers. List and
 * event point at each other, so whichever goes first must cut the link: an event's destructor
 * detaches it, and Clear resets the pointer before deleting. When a restart finds no enabled event
 * the list deactivates itself, and it must be activated again before anything fires.
 */
#include "OxalRxTimerLst.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimerEvent>

#include <exception>
#include <limits>

namespace {

qint64 rxTimerSteadyClock()
{
    // Started by the first call. Only differences between readings are used, so the starting point
    // does not matter.
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

} // namespace

TOxalRxTimerEvent::TOxalRxTimerEvent(QObject *parent)
    : QObject(parent)
{
}

TOxalRxTimerEvent::~TOxalRxTimerEvent()
{
    if (m_parentList)
        m_parentList->detach(this);
}

void TOxalRxTimerEvent::SetRepeatCount(int count)
{
    if (count == m_repeatCount)
        return;
    // An event that is not cycled keeps a count of at least 1, while a cycled one may have 0.
    // Lowering the count to 2 after 3 firings switches the event off at once.
    count = qMax(count, m_cycled ? 0 : 1);
    if (m_enabled && m_firedCount >= count)
        SetEnabled(false);
    m_repeatCount = count;
}

void TOxalRxTimerEvent::SetEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // Switching off leaves the timer running, since a tick skips disabled events. Switching on
    // inside a list clears the firing count and starts a full new interval, set before
    // eventsChanged reads it.
    if (!enabled || !m_parentList)
        return;
    m_firedCount = 0;
    m_lastFired = m_parentList->m_clock();
    m_parentList->eventsChanged();
}

void TOxalRxTimerEvent::SetInterval(qint64 milliseconds)
{
    if (milliseconds == m_interval)
        return;
    m_interval = milliseconds;
    if (m_parentList)
        m_parentList->eventsChanged();
}

TOxalRxTimerList::TOxalRxTimerList(QObject *parent, TOxalMSecClock clock)
    : QObject(parent), m_clock(clock ? std::move(clock) : TOxalMSecClock(rxTimerSteadyClock))
{
}

TOxalRxTimerList::~TOxalRxTimerList()
{
    // The callbacks are dropped first because Deactivate would otherwise call OnFinish during
    // destruction.
    OnFinish = nullptr;
    OnTimers = nullptr;
    Deactivate();
    Clear();
}

void TOxalRxTimerList::SetActive(bool active)
{
    if (active == m_active)
        return;
    // Set before OnFinish runs, so the handler sees an inactive list and a repeated Deactivate
    // returns at once.
    m_active = active;
    if (!active) {
        stopTimer();
        if (OnFinish)
            OnFinish(this);
        return;
    }
    const qint64 now = m_clock();
    // Time spent inactive does not count: enabled events wait a full interval from now.
    for (TOxalRxTimerEvent *event : std::as_const(m_events))
        if (event->m_enabled)
            event->m_lastFired = now;
    eventsChanged();
}

int TOxalRxTimerList::Add(qint64 interval, bool cycled, std::function<void(TOxalRxTimerEvent *)> onTimer)
{
    auto *event = new TOxalRxTimerEvent(this);
    // The fields are filled before AddItem, which already computes the period from them.
    event->m_lastFired = m_clock();
    event->OnTimer = std::move(onTimer);
    event->m_interval = interval;
    event->m_cycled = cycled;
    const int handle = AddItem(event);
    if (handle < 0)
        delete event;
    return handle;
}

int TOxalRxTimerList::AddItem(TOxalRxTimerEvent *event)
{
    // An event belongs to one list at a time. Once accepted it is owned by the list, and Delete or
    // Clear frees it.
    if (!event || event->m_parentList)
        return -1;
    m_events.append(event);
    event->m_handle = ++m_lastHandle;
    event->m_parentList = this;
    eventsChanged();
    return event->m_handle;
}

void TOxalRxTimerList::Delete(int handle)
{
    TOxalRxTimerEvent *event = ItemByHandle(handle);
    if (!event)
        return;
    // Detaching clears the event's list pointer, so its destructor does not detach a second time.
    detach(event);
    delete event;
}

void TOxalRxTimerList::Clear()
{
    while (!m_events.isEmpty()) {
        TOxalRxTimerEvent *event = m_events.takeLast();
        event->m_parentList = nullptr;
        delete event;
    }
}

int TOxalRxTimerList::ItemIndexByHandle(int handle) const
{
    // The list is ordered by interval, not by handle, so an index holds only until the next
    // change; keep the handle instead.
    for (qsizetype i = 0; i < m_events.size(); ++i)
        if (m_events.at(i)->m_handle == handle)
            return int(i);
    return -1;
}

TOxalRxTimerEvent *TOxalRxTimerList::ItemByHandle(int handle) const
{
    const int index = ItemIndexByHandle(handle);
    return index < 0 ? nullptr : m_events.at(index);
}

int TOxalRxTimerList::EnabledCount() const
{
    int count = 0;
    for (const TOxalRxTimerEvent *event : m_events)
        count += event->m_enabled ? 1 : 0;
    return count;
}

// The shortest interval, or the shortest wait of an event already under
// way, cut down until every interval is a whole multiple of it.
void TOxalRxTimerList::computePeriod(qint64 startTick)
{
    constexpr qint64 noPeriod = std::numeric_limits<qint32>::max();
    qint64 period = noPeriod;
    for (const TOxalRxTimerEvent *event : std::as_const(m_events)) {
        if (!event->m_enabled || event->m_interval <= 0)
            continue;
        period = qMin(period, event->m_interval);
        // An event of 1000 ms that last fired 700 ms ago lowers the period to 300. An overdue one
        // gives a negative wait, which the minimum below lifts to 100.
        period = qMin(period, event->m_interval - (startTick - event->m_lastFired));
    }
    if (period == noPeriod) {
        m_period = 0;
        return;
    }
    period = qMax<qint64>(period, MinimumPeriod);
    bool cut = true;
    // Intervals of 400 and 600 start at 400; 600 leaves 200, so the period drops to 200, which
    // divides both. Disabled events take part in this cut too.
    while (cut && period > MinimumPeriod) {
        cut = false;
        for (const TOxalRxTimerEvent *event : std::as_const(m_events)) {
            const qint64 remainder = event->m_interval % period;
            if (remainder != 0) {
                period -= remainder;
                cut = true;
                break;
            }
        }
    }
    // The cut can pass below the minimum: 250 and 300, in that order, go 250, 200, 150, 50, and
    // the result is raised to 100.
    m_period = int(qMax<qint64>(period, MinimumPeriod));
}

void TOxalRxTimerList::sortByInterval()
{
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (qsizetype i = 0; i + 1 < m_events.size(); ++i) {
            // The strict comparison leaves events with equal intervals in their present order and
            // lets the loop end.
            if (m_events.at(i)->m_interval > m_events.at(i + 1)->m_interval) {
                m_events.swapItemsAt(i, i + 1);
                exchanged = true;
            }
        }
    }
}

void TOxalRxTimerList::stopTimer()
{
    if (m_timerId != 0)
        killTimer(m_timerId);
    m_timerId = 0;
}

void TOxalRxTimerList::restartTimer()
{
    if (!m_active)
        return;
    stopTimer();
    if (EnabledCount() == 0) {
        Deactivate();
        return;
    }
    // Enabled events whose intervals are all zero or negative leave the list active but without a
    // timer.
    if (m_period <= 0)
        return;
    m_timerId = startTimer(m_period);
    // startTimer returns 0 on failure. The list is made inactive before the exception leaves, so
    // it does not claim to run without a timer.
    if (m_timerId == 0) {
        Deactivate();
        throw EOxalOutOfResources("NoMoreTimers Possible!");
    }
}

void TOxalRxTimerList::eventsChanged()
{
    computePeriod(m_clock());
    sortByInterval();
    restartTimer();
}

void TOxalRxTimerList::detach(TOxalRxTimerEvent *event)
{
    m_events.removeOne(event);
    event->m_parentList = nullptr;
    event->m_handle = -1;
    if (m_active)
        eventsChanged();
}

void TOxalRxTimerList::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_timerId)
        TimerTick();
    else
        QObject::timerEvent(event);
}

// The firing is counted before the handlers run, so a handler sees an
// event that has ended as switched off. True when the event stays enabled.
bool TOxalRxTimerList::markFired(TOxalRxTimerEvent *event, qint64 now)
{
    event->m_lastFired = now;
    ++event->m_firedCount;
    // With a repeat count of 3 the event stays on after firings 1 and 2 and ends with the third.
    // The default count of 0 ends an event that is not cycled after its first firing.
    event->m_enabled = event->m_cycled || event->m_firedCount < event->m_repeatCount;
    return event->m_enabled;
}

void TOxalRxTimerList::runHandlers(TOxalRxTimerEvent *event)
{
    // Read before OnTimer, which may delete the event; the guarded pointer covers a handler that
    // deletes the list.
    const int handle = event->m_handle;
    const QPointer<TOxalRxTimerList> self(this);
    if (event->OnTimer)
        event->OnTimer(event);
    if (self && OnTimers)
        OnTimers(this, handle);
}

void TOxalRxTimerList::TimerTick()
{
    if (!m_active) {
        restartTimer();
        return;
    }
    const qint64 now = m_clock();
    const QPointer<TOxalRxTimerList> self(this);
    std::exception_ptr firstFailure;
    bool anySwitchedOff = false;
    // Handlers may delete events, or the list itself.
    const QList<QPointer<TOxalRxTimerEvent>> events(m_events.crbegin(), m_events.crend());
    // The copy is in reverse order, so longer intervals fire first. Deleted events turn to null in
    // it.
    for (const QPointer<TOxalRxTimerEvent> &event : events) {
        if (!self)
            break;
        // With an interval of 1000 the event fires from 950 ms on: 960 is due, 940 waits for the
        // next tick. Every event is measured against the same reading of the clock.
        if (!event || !event->m_enabled || now - event->m_lastFired < event->m_interval - DueTolerance)
            continue;
        if (!markFired(event, now))
            anySwitchedOff = true;
        try {
            runHandlers(event);
        } catch (...) {
            // The first exception is kept and later ones are dropped, so one failing handler does
            // not stop the others.
            if (!firstFailure)
                firstFailure = std::current_exception();
        }
    }
    // Restarting deactivates the list when no enabled event is left.
    if (self && anySwitchedOff) {
        // No sorting is needed here, because ending an event does not change its interval.
        computePeriod(m_clock());
        restartTimer();
    }
    if (firstFailure)
        std::rethrow_exception(firstFailure);
}
