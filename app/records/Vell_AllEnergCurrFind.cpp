// The period search of the current actions: the criteria into the action
// search builder, the set it makes shown as the list, and the criteria
// controls that close the list when they change.
#include "Vell_AllEnergCurr.h"
#include "Vell_CategoryColumn.h"

#include "Vell_GetEnergClass.h"
#include "Vell_UserCheckCombo.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_CheckedComboBox.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateFromTo.h>
#include <Oxal_GridColumn.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_HTMLCheckBox.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_StdCtrls.h>
#include <Oxal_Strings.h>
#include <Oxal_TextListBox.h>
#include <Oxal_TextListBoxWBtn.h>
#include <Vell_ApplInfo.h>
#include <Vell_CategButton.h>
#include <Vell_Lookups.h>
#include <Vell_GetEnTypeF.h>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Starts with " or " so that PeriodLine can hang it behind a date condition. It lets an action
// through whatever its date when its status is '-' and its type keeps a status. The whole must
// then be bracketed, because "and" binds tighter than "or" in SQL.
const QString pendingRule = u" or ((EN_STATUS='-') and (ET_HASSTATUS='+'))"_s;
constexpr int handlerCriterion = 5;
constexpr int caseDeptCriterion = 12;

// With high left out, VHigh is an invalid QVariant, which is not the same as the explicit 0 that
// the department criterion passes.
TOneExtCriterio_Rec currEnergCriterion(int id, const QVariant &low, const QVariant &high = {})
{
    TOneExtCriterio_Rec criterion;
    criterion.ID = id;
    criterion.VLow = low;
    criterion.VHigh = high;
    criterion.ToBeUSed = true;
    return criterion;
}

} // namespace

TCurrEnergF::TWhoConcern TCurrEnergF::WhoConcern() const
{
    const int value = KindCB->ObjSelectedAsInt();
    // A value outside 1 to 4, say 0 or 7, counts as OnlyMe, so the switches over the choice meet
    // only the four known cases. The test needs the enum values to stay contiguous.
    return value >= OnlyMe && value <= CaseDept ? TWhoConcern(value) : OnlyMe;
}

void TCurrEnergF::KindCBChange()
{
    const TWhoConcern who = WhoConcern();
    CaseDeptB->setVisible(who == CaseDept);
    UserCB->setVisible(who == ChosenUsers);
    OnlyActOn->setVisible(who == ChosenUsers);
    // The user combo is filled when it is first needed, and the restored ticks are applied right
    // after, since they need items to land on. Later returns to this choice find items there and
    // leave the user's ticks alone.
    if (who == ChosenUsers && UserCB->ItemCount() == 0) {
        Vell_FillUserCheckCombo(UserCB, OnlyActOn->Checked(), true);
        UserCB->SetChecked_ByIDStr(RestoredIDs);
    }
    showWhoCaption();
}

// The caption is rebuilt from bas_bas_caption each time, so the bracketed part is replaced and
// does not pile up. For a department it reads like "base ( Τμήματος: X )".
void TCurrEnergF::showWhoCaption()
{
    QString whose;
    switch (WhoConcern()) {
    case OnlyMe: whose = u" %1 "_s.arg(User_Info ? User_Info->User_Name : QString()); break;
    case Everyone: whose = u"Όλων"_s; break;
    case ChosenUsers: whose = u"Επιλεγμένοι Χειριστές"_s; break;
    case CaseDept: whose = u"Τμήματος: "_s + CaseDeptB->text(); break;
    }
    SetBasCaption(bas_bas_caption + u" ( "_s + whose + u" )"_s);
}

QString TCurrEnergF::checkedUserIDs() const
{
    return UserCB->GetChecked_IDStr_Plus();
}

void TCurrEnergF::OnlyActOnClick()
{
    // The ticks survive the refill; a user left out loses his.
    const QString ticked = checkedUserIDs();
    Vell_FillUserCheckCombo(UserCB, OnlyActOn->Checked(), true);
    UserCB->SetChecked_ByIDStr(ticked);
}

