/*
 * Works on the record set the list is showing: saves it, prunes it by the grid's check-marks, and
 * shows the IDs of its ticked or unticked rows. The paired actions share one private method each
 * and differ only in a flag. Pruning and ID display both use the NotedSH and UnNotedSH lists, and
 * pruning ends by reloading the list.
 */
#include "Vell_BasePropSetListF.h"

#include <Oxal_KbmClientQuery.h>
#include <Vell_NotedSetChange.h>
#include <Vell_RecSetSave.h>
#include <Vell_RecTypes.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QLineEdit>

using namespace Qt::StringLiterals;

void TVell_BasePropSetListF::DoSaveSetLExecute()
{
    // A set ID of 0 or below means there is no set to save, so the call does nothing then.
    if (DoSaveSetL->isEnabled() && DispSet.SetID > 0)
        Vell_SaveShownRecSet(*GQ1, DispSet.SetID, DispSet.Recs, DispSet.Recs_Act, DispSet.Descr);
}

void TVell_BasePropSetListF::changeNoted(bool keep)
{
    TVell_NotedSetChange change;
    change.Form = this;
    change.View = View1;
    change.KeyField = Kind.KeyField;
    change.Query = GQ1;
    change.SetID = DispSet.SetID;
    change.NotedIDs = &NotedSH;
    change.UnNotedIDs = &UnNotedSH;
    change.Texts.KeepQuestion = u"Θέλετε οι μη τσεκαρισμένες εγγραφές να αφαιρεθούν από το τρέχον Set<br>ή να "
                                "δημιουργηθεί ένα νέο αφήνοντας το αρχικό ανέπαφο;"_s;
    change.Texts.CopyFailed = u"Σφάλμα κατά την Εκτέλεση!"_s;
    change.Texts.KeepCopyFailsAsInPlace = false;
    change.Texts.OfferTheCopy = false;
    // Both callbacks reload the list, so the grid is read again from the set whichever of them is
    // run.
    change.FollowIn(DispSet, SelectedSet, SetEdit, [this] { DoReloadLExecute(); }, [this] { DoReloadLExecute(); });
    change.Run(keep);
}

void TVell_BasePropSetListF::RemoveNotedLExecute()
{
    changeNoted(false);
}

void TVell_BasePropSetListF::KeepOnlyNotedLExecute()
{
    changeNoted(true);
}

void TVell_BasePropSetListF::showIDs(bool noted)
{
    int notedCount = 0;
    int unnotedCount = 0;
    // Both ID lists are refilled from the grid on each call, so they follow the present
    // check-marks; the flag only picks which one is shown.
    TempSel_Get_Checked_UnChecked(View1, Kind.KeyField, notedCount, unnotedCount, &NotedSH, &UnNotedSH);
    QString recType;
    Vell_Get_RecTypeCaption(Kind.RecType, recType);
    const QString caption = u"IDs "_s + recType + u" ("_s + (noted ? u"Τσεκαρισμένα"_s : u"Ατσεκάριστα"_s) + u")"_s;
    Vell_Routes().Records.Vell_ShowIDs.Run(caption, caption, noted ? NotedSH : UnNotedSH);
}

void TVell_BasePropSetListF::GetNotedIDsLExecute()
{
    showIDs(true);
}

void TVell_BasePropSetListF::GetUnNotedIDSLExecute()
{
    showIDs(false);
}
