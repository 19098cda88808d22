#pragma once

#include "Vell_DiaryKinds.h"
#include "Vell_DiaryRows.h"

#include <Oxal_AsyncReceiver.h>
#include <Oxal_SchedulerTypes.h>
#include <Vell_ExtCriteria.h>
#include <Vell_FormF.h>

#include <QColor>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class QAction;
class QActionGroup;
class QCborValue;
class QKeyEvent;
class QMenu;
class QLabel;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolBar;
class QWidget;
class TGet_ZephEnerg_Info;
class TOxalBitBtn;
class TOxalCheckedComboBox;
class TOxalComboBox;
class TOxalDateNavigator;
class TOxalDataSet;
class TOneEnClass;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalHTMLCheckBox;
class TOxalHTMLSBar;
class TOxalIniFile;
class TOxalSchedulerResources;
class TOxalSchedulerStorage;
class TOxalSchedulerView;
class TOxalStrings;
class TOxalTextListBox;
class TOxalTextListBoxWBtn;
class TVell_DM;

// The ids of the records an event or a task leads to.
struct TDiaryRelatedIds
{
    int caseId = 0;
    int customer = 0;
    int opponent = 0;
};

// The colours of a row of the summary task list.
struct TDiarySummaryColours
{
    QColor text;
    QColor background; // invalid: the list's own
};

enum class TDiaryRelated { CaseCard, CaseActions, Customer, Opponent };

// A record set the server made for one of the diary's requests.
struct TDiaryRecSet
{
    int SetID = 0;
    int Kind = 0;
    int Recs = 0;
};

