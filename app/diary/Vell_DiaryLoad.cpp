// The diary's two load requests and the merge of their replies.

#include "Vell_Diary.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CoreLib1.h>
#include <Oxal_DataSet.h>
#include <Oxal_DateNavigator.h>
#include <Oxal_LongRun.h>
#include <Oxal_DateTime.h>
#include <Oxal_Grid.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_HTMLSBar.h>
#include <Oxal_HTMLStatusPanel.h>
#include <Oxal_HTMLStatusPanels.h>
#include <Oxal_SchedulerResources.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ReplyForms.h>
#include <Oxal_SchedulerStorage.h>
#include <Oxal_SchedulerView.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_Strings.h>
#include <Oxal_TableImage.h>
#include <Oxal_TextListBox.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Oxal_WireForms.h>
#include <Vell_DiaryLoadSql.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_GetEnergClass.h>
#include <Vell_Lookups.h>

#include <QCborArray>
#include <QCborValue>

using namespace Qt::StringLiterals;

namespace {

constexpr int HandlerCriterion = 5;
constexpr int CaseDeptCriterion = 12;
// FailedRequest is a request ID and Waiting a result flag. They share the value -1 but are not
// interchangeable.
constexpr int FailedRequest = -1;
constexpr int Waiting = -1;
constexpr int Taken = 1;

const QString cancelButton = u"Ά&κυρο"_s;

TOneExtCriterio_Rec externalCriterion(int id, const QVariant &low, const QVariant &high)
{
    TOneExtCriterio_Rec criterion;
    criterion.ID = id;
    criterion.VLow = low;
    criterion.VHigh = high;
    criterion.ToBeUSed = true;
    return criterion;
}

// The set's description comes as lines of text. A missing line counts as 0, and a SetID of 0 makes
// the take methods keep the loaded rows.
TDiaryRecSet recSetOf(const QCborValue &lines)
{
    const QString text = lines.toString();
    return {int(Oxal_LineInteger(text, u"SET_ID"_s).value_or(0)), int(Oxal_LineInteger(text, u"SET_RECTYPE"_s).value_or(0)),
            int(Oxal_LineInteger(text, u"SET_RECS"_s).value_or(0))};
}

// The columns the detailed task list leaves out.
const QStringList detailedHiddenColumns = {
    u"EN_ID"_s,      u"CUST_ISFP"_s, u"ANTI_ISFP"_s,   u"EDIK_ISFP"_s,  u"DEP_ISFP"_s,    u"ADIK_ISFP"_s, u"SYMB_ISFP"_s,
    u"YP_CUST"_s,    u"YP_ANTI"_s,   u"YP_ADIK"_s,     u"YP_EDIK"_s,    u"EN_INT1"_s,     u"EN_INT3"_s,   u"EN_INT4"_s,
    u"EN_LG"_s,      u"EN_THREAD"_s, u"EN_PRIVATE"_s,  u"ET_HASSTATUS"_s, u"RSD_RECTYPE"_s, u"EN_STATUS"_s, u"EN_DATE2"_s,
    u"DI_STATE"_s,   u"DI_OPTIONS"_s, u"TA_ID"_s,      u"DI_START"_s,   u"DI_TYPE"_s,     u"LEV2CATEG"_s, u"EN_DI_SUBJECT"_s};

} // namespace