void TCurrEnergF::CaseDeptBClick()
{
    // The choice comes back through CallBack under the button's PickerReason; the list is closed
    // there, not here.
    CaseDeptB->Pick(this);
}

void TCurrEnergF::EkkrOnClick()
{
    if (Trap_changes)
        closeList();
}

void TCurrEnergF::Date_Edited()
{
    Control_Edited(ADate);
}

void TCurrEnergF::Control_Edited(QObject *Sender)
{
    // The test precedes the base handler, so a change made while Trap_changes is off neither
    // reaches the base nor closes the list.
    if (!Trap_changes)
        return;
    TVell_BaseAllEnergF::Control_Edited(Sender);
    closeList();
}

// The rows no longer answer to the criteria, so only a new search is offered; Display_A_Set
// enables reloading again. The closed dataset is also what tells Force_Reset_And_ReLoad not to
// show the list.
void TCurrEnergF::closeList()
{
    DoFindL->setEnabled(true);
    DoReloadL->setEnabled(false);
    GAllEnQ->close();
}

void TCurrEnergF::CallBack(TOxalFormF *W, int What, void *P)
{
    Q_UNUSED(P);
    // A picker leaves the chosen ID in slot 0, and the department picker also its text in slot 1.
    const int id = Appl_Info->Var_Arr[0].toInt();
    if (What == CaseDeptB->PickerReason()) {
        CaseDeptB->SetChoice(id, Appl_Info->Var_Arr[1].toString());
        // The caption names the department only under that choice, but the list is closed in
        // either case.
        if (WhoConcern() == CaseDept)
            showWhoCaption();
        Control_Edited(CaseDeptB);
        return;
    }
    if (What == EnTypePickerReason) {
        // An ID of 0 or less adds nothing, yet the picker is still closed.
        if (id > 0) {
            LastEncateg = id;
            addEnType(id);
        }
        if (W)
            W->close();
    }
}

void TCurrEnergF::addEnType(int typeID)
{
    EnListL->ListBox()->AddItem(Get_ET_FullDescr(typeID), typeID);
    syncEnTypes();
}

void TCurrEnergF::syncEnTypes()
{
    // Emptied first because the whole box is copied each time; otherwise a second call would
    // double the types. The type ID travels as the object beside the text.
    EnTypes->Clear();
    TOxalTextListBox *box = EnListL->ListBox();
    for (int i = 0; i < box->count(); ++i)
        EnTypes->AddObject(box->item(i)->text(), box->ItemObject(i));
}

void TCurrEnergF::EnListLListBoxButtonClicked(int button)
{
    if (Vell_EnTypeListButton(this, *EnListL->ListBox(), button, MaxEnTypes, u"&ΟΚ"_s, LastEncateg))
        syncEnTypes();
}

// Writing D for the action date condition and L for the deadline one: D alone when nothing is
// ticked, "( D or pending)" with EkkrOn, "( L and D )" with LimUseOn, and "(( L and D ) or
// pending)" with both.
QString TCurrEnergF::PeriodLine()
{
    const QString onDate = ADate->SQLScript();
    if (LimUseOn->Checked()) {
        // The box's caption promises AND unless it is ticked.
        const QString joint = EnLimDateOrOn->Checked() ? u" or "_s : u" and "_s;
        // The inner brackets hold the two dates together before the pending term is added.
        const QString both = u"( "_s + ALimDate->SQLScript() + joint + onDate + u" )"_s;
        return EkkrOn->Checked() ? u"("_s + both + pendingRule + u")"_s : both + u" "_s;
    }
    if (EkkrOn->Checked())
        return u"( "_s + onDate + pendingRule + u")"_s;
    return onDate;
}

