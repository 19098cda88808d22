/*
 * Works on the check marks of the case list. The checked or unchecked case IDs are gathered into
 * NotedSH or UnNotedSH and shown, or the set behind the list is changed by them. Both changes go
 * through changeNoted, which hands the form's grid, query, set and ID lists to a local
 * TVell_NotedSetChange and runs it.
 */
#include "Vell_BaseAllYp.h"

#include "Vell_NotedSetChange.h"

#include <Oxal_GridDBTableView.h>
#include <Vell_Routes.h>

#include <QAction>

using namespace Qt::StringLiterals;

namespace {

// The check-marks count a case once even when it shows on a row per person.
const QString notedCaseKey = u"YP_ID;SY_ID"_s;

} // namespace

void TVell_BaseAllYpF::showIDs(const QStringList &ids, const QString &caption)
{
    Vell_Routes().Records.Vell_ShowIDs.Run(caption, caption, ids);
}

void TVell_BaseAllYpF::GetNotedIDsLExecute()
{
    int noted = 0;
    int unnoted = 0;
    TempSel_Get_Checked_UnChecked(YpView, Temp_Selection_PK, noted, unnoted, &NotedSH, nullptr);
    showIDs(NotedSH, u"IDs Υποθέσεων (Τσεκαρισμένα)"_s);
}

void TVell_BaseAllYpF::GetUnNotedIDSLExecute()
{
    int noted = 0;
    int unnoted = 0;
    TempSel_Get_Checked_UnChecked(YpView, Temp_Selection_PK, noted, unnoted, nullptr, &UnNotedSH);
    showIDs(UnNotedSH, u"IDs Υποθέσεων (Ατσεκάριστα)"_s);
}

void TVell_BaseAllYpF::RemoveNotedLExecute()
{
    changeNoted(false);
}

void TVell_BaseAllYpF::KeepOnlyNotedLExecute()
{
    changeNoted(true);
}

void TVell_BaseAllYpF::changeNoted(bool keep)
{
    TVell_NotedSetChange change;
    change.Form = this;
    change.View = YpView;
    change.KeyField = notedCaseKey;
    change.Query = GQ1;
    change.SetID = DispSet.SetID;
    change.NotedIDs = &NotedSH;
    change.UnNotedIDs = &UnNotedSH;
    // The callbacks let the change object reload the list or display a set again. They capture
    // this, so the form must outlive the run.
    change.FollowIn(DispSet, SelectedSet, SetEdit, [this] { DoReloadLExecute(); }, [this] { Display_A_Set(); });
    change.Run(keep);
}