// Prepares one builder for one load. The builders live as long as the window, so type list and
// conditions are filled anew here. It refuses just when the user chose to pick handlers and
// checked none. ExtraConditions is shared by both loads and cleared on each call, so it must be
// handed to the builder before the other load is prepared.
bool TNewDiaryF::prepareBuilder(TGet_ZephEnerg_Info &builder, TOxalTextListBox *types, bool forTasks,
                                const QDate &start, const QDate &end, TExtCriteria &criteria)
{
    builder.EnTypesList->Clear();
    for (int i = 0; i < types->count(); ++i)
        builder.EnTypesList->AddObject(types->item(i)->text(), types->ItemObject(i));
    builder.FUseCriteria[0].Crit_Act = true;
    // Unchecking the option leaves the free items out of both loads.
    builder.AlsoPersonalEvents = AlsoNoCaseMovesOn->Checked();
    // The events load leaves free tasks out whatever the option says; the tasks load follows the
    // option.
    builder.AlsoPersonalTasks = forTasks && AlsoNoCaseMovesOn->Checked();
    builder.FSmart_EnStatus_Use = true;
    ExtraConditions.clear();
    criteria.clear();
    // The display bit picks the types that show as tasks or as events. The date condition for
    // tasks also takes the chosen reach of pending tasks.
    ExtraConditions << Vell_DiaryDisplayBitSQL(forTasks ? TasksBit : EventsBit);
    ExtraConditions << (forTasks ? Vell_DiaryTasksDateSQL(start, end, PendingTasksCB->ObjSelectedAsInt())
                                 : Vell_DiaryEventsDateSQL(start, end));
    switch (WhoConcern()) {
    case OnlyMe:
        // With no user known the criterion asks for handler 0.
        criteria.append(externalCriterion(HandlerCriterion, User_Info ? User_Info->User_id : 0, 0));
        break;
    case Chosen: {
        const QList<int> handlers = CheckedHandlers();
        if (handlers.isEmpty()) {
            OxalMessageDlg(u"Δεν έχετε επιλέξει κανέναν Χειριστή!"_s, mkInformation, {cancelButton}, 0);
            return false;
        }
        ExtraConditions << Vell_DiaryUsersSQL(handlers, ShowAlwaysUndefUserOn->Checked());
        break;
    }
    case ByCaseDept:
        criteria.append(externalCriterion(CaseDeptCriterion, DeptID, 0));
        break;
    // The choice of everyone adds no condition on the handler.
    default:
        break;
    }
    builder.Additional_CaseWhere = ExtraConditions;
    builder.Apply_External_Criteria(criteria);
    return true;
}

bool TNewDiaryF::Make_Tasks_RecSet(const QDate &start, const QDate &end)
{
    // Each load has its own criteria list, so preparing the events does not overwrite those of the
    // tasks.
    return prepareBuilder(*m_tasksBuilder, TaskTypesLB->ListBox(), true, start, end, m_taskCriteria);
}

bool TNewDiaryF::Make_Events_RecSet(const QDate &start, const QDate &end)
{
    return prepareBuilder(*m_eventsBuilder, EventTypesLB->ListBox(), false, start, end, ExtCriteria);
}

QString TNewDiaryF::Get_LoadSQL(bool ForTasks) const
{
    return Vell_DiaryLoadSQL(ForTasks);
}

// Prepares both loads before sending either, so a refusal leaves the flags, IDs and rows of
// earlier loads untouched. The tests stop at the first refusal, so the message about missing
// handlers appears once, not once per load.
bool TNewDiaryF::Async_Ask_BothData(const QDate &start, const QDate &end)
{
    if (!m_eventsBuilder || !Make_Tasks_RecSet(start, end) || !Make_Events_RecSet(start, end))
        return false;
    setWaiting(true);
    // The loads go out asynchronously and the window stays usable meanwhile:
    // only the waiting cursor is painted before the requests are made.
    TOxalLongRun::PaintPending();
    const QString eventsLoad = Get_LoadSQL(false);
    const QString tasksLoad = Get_LoadSQL(true);
    Async_Event_Request_Res = Async_Task_Request_Res = Waiting;
    LastPeriod_Start = start;
    LastPeriod_End = end;
    // Both start as failed, so an ID the call does not fill in counts as a failure below.
    qint64 events = FailedRequest;
    qint64 tasks = FailedRequest;
    Vell_AskDiaryEnergData(*m_eventsBuilder, *m_tasksBuilder, eventsLoad, tasksLoad, events, tasks);
    Async_Event_Request_ID = events;
    Async_Task_Request_ID = tasks;
    // One failed request is enough to end the wait and report failure. An ID of -1 is not matched
    // by WaitsFor.
    if (events == FailedRequest || tasks == FailedRequest) {
        Async_Event_Request_Res = Async_Task_Request_Res = Taken;
        setWaiting(false);
        return false;
    }
    return true;
}

// The whole period of the date navigator, not just the days the scheduler
// shows: moving between its weeks and days then needs no new load.
void TNewDiaryF::RefreshLExecute()
{
    // Async_Ask_BothData records the period again once both loads are prepared. After a refusal it
    // stays empty instead of naming a period that was not asked for.
    LastPeriod_Start = {};
    LastPeriod_End = {};
    Async_Ask_BothData(DateNavigator->visibleStart(), DateNavigator->visibleEnd());
}

void TNewDiaryF::LoadForShownHandlers()
{
    // Leaving here avoids the message prepareBuilder would show while the user is still choosing
    // handlers.
    if (WhoConcern() == Chosen && CheckedHandlers().isEmpty())
        return;
    RefreshLExecute();
}

bool TNewDiaryF::WaitsFor(qint64 requestId) const
{
    // The test for a positive ID keeps out the initial 0 and the failed -1, which could otherwise
    // equal a stored ID.
    return requestId > 0 && (requestId == Async_Event_Request_ID || requestId == Async_Task_Request_ID);
}

