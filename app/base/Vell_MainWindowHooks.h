#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

// The reminder state that the main window owns while it is open: the
// reminders feature gives it, and the window's reminder timer runs its check.
class TVell_AlarmState
{
public:
    static constexpr qint64 DefaultTimerDt_Msecs = 600000;

    virtual ~TVell_AlarmState() = default;

    virtual qint64 TimerDt_Msecs() const { return DefaultTimerDt_Msecs; }
    virtual bool Alarm_IsEnabled() const = 0;
    // One reminder check.
    virtual void When_AlarmTimer_IsCalled() = 0;
    // The per-user settings of the reminders.
    virtual void StoreToIni() = 0;
    virtual void RestoreFromIni() = 0;
};

// What the main window's timers, customisation and settings reach of the
// features that come later; each stays empty until its feature fills it, and
// the window works without it.
struct TVell_MainWindowHooks {
    // Makes the reminder state when the main window is created.
    std::function<std::unique_ptr<TVell_AlarmState>()> Create_AlarmInfo_Holder;
    // Closes the list of due reminders when it is open.
    std::function<void()> Close_AlarmList_Holder;
    // Every second: the running work timers advance one step, and the open
    // collection workbench dials its next number.
    std::function<void()> Chronos_Tick_Holder;
    std::function<void()> Coll_MultiCall_Tick_Holder;
    // Every minute while enabled: the running work timers are saved.
    std::function<void()> SaveCurrentChronos_Holder;
    // Every 2.5 seconds: the open find-actions and find-cases windows show
    // their count of active criteria.
    std::function<void()> GetEnergAll_DisplayActivated_Holder;
    std::function<void()> GetYpoth_DisplayActivated_Holder;
    // The case-search settings, stored with the main window's.
    std::function<void()> StoreSelectCasesSettings_Holder;
    // The internal mail check's count, for the main window's mail panel.
    std::function<void(int Count)> Show_UnreadIEmails_Holder;
    // Filled by the main window: the reminder state switches the reminder
    // timer, the work-timers window the one-minute save.
    std::function<void(bool Enabled)> Enable_AlarmTimer_Holder;
    // Filled by the main window: whether its reminder timer runs.
    std::function<bool()> Is_AlarmTimerEnabled_Holder;
    std::function<void(qint64 Msecs)> Set_AlarmTimerPeriod_Holder;
    // Filled by the main window: the reminders' two counters, found after
    // start-up and found at start-up, and whether both are shown.
    std::function<void(int FoundLater, int FoundAtStart)> Set_AlarmCounters_Holder;
    std::function<void(bool Visible)> Show_AlarmCounters_Holder;
    std::function<void(bool Enabled)> Enable_SaveChronoTimer_Holder;
    // Filled by the main window: the work-timers window shows the timers
    // action and panel idle (1) or running (2).
    std::function<void(int Type)> SetChronoActionType_Holder;
    // Filled by the main window: the telephony client's state in the
    // telephone panel of the first status bar, as mini-HTML with its hint.
    std::function<void(const QString &Hint, const QString &Html)> Show_TelStatus_Holder;
};