// The diary: the dated actions of the cases and the free events and tasks
// of the handlers the user chooses, for the period on screen. Events are
// drawn in a scheduler per handler, tasks are listed beside it and in a
// detailed list. Each kind is loaded by one asynchronous record-set request
// whose reply the data module hands back on the main thread; a new load
// replaces both request IDs, so that a late reply changes nothing. One
// window per client (kind 187, key 0).
class TNewDiaryF : public TVell_FormF, public TOxalAsyncReceiver
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_Diary;
    static constexpr int EventsBit = 0x10000;
    static constexpr int TasksBit = 0x20000;
    static constexpr int MaxFilterTypes = 50;
    static constexpr int EnTypeAnswer = 293;
    static constexpr int DeptAnswer = 20007;
    enum TWhoConcern { OnlyMe = 1, Everyone = 2, Chosen = 3, ByCaseDept = 4 };

    explicit TNewDiaryF(QWidget *parent = nullptr);
    ~TNewDiaryF() override;

    void Update_Caption() override;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void FormClose(TOxalCloseAction &Action) override;

    bool WaitsFor(qint64 requestId) const override;
    void Receive_ASyncReply(const TOxalReply &reply) override;

    // Combos, users, rights, settings files and the builders; once.
    void Init_DiaryForm();
    // The diary's own settings file, Diary.ini in the private folder; the
    // window's position stays with every window's in the user's settings.
    QString DiarySettingsFile() const;
    void ReadSettings();
    void WriteSettings();
    // The who-concern choice: fills the handler list when empty, shows the
    // controls of the choice and rebuilds the resources.
    void KindCBChange();
    void Fill_UserCB();
    // The shown handlers anew; the loaded events and tasks are emptied.
    void Set_Diary_Resources();
    int WhoConcern() const;
    // Checks the handlers of a comma list of IDs, after unchecking all.
    void CheckHandlers(const QString &ids);
    QList<int> CheckedHandlers() const;

    // Both load requests for the period; false (nothing sent) when a
    // preparation refused.
    bool Async_Ask_BothData(const QDate &start, const QDate &end);
    QString Get_LoadSQL(bool ForTasks) const;
    // Loads the period the date navigator shows.
    void RefreshLExecute();
    // The user changed whom the diary shows: their events and tasks come at
    // once in place of the emptied ones; with no handler chosen there is
    // nothing to ask for.
    void LoadForShownHandlers();
    // The status bar's four panels.
    void SetRecsNum();

    // How an event is drawn and what its hint says.
    QColor EventBackground(const TOxalSchedulerEvent &event) const;
    QColor EventTextColor(const TOxalSchedulerEvent &event) const;
    QString EventOneLineText(const TOxalSchedulerEvent &event) const;
    int EventImage(const TOxalSchedulerEvent &event) const;
    QString EventHint(const TOxalSchedulerEvent &event) const;

    // A summary row's colours by its status mark ("+" done, "-" pending).
    static TDiarySummaryColours SummaryColours(const QString &status, bool selected, bool focused);

    // Whether the task lists show the tasks of the handler.
    bool IsUser_Displayable(int user) const;
    // The shown handlers, layout or grouping changed: the task lists follow
    // the handlers on screen when so chosen.
    void TaskFilterChanged();

    // Views and navigation.
    void SetGrouping(TOxalSchedulerGrouping grouping);
    void SyncGroupingChecks();
    void ChangeResourcesPerPage(int delta);
    void ShowResourcePage(int page);
    void ChooseWhoConcern(int choice);
    void GoToDateExecute();
    void GoToToday();
    // The scheduler and the date navigator show the day.
    void GoToDate(const QDate &date);
    bool FormKeyDown(QKeyEvent *event) override;

    // Opening the records an event or the focused task leads to.
    TDiaryRelatedIds EventRelated() const;
    TDiaryRelatedIds TaskRelated() const;
    void OpenRelated(TDiaryRelated what, const TDiaryRelatedIds &ids);

    // Moving and stretching events: the scheduler's veto (rights, then the
    // lock of the action's case) and the write of every moved event.
    bool MayChangeEvent(const TOxalSchedulerEvent &event) const;
    bool Is_Sizing_Moving_Permitted(const TOxalSchedulerEvent &event, TOxalSchedulerOperation operation);
    void Update_EventDb_By_When_Duration_User(const QList<TOxalSchedulerMove> &moves);
    std::optional<TOxalSchedulerEvent> DraggedEv;
    std::optional<TOxalSchedulerEvent> ResizedEv;

    // Opening an event's or the focused task's card, and starting a new
    // item for a handler and a time span (now to now: a task).
    void OpenforEdit_AnEvent(qint64 eventId);
    void OpenforEdit_ATask();
    void StartNewItem(const TOxalSchedulerHit &span);

    // The loaded rows follow an action a card stored or deleted: a row is
    // dropped when its type no longer shows it, edited or appended otherwise.
    void Update_ByEnergForm(const TOneEnClass &record);
    void Update_Events(const TOneEnClass &record);
    void Update_Tasks(const TOneEnClass &record);
    void Delete_Event(int tableId, int actionId);
    void Delete_Task(int tableId, int actionId);

    // The automatic refresh: stopped on any change of its period or of the
    // pending tasks' reach, restarted for 5 to 60 minutes.
    void RestartRefreshTimer();
    // The date navigator shows another period: loaded when so chosen.
    void PeriodChanged(const QDate &start, const QDate &end);
    QTimer *RefreshTimer = nullptr;
    // The refresh timer's minute; tests shorten it.
    int RefreshMsPerMinute = 60000;

    // The action-type filter lists.
    void AddFilterType(TOxalTextListBox *list);
    void RemoveAllFilterTypes(TOxalTextListBox *list);
    void DeptBClick();
    void SetDept(int id);

    // Widgets.
    QTabWidget *Pages;
    TOxalComboBox *KindCB;
    TOxalCheckedComboBox *UserCB;
    TOxalHTMLCheckBox *OnlyActOn;
    TOxalBitBtn *CaseDeptB;
    QLabel *RedStrip;
    TOxalSchedulerView *Scheduler;
    TOxalSchedulerStorage *Storage;
    TOxalSchedulerResources *Resources;
    TOxalDateNavigator *DateNavigator;
    TOxalGrid *SummaryGrid;
    TOxalGridDBTableView *View1;
    TOxalGrid *TasksGrid;
    TOxalGridDBTableView *View2;
    TOxalHTMLSBar *StatusBar;
    QActionGroup *GroupingActions = nullptr;
    QMenu *DisplayMenu = nullptr;
    QMenu *EventMenu = nullptr;
    QMenu *TaskMenu = nullptr;
    QMenu *EmptyAreaMenu = nullptr;
    QAction *RefreshL;
    TOxalComboBox *RefreshCB;
    TOxalComboBox *PendingTasksCB;
    TOxalComboBox *DurLimitCB;
    TOxalHTMLCheckBox *ShowAlwaysUndefUserOn;
    TOxalHTMLCheckBox *AlsoNoCaseMovesOn;
    TOxalHTMLCheckBox *OnlyVisibleUsersTasksOn;
    TOxalHTMLCheckBox *ShowVerticalSpiral;
    TOxalHTMLCheckBox *AutoLoadOnDisplayOn;
    TOxalHTMLCheckBox *AutoLoadAfterChangeOn;
    TOxalHTMLCheckBox *NogroupOn;
    TOxalHTMLCheckBox *DisplayThreadInfoOn;
    TOxalTextListBoxWBtn *EventTypesLB;
    TOxalTextListBoxWBtn *TaskTypesLB;

    // Tables.
    TOxalDataSet *EventsMT;
    TOxalDataSet *TasksMT;
    TOxalDataSet *TasksFT; // the tasks the lists show
    TOxalDataSet *UsersMT;
    TOxalDataSet *AllUsersMT;

    // State.
    QDate LastPeriod_Start;
    QDate LastPeriod_End;
    qint64 Async_Event_Request_ID = 0;
    qint64 Async_Task_Request_ID = 0;
    int Async_Event_Request_Res = 1;
    int Async_Task_Request_Res = 1;
    TDiaryRecSet Event_RecSet;
    TDiaryRecSet Task_RecSet;
    int LoadedTasksCnt = 0;
    QList<int> UserArray;
    bool CanQuery = false;
    bool CanInsert = false;
    bool CanDelete = false;
    bool CanUpdate = false;
    bool CanEdit_OthersFreeMoves = false;
    bool Criterio_Dept = false;
    int DeptID = 0;
    int FreeEventTextC = 32768;
    int MRow = 1;
    int MCol = 1;
    int DisplayAllText_MinutesLimit = 15;
    TOxalTextListBox *LastListBox = nullptr;
    int LastEncateg = 0;
    // The handlers checked when the window was last closed, as stored.
    QString StoredHandlers;
    TVell_DiaryRowRules RowRules;

