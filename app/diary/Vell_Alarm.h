#pragma once

#include <Oxal_AsyncReceiver.h>
#include <Vell_MainWindowHooks.h>

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class TOxalDataSet;
class TVell_DM;

// The reminders of due actions: on the main window's timer one asynchronous
// query finds the user's timed actions of today that are due within the
// minutes ahead, and the reply is merged into a table that remembers what was
// found at start-up and what later, for the two counters, the notices and the
// list window.
class TAlarm_Info : public TVell_AlarmState, public TOxalAsyncReceiver
{
public:
    // The action tables asked, in the order of the condition texts.
    enum TAlarmTable { AlarmEnerg, AlarmEconom, AlarmRelFiles };
    static constexpr int MaxChosenTypes = 55;
    static constexpr int FoundAtStart = 1;
    static constexpr int FoundLater = 2;
    static constexpr int CheckRunning = -1;
    static constexpr int ReplyTaken = 1;
    using TClock = std::function<QDateTime()>;

    TAlarm_Info();
    ~TAlarm_Info() override;
    TAlarm_Info(const TAlarm_Info &) = delete;
    TAlarm_Info &operator=(const TAlarm_Info &) = delete;

    qint64 TimerDt_Msecs() const override { return FTimerDt_Msecs; }
    void SetTimerDt_Msecs(qint64 msecs) { FTimerDt_Msecs = msecs; }
    bool Alarm_IsEnabled() const override { return FAlarm_IsEnabled; }
    void SetAlarm_IsEnabled(bool enabled) { FAlarm_IsEnabled = enabled; }
    void SetHowMuchBeforeMin(int minutes);

    void RestoreFromIni() override;
    void StoreToIni() override;
    void SplitTreeCodes();
    void When_AlarmTimer_IsCalled() override;
    bool WaitsFor(qint64 requestId) const override;
    void Receive_ASyncReply(const TOxalReply &reply) override;
    void Update_AlarmRecs();

    // The text of the reminder query for the clock's now.
    QString Create_FindGet_Alarm_SQL();
    // The conditions of one table, as a where clause.
    QString TableWhereSQL(TAlarmTable table) const;
    const QString &FTreeCodeSQL() const { return FTableConditions[AlarmEnerg]; }
    const QString &TableCondition(TAlarmTable table) const { return FTableConditions[table]; }
    // Replaces the chosen action types, keeping only IDs above 0, at most
    // MaxChosenTypes; the conditions become stale.
    void SetChosenTypes(const QList<int> &ids);
    const QList<int> &ChosenTypes() const { return FTreeCodeLists; }

    // The notices of the last check (Vell_AlarmPopup.cpp).
    void Show_Popups();

    // The reminder table, and the view of it that the list window shows.
    TOxalDataSet &MT() const { return *FMT; }
    TOxalDataSet &DispMT() const { return *FDispMT; }

    int HowMuchBeforeMin = 5;
    double HowMuchBeforeTime = 5.0 / 1440.0;
    int AlarmKindUser = 0;
    bool FIsSplitted = false;
    QString FGSQL;
    int New_Cnt = 0;
    int JustOn_Cnt = 0;
    int AfterOn_Cnt = 0;
    // The rows new in the last check: EN_ID and table ID.
    QList<std::pair<int, int>> JustFoundList;
    QDateTime LastCheckTime;
    qint64 Async_Alarm_Request_ID = 0;
    int Async_Alarm_Request_res = ReplyTaken;
    bool Display_ThreadsInfo = false;
    bool Is1stTry = true;
    QString WhichUsers;
    // Now, as the check sees it; tests fix it.
    TClock Clock;

private:
    QString handlersList() const;
    QString tablePart(TAlarmTable table) const;
    void attachToModule(TVell_DM &dm);
    void takeFirstReply();
    void mergeLaterReply();
    void copyReplyRow(int replyRow);
    void countRows();
    void showResult();

    qint64 FTimerDt_Msecs = DefaultTimerDt_Msecs;
    bool FAlarm_IsEnabled = false;
    QList<int> FTreeCodeLists;
    std::array<QString, 3> FTableConditions;
    std::unique_ptr<TOxalDataSet> AQ;
    std::unique_ptr<TOxalDataSet> FMT;
    std::unique_ptr<TOxalDataSet> FDispMT;
    QPointer<TVell_DM> m_replyModule;
};

// The engine that the main window holds, or none.
TAlarm_Info *Vell_AlarmInfo();
