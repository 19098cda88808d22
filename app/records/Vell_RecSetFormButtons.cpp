/*
 * Supplies the department, category and owner buttons of the record-set naming dialog with their
 * display and their pickers. Vell_Install_RecSetFormInfo registers two functions in the shared
 * Oxal_TheRecSetFormInfo; both choose what to do by the button's object name. The current ID is
 * held in the button's IntValue, which showing a value sets and the category picker receives as
 * its starting value.
 */
#include "Vell_RecSetFormButtons.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DataSet.h>
#include <Oxal_FormF.h>
#include <Oxal_RecSetForm.h>
#include <Vell_Lookups.h>
#include <Vell_Routes.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr int buttonsDepartmentList = 7;
constexpr int buttonsSetCategoryList = 11;
constexpr int buttonsNothingPicked = -999;

// The modal pickers answer in ModalResultInt; one that is not there leaves
// it at "nothing picked".
bool buttonsPick(const std::function<void()> &pick, int &value)
{
    if (!Appl_Info)
        return false;
    // The preset wipes out the answer of an earlier picker, which would otherwise be taken for a
    // new choice.
    Appl_Info->ModalResultInt = buttonsNothingPicked;
    pick();
    // Any negative result counts as no choice, while 0 is a valid answer. On false the caller's
    // value is left untouched.
    if (Appl_Info->ModalResultInt < 0)
        return false;
    value = Appl_Info->ModalResultInt;
    return true;
}

} // namespace

void Vell_RecSetForm_ShowUser(TOxalBitBtn *button, int userID)
{
    button->IntValue = userID;
    const QString name = userID > 0 ? Get_UserName(userID) : QString();
    button->setText(name);
    const TOxalGlobF *globals = Appl_Info ? qobject_cast<const TOxalGlobF *>(Appl_Info->Appl_GlobalsForm) : nullptr;
    // Falls back to 0 when the globals form, the USR_GROUP column or a positive user ID is
    // lacking.
    const int department =
        globals && userID > 0 && globals->UserT->findField(u"USR_GROUP"_s) ? globals->UserT->lookup(u"USR_ID"_s, {userID}, u"USR_GROUP"_s).toInt() : 0;
    // The arguments are filled into the literal before the name is joined on, so a percent sign in
    // a user name is not taken for a placeholder.
    button->setToolTip(userID > 0 ? name + u"\r(ID: %1   Τμήμα: %2"_s.arg(userID).arg(Get_VC_FullDescr(department))
                                  : QString());
}

void Vell_RecSetForm_ShowCategory(TOxalBitBtn *button, int categID)
{
    // The ID is stored even when it is 0 or negative; just the text and the hint are then emptied.
    button->IntValue = categID;
    button->setText(categID > 0 ? Get_VC_Descr(categID) : QString());
    QString code;
    QString description;
    Oxal_Get_VC_TreeCodeDescr(categID, code, description);
    button->setToolTip(categID > 0 ? Get_VC_FullDescr(categID) + u"\rID: %1   Ιεραρχ.Κωδ: %2"_s.arg(categID).arg(code)
                                   : QString());
}

void Vell_RecSetForm_ShowBtnValue(TOxalBitBtn *ABtnBtn, int AValue)
{
    const QString name = ABtnBtn->objectName();
    // A button with another object name is left as it is, so renaming a button in the dialog
    // silently cuts it off from these procedures.
    if (name == u"DEPTBTN"_s || name == u"CATEGBTN"_s)
        Vell_RecSetForm_ShowCategory(ABtnBtn, AValue);
    else if (name == u"OWNERBTN"_s)
        Vell_RecSetForm_ShowUser(ABtnBtn, AValue);
}

bool Vell_RecSetForm_PickBtnValue(TOxalBitBtn *ABtnBtn, int &NewValue)
{
    const QString name = ABtnBtn->objectName();
    auto *caller = qobject_cast<TOxalFormF *>(ABtnBtn->window());
    const TVell_PersonsRoutes &persons = Vell_Routes().Persons;
    // Shared by both category rows: it opens the list on the button's present value and writes
    // NewValue only after a choice. Showing the new value on the button is left to the caller.
    const auto category = [&](const QString &caption, int list, const QString &feature) {
        return buttonsPick([&] { persons.Vell_SelectVarCategModal.Run(feature, caller, caption, list, ABtnBtn->IntValue); },
                           NewValue);
    };
    if (name == u"DEPTBTN"_s)
        return category(u"Ορισμός Τμήματος Set"_s, buttonsDepartmentList, u"Τμήματα"_s);
    if (name == u"CATEGBTN"_s)
        return category(u"Ορισμός Κατηγορίας Set"_s, buttonsSetCategoryList, u"Κατηγορίες Set Εγγραφών"_s);
    if (name == u"OWNERBTN"_s)
        return buttonsPick(
            [&] { persons.Vell_SelectUserModal.Run(u"Επιλογή Χειριστή"_s, caller, u"Ορισμός Κατόχου Set"_s); }, NewValue);
    return false;
}

void Vell_Install_RecSetFormInfo()
{
    // The defaults are laid down first, so that they cannot overwrite the product's own settings
    // that follow.
    Oxal_RecSetFormInfo_Defaults(Oxal_TheRecSetFormInfo);
    Oxal_TheRecSetFormInfo.FUseDept = true;
    Oxal_TheRecSetFormInfo.FUseCateg = true;
    Oxal_TheRecSetFormInfo.AssignBtnValProc = Vell_RecSetForm_ShowBtnValue;
    Oxal_TheRecSetFormInfo.SelectbtnClickFunc = Vell_RecSetForm_PickBtnValue;
}
