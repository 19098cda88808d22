// The action card's edit mode under the action lock, its store to the case's
// actions window or to the database, undo and closing.
#include "Vell_OneEnCustomF.h"

#include "Vell_OneEnClass.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateCheck.h>
#include <Oxal_DateEdit.h>
#include <Oxal_DateTime.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Vell_EnTypeRights.h>
#include <Vell_Routes.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int EnStoreCaseActionsWindow = 301;
constexpr int EnStoreLockDescrLength = 80;
const QString EnStoreCancel = u"Ά&κυρο"_s;
const QString EnStoreYes = u"&Ναί"_s;
const QString EnStoreNoChangeRight = u"Ανεπαρκή Δικαιώματα για την Μεταβολή Ενέργειας αυτού του Είδους !"_s;
const QString EnStoreNoDate = u"Πρέπει να συμπληρώσετε τουλάχιστον μια απο τις 2 ημερομηνίες..."_s;
const QString EnStoreFeesHidden =
    u"Η ενέργεια που καταχωρείτε, μετά την καταχώρησή της στη Βάση,\rδεν θα είναι πλέον ορατή σε εσάς λόγω των "
    "δικαιωμάτων σας πρόσβασης!\rΑυτό δεν αναιρεί το γεγονός ότι η καταχώρηση έχει γίνει κανονικά\rεφόσον φυσικά "
    "δεν εμφανισθεί κάποιο μήνυμα σφάλματος!\rΘα συνεχίσετε;"_s;
const QString EnStoreWindowClosed =
    u"Το Παράθυρο μέσω του οποίου ανοίξατε την συγκεκριμένη Κάρτα Ενέργειας έχει κλείσει!<br>Θέλετε η ενέργεια να "
    "καταχωρηθεί απευθείας στην βάση;"_s;
const QString EnStoreUndoQuestion =
    u"Πιθανόν έχετε προβεί σε αλλαγές!\rΑν ζητήσετε \"ανανέωση\" οι αλλαγές θα χαθούν!"_s;
const QString EnStoreFeesPrefix = u"04001"_s;

} // namespace

bool TOneEnCustomF::EnterEditMode()
{
    const TOneEnClassData &data = BaseEnClass->EData;
    const TOneEnClassDisp &disp = BaseEnClass->EDisp;
    if (data.En_ID > 0
        && !Vell_EnType_UpdAllowed(data.En_TreeCode, data.En_user_Ins, Oxal_ToQDateTime(data.En_When_Ins))) {
        OxalInfoMessage(EnStoreNoChangeRight);
        return false;
    }
    ForLockDescr = u"(ID: %1) (ΚΦ Α: %2) (ΚΦ Β: %3) (Πελ: %4)"_s.arg(data.En_Ypoth)
                       .arg(disp.CaseARc1, disp.CaseArc2, disp.CaseCustName)
                       .left(EnStoreLockDescrLength);
    if (LockWritten)
        return true;
    const int kind = BaseEnClass->LockForEdit(ForLockDescr);
    if (kind == -1)
        return false;
    m_lockKind = kind;
    LockWritten = true;
    return true;
}

void TOneEnCustomF::EditLExecute()
{
    if (!EnterEditMode())
        return;
    EditL->setVisible(false);
    LockFields(false);
    Trap_changes = true;
}

void TOneEnCustomF::Control_Edited(QObject *Sender)
{
    if (!Trap_changes || is_changed)
        return;
    TVell_FormF::Control_Edited(Sender);
    StoreEnL->setEnabled(true);
    StoreEnL->setVisible(true);
}

bool TOneEnCustomF::Control_Data()
{
    if (LimDateEd->isHidden())
        LimDateEd->SetDate(0);
    if (!Oxal_TypedDatesReadable(this))
        return false;
    if (DateEd->Date() == 0 && LimDateEd->Date() == 0) {
        OxalMessageDlg(EnStoreNoDate, mkWarning, {EnStoreCancel}, 1);
        return false;
    }
    if (!StoreEnL->isVisible())
        return false;
    if (!Full_See_Amoibes && BaseEnClass->EData.En_TreeCode.startsWith(EnStoreFeesPrefix)
        && OxalMessageDlg(EnStoreFeesHidden, mkInformation, {EnStoreCancel, u"&ΟΚ"_s}, 1) != 2)
        return false;
    return true;
}

void TOneEnCustomF::StoreEnLExecute()
{
    if (!Control_Data())
        return;
    ApplyForm2Class();
    if (!commonScriptAllowsStore())
        return;
    // A store that was refused or failed keeps the card open with the user's
    // values, so that nothing typed is lost.
    if (!storeRecord())
        return;
    is_changed = false;
    CloseWindow();
}

bool TOneEnCustomF::storeRecord()
{
    TOneEnClass &record = *BaseEnClass;
    if (record.DirectDbUpd) {
        if (!record.SaveDirectly2Db(0))
            return false;
        if (record.OpenedFromDiary())
            Vell_Routes().Diary.Vell_Diary_UpdateByEnergForm.Run(u"Ημερολόγιο"_s, record);
        return true;
    }
    if (record.BaseForm_IntWindKind != EnStoreCaseActionsWindow)
        return true;
    if (TOxalFormF *window = Find_WindowForm(EnStoreCaseActionsWindow, record.EData.En_Ypoth))
        return record.Send_EnClass_2_OneCaseEnerg_Form(window) == 1;
    if (OxalMessageDlg(EnStoreWindowClosed, mkQuestion, {EnStoreCancel, EnStoreYes}, 1) != 2)
        return false;
    return record.SaveDirectly2Db(EnStoreCaseActionsWindow);
}

void TOneEnCustomF::UndoLExecute()
{
    if (is_changed && OxalMessageDlg(EnStoreUndoQuestion, mkQuestion, {EnStoreYes, u"Όχ&ι"_s}, 2) != 1)
        return;
    BaseEnClass->RevertToOriginal();
    Trap_changes = false;
    ApplyClass2Form();
    Trap_changes = true;
    is_changed = false;
    Update_Caption();
    StoreEnL->setVisible(false);
    StoreEnL->setEnabled(false);
}

void TOneEnCustomF::FormClose(TOxalCloseAction &Action)
{
    if (LockWritten && BaseEnClass) {
        BaseEnClass->ReleaseEditLock(m_lockKind);
        LockWritten = false;
    }
    BaseEnClass.reset();
    RT_EnClass.reset();
    TVell_FormF::FormClose(Action);
}
