// The action card's two uses of the action-type picker: changing the type of
// the action shown, and making a new action of the case from it with another
// type.
#include "Vell_OneEnCustomF.h"

#include "Vell_GetEnTypeF.h"
#include "Vell_OneEnClass.h"
#include "Vell_ShowEnCard.h"
#include "Vell_YpEnF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DateTime.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Vell_ApplInfo.h>
#include <Vell_EnTypeRights.h>
#include <Vell_Lookups.h>
#include <Vell_TreeCodes.h>

#include <QLabel>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int NewTypeCaseActionsWindow = 301;
// These negative values of the default-user setting name a rule for finding the handler. They are
// matched in newTypeHandler and are not stored as user IDs.
constexpr int NewTypeLoggedInUser = -102;
constexpr int NewTypeCaseHandler = -101;
const QString NewTypePrompt = u"Επιλογή Nέου Είδους Κίνησης"_s;
const QString NewTypeNoInsertRight = u"Ανεπαρκή Δικαιώματα για την Εισαγωγή αυτού του Είδους Ενέργειας!"_s;
const QString NewTypeNoCaseWindow = u"Δεν βρέθηκε ανοικτό το Παράθυρο Ενεργειών της Συγκεκριμένης Υπόθεσης!<br>Η "
                                    "Προσθήκη της Νέας Ενέργειας δεν μπορεί να γίνει!"_s;

// The type the picker answered, with what the cache keeps of it: the picker
// leaves the ID, the rest is read from the cached types so that it matches.
struct TNewTypeChoice
{
    int id = 0;
    QString descr;
    QString treeCode;
    bool hasStatus = false;
};

// Reads the picker's answer from the shared slots: 0 is the ID, 2 the tree code and 3 the status
// flag, while the description is looked up from the ID. Appl_Info must exist, which CallBack has
// checked.
TNewTypeChoice newTypeChosen()
{
    TNewTypeChoice choice;
    choice.id = Appl_Info->Var_Arr[0].toInt();
    choice.descr = Get_ET_Descr(choice.id);
    choice.treeCode = Appl_Info->Var_Arr[2].toString();
    choice.hasStatus = Appl_Info->Var_Arr[3].toBool();
    return choice;
}

// Picks the handler of the duplicated action. The setting may ask for the logged-in user or the
// case's main user; any other value, or missing settings, keeps the handler copied from the
// original.
int newTypeHandler(int copied, const TYpEnF &window)
{
    switch (Vell_ApplInfo ? Vell_ApplInfo->DefUV.NewEnerg_DefUser : 0) {
    case NewTypeLoggedInUser: return User_Info ? User_Info->User_id : copied;
    case NewTypeCaseHandler: return window.Case_MainUser;
    default: return copied;
    }
}

} // namespace

void TOneEnCustomF::openTypePicker(int reason, int oldValue)
{
    TGetEnTypeParams params;
    // The picker is given the parent of the present type's tree code, not the code itself.
    const QString parent = Vell_TreeCodeParent(BaseEnClass->EData.En_TreeCode);
    Vell_Set_GetEnTypeParams(params, {parent}, reason, this, NewTypePrompt, oldValue);
    // Stored before the picker is shown, because CallBack reads it to know which command the
    // answer belongs to.
    SelEntypeReason = reason;
    Vell_ShowEnTypePicker(params);
}

void TOneEnCustomF::ChangeEnTypeLExecute()
{
    if (BaseEnClass)
        openTypePicker(ReasonChangeType, BaseEnClass->EData.En_Categ);
}

void TOneEnCustomF::DuplicateLExecute()
{
    if (BaseEnClass)
        openTypePicker(ReasonDuplicate, 0);
}

