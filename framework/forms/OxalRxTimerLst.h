#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <stdexcept>

class TOxalRxTimerList;

// The list could get no timer from the system.
class EOxalOutOfResources : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One timed event of a TOxalRxTimerList. Until it belongs to a list its
// handle is -1 and it fires nothing.
class TOxalRxTimerEvent : public QObject
{
    Q_OBJECT
public:
    explicit TOxalRxTimerEvent(QObject *parent = nullptr);
    ~TOxalRxTimerEvent() override;

    bool Cycled() const { return m_cycled; }
    void SetCycled(bool cycled) { m_cycled = cycled; }
    // How often an event that is not cycled fires (at least 1 for it).
    int RepeatCount() const { return m_repeatCount; }
    void SetRepeatCount(int count);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    qint64 Interval() const { return m_interval; }
    void SetInterval(qint64 milliseconds);
    qint64 AsSeconds() const { return m_interval / 1000; }
    void SetAsSeconds(qint64 seconds) { SetInterval(seconds * 1000); }

    int FiredCount() const { return m_firedCount; }
    qint64 LastFired() const { return m_lastFired; }
    int Handle() const { return m_handle; }
    TOxalRxTimerList *ParentList() const { return m_parentList; }

    std::function<void(TOxalRxTimerEvent *sender)> OnTimer;

private:
    friend class TOxalRxTimerList;

    bool m_cycled = true;
    int m_repeatCount = 0;
    bool m_enabled = true;
    qint64 m_interval = 1000;
    int m_firedCount = 0;
    qint64 m_lastFired = 0;
    int m_handle = -1;
    TOxalRxTimerList *m_parentList = nullptr;
};

// Many timed events driven by one timer: its period is the largest that
// every interval is a whole multiple of (at least 100 ms), and each tick
// fires the events that are due, with a tolerance of 50 ms. Events are kept
// sorted by interval and addressed by the handle that adding them returns.
// Main thread only.
class TOxalRxTimerList : public QObject
{
    Q_OBJECT
public:
    using TOxalMSecClock = std::function<qint64()>;
    using TOxalAllTimersEvent = std::function<void(QObject *sender, int handle)>;
    static constexpr int DueTolerance = 50;
    static constexpr int MinimumPeriod = 100;

    // The clock counts milliseconds on a steady scale; the default is the
    // time since the program started.
    explicit TOxalRxTimerList(QObject *parent = nullptr, TOxalMSecClock clock = {});
    ~TOxalRxTimerList() override;

    bool Active() const { return m_active; }
    void SetActive(bool active);
    void Activate() { SetActive(true); }
    void Deactivate() { SetActive(false); }

    // Handles start at 1; -1 when the event could not be appended.
    int Add(qint64 interval, bool cycled, std::function<void(TOxalRxTimerEvent *)> onTimer);
    int AddItem(TOxalRxTimerEvent *event);
    // Frees the event; an unknown handle does nothing.
    void Delete(int handle);
    void Clear();

    const QList<TOxalRxTimerEvent *> &Events() const { return m_events; }
    int ItemIndexByHandle(int handle) const;
    TOxalRxTimerEvent *ItemByHandle(int handle) const;
    int Count() const { return int(m_events.size()); }
    int EnabledCount() const;
    // The timer's period in milliseconds; 0 when nothing is to fire.
    int Period() const { return m_period; }

    // One tick of the timer: fires what is due. A handler's exception is
    // passed on after the tick's bookkeeping, so the timer goes on.
    void TimerTick();

    std::function<void(QObject *sender)> OnFinish;
    TOxalAllTimersEvent OnTimers;

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    friend class TOxalRxTimerEvent;

    void computePeriod(qint64 startTick);
    void sortByInterval();
    void restartTimer();
    void eventsChanged();
    void detach(TOxalRxTimerEvent *event);
    void stopTimer();
    bool markFired(TOxalRxTimerEvent *event, qint64 now);
    void runHandlers(TOxalRxTimerEvent *event);

    TOxalMSecClock m_clock;
    QList<TOxalRxTimerEvent *> m_events;
    bool m_active = false;
    int m_timerId = 0;
    int m_period = 0;
    int m_lastHandle = 0;
};