// The choice becomes a criterion for the handler or department, a line of SQL for chosen users,
// and nothing for everyone. PLusSQL and EXCriteria must have been cleared by the caller, as this
// only appends.
bool TCurrEnergF::applyWhoConcern()
{
    switch (WhoConcern()) {
    case OnlyMe:
        EXCriteria.append(currEnergCriterion(handlerCriterion, User_Info ? User_Info->User_id : 0));
        return true;
    case ChosenUsers: {
        const QString ids = checkedUserIDs();
        // With no user ticked the line would be "EN_USER in ()", which is not valid SQL. Ticks on
        // 3 and 8 give "(EN_USER in (3,8))".
        if (ids.isEmpty()) {
            OxalMessageDlgNoEsc(u"Δεν έχετε επιλέξει κανέναν Χειριστή!"_s, mtaInformation, {u"&ΟΚ"_s});
            return false;
        }
        PLusSQL << u" (EN_USER in ("_s + ids + u"))"_s;
        return true;
    }
    case CaseDept:
        EXCriteria.append(currEnergCriterion(caseDeptCriterion, CaseDeptB->Value(), 0));
        return true;
    case Everyone: return true;
    }
    return true;
}

void TCurrEnergF::DoFindLExecute()
{
    if (!Oxal_TypedDatesReadable(this))
        return;
    syncEnTypes();
    TGet_ZephEnerg_Info &builder = *The_GetEnergClass;
    builder.FUseCriteria[0].Crit_Act = true;
    builder.FSmart_EnStatus_Use = true;
    builder.FEnLimDate_OR_Use = EnLimDateOrOn->Checked();
    // Both lists are members and outlive a search, so they are emptied before being filled;
    // otherwise the conditions of earlier searches would add up.
    PLusSQL.clear();
    PLusSQL << PeriodLine();
    EXCriteria.clear();
    if (!applyWhoConcern())
        return;
    builder.Additional_CaseWhere = PLusSQL;
    builder.Apply_External_Criteria(EXCriteria);
    int recs = 0;
    bool closing = false;
    {
        const TOxalLongRun run(this);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        RecSetID = builder.Get_ResultSet(recs);
        QGuiApplication::restoreOverrideCursor();
        // Read inside the block, because run exists only up to its closing brace.
        closing = !run.Going();
    }
    // A close the user confirmed meanwhile is not to be asked again by the
    // reading of the set.
    if (RecSetID <= 0 || closing)
        return;
    // A fresh record drops the description and counts of the set shown before.
    DispSet = TRecSet_InfoType();
    DispSet.SetID = RecSetID;
    Display_A_Set();
}

QString TCurrEnergF::Make_SQL()
{
    Get_Need_MoreJoins(AskedFlds());
    // Fetched with the limit the warning compares with, so that a cut list
    // never goes unannounced.
    return Union_SQL({false, Vell_ApplInfo->MaxRR.MaxYpEnergCurr});
}

void TCurrEnergF::Display_A_Set()
{
    // A failed reading leaves columns and actions as they were.
    if (!ReadDisplayedSet(View1, Make_SQL()))
        return;
    if (!columnsBuilt)
        buildColumns();
    TsekLimits();
    DoReloadL->setEnabled(true);
    // The arrows and Enter go to the listed actions, in the list opened at login too.
    View1->setFocus();
}

void TCurrEnergF::buildColumns()
{
    SetViewArray({View1});
    SetViewNameArray({u"View1"_s});
    Create_cxView_Fields(View1, &NoWantedFld, {u"EN_DATE"_s}, true);
    for (int i = 0; i < View1->columnCount(); ++i)
        View1->column(i)->editing = false;
    Vell_SetUpCategoryColumn(*this, View1);
    View1->columnsChanged();
    // The stored view is applied once the columns exist and are set up.
    Custom_ReStore_Views();
    columnsBuilt = true;
}

void TCurrEnergF::TsekLimits()
{
    if (Vell_ApplInfo)
        Warn_IfAtLimit(Vell_ApplInfo->MaxRR.MaxYpEnergCurr);
}

void TCurrEnergF::Force_Reset_And_ReLoad()
{
    // Cleared even when the list is closed, so that the next search rebuilds the columns.
    columnsBuilt = false;
    Get_DynamicFields_Changes(AskedFlds());
    Prepare_DynamicFields_SQL(AskedFlds());
    // A list closed by changed criteria stays closed: the new columns come
    // with the next search.
    if (GAllEnQ->isActive())
        Display_A_Set();
}

void TCurrEnergF::DisplayTheSetLExecute()
{
    if (DispSet.SetID > 0)
        Display_A_Set();
}