// The two replies may come in either order and are told apart by their ID. An ID that matches
// neither request changes no rows.
void TNewDiaryF::Receive_ASyncReply(const TOxalReply &reply)
{
    Form_Is_Busy = true;
    if (reply.isError()) {
        failedReply(reply);
    } else {
        const QCborArray values = reply.value.toArray();
        // The reply is an array with the set's description first and the rows second. A missing
        // element reads as undefined, which gives a SetID of 0 and leaves the rows alone.
        const TDiaryRecSet set = recSetOf(values.at(0));
        if (reply.id == Async_Event_Request_ID)
            takeEventsReply(set, values.at(1));
        else if (reply.id == Async_Task_Request_ID)
            takeTasksReply(set, values.at(1));
    }
    // The wait ends when both flags are taken. If the events come first, the tasks' flag is still
    // -1 and the busy cursor stays until their reply.
    setWaiting(Async_Event_Request_Res == Waiting || Async_Task_Request_Res == Waiting);
    Form_Is_Busy = false;
}

// A request that failed at the server: its flag is taken, so the wait
// ends, the loaded rows stay and the user is told why.
void TNewDiaryF::failedReply(const TOxalReply &reply)
{
    if (reply.id == Async_Event_Request_ID)
        Async_Event_Request_Res = Taken;
    else if (reply.id == Async_Task_Request_ID)
        Async_Task_Request_Res = Taken;
    // The cursor is settled before the message appears. Receive_ASyncReply does the same again
    // afterwards, which has no effect if nothing changed.
    setWaiting(Async_Event_Request_Res == Waiting || Async_Task_Request_Res == Waiting);
    OxalMessageDlg(reply.error, mkStop, {cancelButton}, 0);
}

void TNewDiaryF::takeEventsReply(const TDiaryRecSet &set, const QCborValue &rows)
{
    Event_RecSet = set;
    Async_Event_Request_Res = Taken;
    // Without a valid set the events on screen stay. Otherwise they are replaced as a whole, with
    // the controls held off until the last row is in, and the types are loaded before the rows are
    // made from them.
    if (set.SetID > 0) {
        TOxalTableImage image;
        Oxal_TableImageFromCbor(rows, image);
        EventsMT->disableControls();
        EventsMT->emptyTable();
        RowRules.LoadTypes();
        RowRules.AppendEvents(*EventsMT, image);
        EventsMT->enableControls();
    }
    SetRecsNum();
}

// Replaces the tasks and everything built on them. The filtered table is closed before the full
// one is emptied and opened again once it is filled. The views are held from the start to the end
// of this, so each beginUpdate needs its endUpdate on every path.
void TNewDiaryF::takeTasksReply(const TDiaryRecSet &set, const QCborValue &rows)
{
    Task_RecSet = set;
    View1->beginUpdate();
    View2->beginUpdate();
    Async_Task_Request_Res = Taken;
    if (set.SetID > 0) {
        TOxalTableImage image;
        Oxal_TableImageFromCbor(rows, image);
        TasksFT->setFiltered(false);
        TasksFT->close();
        TasksMT->disableControls();
        TasksMT->emptyTable();
        RowRules.LoadTypes();
        RowRules.AppendTasks(*TasksMT, image);
        TasksMT->enableControls();
        reopenTaskView();
        buildDetailedColumns();
    }
    // Counts the full table, before the filter. The last status panel shows how many of these
    // tasks the lists let through.
    LoadedTasksCnt = TasksMT->recordCount();
    // Runs even when no new set came, since the filter is switched off just in the branch above.
    TasksFT->setFiltered(true);
    TasksFT->refreshFilter();
    View1->endUpdate();
    View2->endUpdate();
    View1->fullExpand();
    SetRecsNum();
}

void TNewDiaryF::buildDetailedColumns()
{
    // The columns are made once, with the first valid set of tasks. Later loads keep them and
    // whatever the user has arranged in them.
    if (m_detailedColumnsMade)
        return;
    m_detailedColumnsMade = true;
    Create_cxView_Fields(View2, &detailedHiddenColumns, {}, false);
    // The summary hides the same columns except LEV2CATEG, which it needs as its category.
    QStringList summaryHidden = detailedHiddenColumns;
    summaryHidden.removeAll(u"LEV2CATEG"_s);
    Create_cxView_Fields(View1, &summaryHidden, {}, false);
    for (TOxalGridDBTableView *view : {View1, View2})
        if (TOxalGridColumn *subject = view->columnByFieldName(u"DI_SUBJECT"_s))
            subject->caption = u"Αντικείμενο"_s;
    if (TOxalGridColumn *category = View1->columnByFieldName(u"LEV2CATEG"_s)) {
        category->caption = u"Κατηγορία"_s;
        // The field holds a tree code while the user reads its description, so sorting goes by the
        // text shown and not by the code.
        category->sortByDisplayText = true;
        category->onGetDisplayText = [](const TOxalGridColumn &, int, const QVariant &value, QString &text) {
            Get_ET_2ndLevelDescr(value.toString(), text);
        };
    }
    buildSummaryColumns();
    View1->columnsChanged();
    View2->columnsChanged();
    // Comes last because it works on columns that must already exist.
    Custom_ReStore_Views();
}