private:
    void buildWindow();
    QWidget *buildTopBar();
    QWidget *buildSchedulerPage();
    QWidget *buildTasksPage();
    QWidget *buildOptionsPage();
    QWidget *buildTypesPage();
    void buildToolBar(QWidget *host);
    void buildStatusBar();
    void buildViewActions(QToolBar *bar);
    void buildGroupingActions(QMenu *menu);
    void buildRelatedMenus();
    void buildSummaryColumns();
    void installDrawingHooks();
    void installEditingHooks();
    void installOpeningActions();
    void installRefresh();
    void OpenActionCard(int tableId, int actionId);
    bool storeActionRow(TOxalDataSet &table, const TOneEnClass &record, int freeType);
    // True (the holder shown) when someone edits the event's action.
    bool IsEventLocked(const TOxalSchedulerEvent &event);
    bool writeMovedEvent(const TOxalSchedulerMove &move);
    bool lockForWrite(int caseId, int tableId, int actionId);
    void releaseAfterWrite(int caseId, int tableId, int actionId);
    bool updateActionRow(int tableId, int actionId, const TOxalSchedulerMove &move);
    bool updateLoadedEvent(const TOxalSchedulerMove &move);
    // Alt with the left button zooms finer, with the right coarser.
    bool altMouseZoom(QEvent *event);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void fillOptionCombos();
    void copyAllUsers();
    void readRights();
    QList<int> readTypeIds(TOxalIniFile &ini, const QString &key);
    void connectControls();
    void showWhoConcernControls();
    void addShownUser(int id);
    void buildDetailedColumns();
    void reopenTaskView();
    void setWaiting(bool waiting);
    void takeEventsReply(const TDiaryRecSet &set, const QCborValue &rows);
    void takeTasksReply(const TDiaryRecSet &set, const QCborValue &rows);
    void failedReply(const TOxalReply &reply);
    // One builder's type list, options and extra conditions; false when
    // it may not search.
    bool prepareBuilder(TGet_ZephEnerg_Info &builder, TOxalTextListBox *types, bool forTasks, const QDate &start,
                        const QDate &end, TExtCriteria &criteria);
    bool Make_Tasks_RecSet(const QDate &start, const QDate &end);
    bool Make_Events_RecSet(const QDate &start, const QDate &end);

    std::unique_ptr<TGet_ZephEnerg_Info> m_eventsBuilder;
    std::unique_ptr<TGet_ZephEnerg_Info> m_tasksBuilder;
    QStringList ExtraConditions;
    TExtCriteria ExtCriteria;
    TExtCriteria m_taskCriteria;
    bool m_fillingUsers = false;
    bool m_detailedColumnsMade = false;
    bool m_waiting = false;
    // The module this window waits on for its replies.
    QPointer<TVell_DM> m_replyModule;
};

// The open diary, or none: the other windows tell it about stored actions.
TNewDiaryF *NewDiaryF();

// Opens the diary or brings the open one forward.
void Vell_ShowDiary();