// A refused edit mode leaves the picker open for another try.
void TOneEnCustomF::takeChangedType(TOxalFormF *picker)
{
    if (!EnterEditMode())
        return;
    const TNewTypeChoice choice = newTypeChosen();
    TOneEnClassData &data = BaseEnClass->EData;
    // The ID, tree code and description must change together, as rights and protection checks go
    // by the tree code.
    data.En_Categ = choice.id;
    data.En_TreeCode = choice.treeCode;
    BaseEnClass->EDisp.EnTypeDescr = choice.descr;
    if (picker)
        picker->CloseWindow();
    TypeLekt->setText(Get_ET_FullDescr(choice.id));
    TypeLekt->setToolTip(TypeLekt->text());
    EditL->setVisible(false);
    Update_Caption();
    Trap_changes = true;
    Control_Edited(TypeLekt);
}

void TOneEnCustomF::takeDuplicateType(TOxalFormF *picker)
{
    const TNewTypeChoice choice = newTypeChosen();
    // Both refusals come before the picker is closed and before a record is made, so the user can
    // still choose another type and nothing has to be undone.
    if (!Vell_EnType_InsAllowed(choice.treeCode, User_Info ? User_Info->User_id : 0, QDateTime())) {
        OxalInfoMessage(NewTypeNoInsertRight);
        return;
    }
    // The new action joins the open actions window of the same case, found by window kind and case
    // ID. That window also supplies the main user for newTypeHandler.
    auto *window =
        qobject_cast<TYpEnF *>(Find_WindowForm(NewTypeCaseActionsWindow, BaseEnClass->EData.En_Ypoth));
    if (!window) {
        OxalMessageDlgNoEsc(NewTypeNoCaseWindow, mkInformation, {u"Ά&κυρο"_s});
        return;
    }
    if (picker)
        picker->CloseWindow();
    auto record = std::make_unique<TOneEnClass>(BaseEnClass->DataModule());
    record->InitNewEmpty();
    record->EData.En_Categ = choice.id;
    record->SetTreeCode(choice.treeCode);
    record->EDisp.En_Has_Status = choice.hasStatus ? u"+"_s : u"-"_s;
    record->AddNew_FromBaseForm(window, nullptr);
    // The whole data and display parts are overwritten with the original's, including the type set
    // above. That is why the type and tree code are set a second time below.
    record->EData = BaseEnClass->EData;
    record->EDisp = BaseEnClass->EDisp;
    TOneEnClassData &data = record->EData;
    TOneEnClassDisp &disp = record->EDisp;
    // The copy brought the original's ID along, so it must be replaced before the record is shown.
    data.En_ID = Appl_Info->Appl_NextNeg_ID();
    data.En_Categ = choice.id;
    record->SetTreeCode(choice.treeCode);
    // The user fields of another table are other fields.
    if (data.DbTblID != BaseEnClass->EData.DbTblID)
        data.UserDefValArr.clear();
    disp.EnTypeDescr = choice.descr;
    data.En_Duration = 0;
    data.En_Duration_Conf = 0;
    data.En_User = newTypeHandler(data.En_User, *window);
    disp.UserName = Get_UserName(data.En_User);
    const TDefValues defaults = Vell_ApplInfo ? Vell_ApplInfo->DefUV : TDefValues();
    // Date and time start as 0, meaning empty, unless the settings ask for them to be filled in.
    // The time is the fraction of the present moment, as 0.5 for noon.
    data.En_Date = defaults.NewEnerg_AutoDate ? Oxal_Today() : 0;
    const TDateTime now = Oxal_Now();
    data.En_Time = defaults.NewEnerg_AutoTime ? now - std::floor(now) : 0;
    data.En_Int1 = 0;
    data.En_Int4 = 0;
    disp.En_Has_Status = choice.hasStatus ? u"+"_s : u"-"_s;
    // The stamp moves stay with the action they were bought for.
    disp.En_Has_Enshma = u"-"_s;
    disp.EnshmaVal = 0;
    // Taken after the last change, so the original values equal the current ones when the card
    // opens.
    record->OrgEData = record->EData;
    record->OrgEDisp = record->EDisp;
    // Ownership passes to the card here, and the local pointer must not be used afterwards.
    Vell_ShowEnCard(std::move(record));
}