// Emptying the tasks closes the cursors over them.
void TNewDiaryF::reopenTaskView()
{
    if (!TasksFT->isActive() && TasksMT->isActive())
        TasksFT->open();
}

void TNewDiaryF::setWaiting(bool waiting)
{
    // Callers may repeat the same state; the cursor is touched just on a real change.
    if (waiting == m_waiting)
        return;
    m_waiting = waiting;
    if (waiting)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

// Reads the counts from where they are kept, so it must be called after the rows or the filter
// have changed, not before. A closed filtered table counts as 0.
void TNewDiaryF::SetRecsNum()
{
    TOxalHTMLStatusPanels &panels = StatusBar->Panels();
    panels.Items(0)->SetText(u" Διακριτοί Χειριστές: <b>%1</b>"_s.arg(Resources->count()));
    // The period ends at the midnight after its last day.
    panels.Items(0)->SetHint(u"Τρέχων Χρονικό Διάστημα: "_s + u" από: "_s
                             + Oxal_DateToStr(Oxal_FromQDate(Scheduler->periodStart().date())) + u" μέχρι: "_s
                             + Oxal_DateToStr(Oxal_FromQDate(Scheduler->periodEnd().addSecs(-1).date())));
    panels.Items(1)->SetText(u" Σύν.Συμβάντων: <b>%1</b>"_s.arg(Storage->eventCount()));
    panels.Items(2)->SetText(u" Σύν.Εργασιών: <b>%1</b>"_s.arg(LoadedTasksCnt));
    panels.Items(3)->SetText(u" Εργασίες Λίστας: <b>%1</b>"_s.arg(TasksFT->isActive() ? TasksFT->recordCount() : 0));
}

void TNewDiaryF::AddFilterType(TOxalTextListBox *list)
{
    if (list->count() >= MaxFilterTypes) {
        OxalMessageDlg(u"Δεν μπορείτε να προσθέσετε άλλα είδη ενεργειών!"_s, mkWarning, {cancelButton}, 0);
        return;
    }
    // The picker answers later through CallBack, which knows from this field which of the two
    // lists asked. LastEncateg hands the picker the type chosen last.
    LastListBox = list;
    TGetEnTypeParams params;
    Vell_Set_GetEnTypeParams(params, {}, EnTypeAnswer, this, u"Επιλογή Είδους Ενέργειας"_s, LastEncateg);
    Vell_ShowEnTypePicker(params);
}

void TNewDiaryF::RemoveAllFilterTypes(TOxalTextListBox *list)
{
    if (list->count() == 0)
        return;
    // The result is the button's place counted from 1, so 2 is yes. Reordering the buttons means
    // changing this number too.
    if (OxalMessageDlg(u"Είσθε σίγουροι για την εκκαθάριση της Λίστας;"_s, mkQuestion,
                       {u"^Ά&κυρο"_s, u"&Ναι"_s}, 1) == 2)
        list->clear();
}

// Takes the answers of the type picker and of the department choice. Both arrive in the first
// element of Var_Arr, so without Appl_Info there is nothing to read.
void TNewDiaryF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_FormF::CallBack(W, What, P);
    if (!Appl_Info)
        return;
    if (What == EnTypeAnswer && LastListBox) {
        const int type = Appl_Info->Var_Arr[0].toInt();
        // The limit is tested again because AddFilterType tested it before the picker opened. With
        // 50 types in the list another is not added, nor is one already there or an ID of 0.
        if (type > 0 && LastListBox->IndexOfObject(type) < 0 && LastListBox->count() < MaxFilterTypes)
            LastListBox->AddItem(Get_ET_FullDescr(type), type);
        LastEncateg = type;
        if (W)
            W->CloseWindow();
    } else if (What == DeptAnswer) {
        // The department is set first, so that the caption is made with the new one.
        SetDept(Appl_Info->Var_Arr[0].toInt());
        Update_Caption();
    }
}
