#include "Vell_OneRecF.h"

#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateCheck.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>

namespace {

constexpr int OneRecStoreInserted = 1;
constexpr int OneRecStoreUpdated = 8;

} // namespace

// A date typed into any of the card's edits, not only the one with the
// focus, is stored as typed or refused: an unreadable one would otherwise
// store the date the edit held before.
void TVell_OneRecF::DoStoreRecLExecute()
{
    if (!Oxal_TypedDatesReadable(this)) {
        Update_res = InvalidDateResult;
        return;
    }
    Update_res = 0;
    Update_res = Fill_KBMRec();
}

bool TVell_OneRecF::Store_Rec(const QList<TOxalKbmClientQuery *> &Queries, const QString &StoredCaption, bool ByOrigin)
{
    // Fill_KBMRec refused (0) or failed: nothing was posted, nothing is written.
    if (Update_res < 1)
        return false;
    // Stays so when the write-back is refused or raises.
    Update_res = -1;
    if (!DataModule())
        return false;
    // Statement queries among them run in the same request, in their place.
    if (!(ByOrigin ? DataModule()->OxalSmartResolve_WOrigin(Queries, false)
                   : DataModule()->OxalSmartResolve(Queries, false)))
        return false;
    Update_res = 1;
    const bool inserted = open_mode == ModeNew;
    if (inserted) {
        rec_id = NewWritten_ID;
        // The registry finds the card by its record from now on, not as a new
        // one, and the next read is prepared for the stored record.
        SetRecID_InWindArray(rec_id);
        ReadPrepared = false;
    }
    Read_ServerSetColumns();
    bas_caption = StoredCaption;
    is_changed = false;
    Update_Caption();
    if (inserted) {
        EnterEditMode();
        open_mode = ModeExisting;
    }
    if (PublishesStoreNotice)
        DataModule()->Publish_NeedUpdMsg_ARec(table_id, rec_id.toInt(), inserted ? OneRecStoreInserted : OneRecStoreUpdated);
    DoStoreRecL->setVisible(is_changed);
    return true;
}
