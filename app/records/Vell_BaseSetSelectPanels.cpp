// The set list's panels for a new owner and a new category, the category
// filter's button, and the one dialog that changes a set's description,
// category, owner and department.
#include "Vell_BaseSetSelect.h"

#include "Vell_RecSetFormButtons.h"

#include <OxalGlobals.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_Field.h>
#include <Oxal_HTMLabel.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_RecSetForm.h>
#include <Oxal_ServerError.h>
#include <Vell_ApplInfo.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QCheckBox>
#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

// What the set data dialog writes as the time of the last change by hand.
const QDateTime panelsEmptyDate(QDate(1900, 10, 1), QTime(0, 0));

} // namespace

// The line that heads both panels, such as "Set: 12 (description)" with the ID in bold. The label
// takes HTML, hence the escaping.
QString TVell_BaseSetSelectF::setLine() const
{
    return u"Set: <b>%1</b> (%2)"_s.arg(rowInt(u"RST_ID"_s)).arg(OxalHTMLEscape(rowString(u"RST_DESCR"_s)));
}

void TVell_BaseSetSelectF::showUser(TOxalBitBtn *button, int userID)
{
    Vell_RecSetForm_ShowUser(button, userID);
}

// The button itself carries the choice: the ID stays in IntValue, where ChangeCategBClick reads
// it, and the text is only for show. An ID of 0 or below gives a blank button.
void TVell_BaseSetSelectF::showCategory(TOxalBitBtn *button, int categID)
{
    button->IntValue = categID;
    button->setText(categID > 0 ? Oxal_Get_VC_FullDescr(categID) : QString());
    button->setToolTip(button->text());
}

// Opens the owner panel for the current row. The set's ID is kept in ToChangeUserSetID because the
// user can move to another row while the panel is open. The category panel uses the same field, so
// opening one panel hides the other.
void TVell_BaseSetSelectF::DoChangeuserLExecute()
{
    if (listEmpty() || !DoChangeuserL->isEnabled())
        return;
    ToChangeUserSetID = rowInt(u"RST_ID"_s);
    SetHTM->SetHTMLText({setLine()});
    showUser(OlduserB, rowInt(u"RST_USER"_s));
    // Blanks the new owner, so that a choice made earlier for another set is not carried over.
    showUser(NewUserB, 0);
    CategPanel->hide();
    Userpanel->show();
}

void TVell_BaseSetSelectF::NewUserBClick()
{
    if (!Appl_Info)
        return;
    // The picker answers through this shared field. It is set to a negative value beforehand, so
    // that an older result is not taken for a user when the picker is closed without a choice.
    Appl_Info->ModalResultInt = -999;
    Vell_Routes().Persons.Vell_SelectUserModal.Run(u"Επιλογή Χειριστή"_s, this, u"Επιλέγξτε τον Νέο Κάτοχο του Set"_s);
    if (Appl_Info->ModalResultInt > 0)
        TakeNewOwner(Appl_Info->ModalResultInt);
}

void TVell_BaseSetSelectF::TakeNewOwner(int userID)
{
    showUser(NewUserB, userID);
}

void TVell_BaseSetSelectF::ChangeBClick()
{
    const int owner = NewUserB->IntValue;
    if (owner <= 0) {
        OxalMessageDlg(u"Δεν έχετε ορίσει τον Νέο Κάτοχο Χειριστή του Επιλεγμένου Set!"_s, mtaError, {u"Ά&κυρο"_s}, 1);
        return;
    }
    // Goes back to the set the panel was opened for, since setRowValue writes into the current
    // row. If the set has left the list meanwhile, nothing is written.
    if (!GYQ->locate(u"RST_ID"_s, ToChangeUserSetID))
        return;
    if (!runStatement(*ChangeUserQ, u"update T_RECSETS set RST_USER=? where RST_ID=?"_s, {owner, ToChangeUserSetID}))
        return;
    Userpanel->hide();
    // The new owner must be in the row before Enable_ByRow runs, which goes by the current row.
    setRowValue(u"RST_USER"_s, owner);
    Enable_ByRow();
}

void TVell_BaseSetSelectF::UndoBClick()
{
    Userpanel->hide();
}

void TVell_BaseSetSelectF::DoChangeCategLExecute()
{
    if (listEmpty() || !DoChangeCategL->isEnabled())
        return;
    ToChangeUserSetID = rowInt(u"RST_ID"_s);
    SetCategHTM->SetHTMLText({setLine()});
    showCategory(OldCategB, rowInt(u"RST_CATEG"_s));
    showCategory(NewcategB, 0);
    Userpanel->hide();
    CategPanel->show();
}

// The category picker answers later through CallBack and not by a return value, so the button that
// asked is remembered here for it.
void TVell_BaseSetSelectF::openCategoryPicker(TOxalBitBtn *button)
{
    LastCategBitBtn = button;
    Vell_Routes().Persons.Vell_SelectVarCateg.Run(u"Κατηγορίες Set Εγγραφών"_s, this, u"Ορισμός Κατηγορίας Set"_s, SetCategoryList);
}

void TVell_BaseSetSelectF::NewcategBClick()
{
    openCategoryPicker(NewcategB);
}

void TVell_BaseSetSelectF::SetCategBClick()
{
    openCategoryPicker(SetCategB);
}

void TVell_BaseSetSelectF::CallBack(TOxalFormF *W, int What, void *P)
{
    // The picker's answer comes as 20000 plus the number of the category list, here 20011, with
    // the chosen ID in Var_Arr[0]. Other messages go on to the base class.
    if (What == 20000 + SetCategoryList && LastCategBitBtn && Appl_Info) {
        TakeCategory(LastCategBitBtn, Appl_Info->Var_Arr[0].toInt());
        return;
    }
    TVell_FormF::CallBack(W, What, P);
}

// On the panel's button the category is merely shown until the user confirms. On SetCategB it is a
// filter: a category other than 0 also ticks the filter, and the filters are marked as changed.
void TVell_BaseSetSelectF::TakeCategory(TOxalBitBtn *button, int categID)
{
    showCategory(button, categID);
    if (button != SetCategB)
        return;
    if (categID != 0)
        SetcategOn->setChecked(true);
    MarkFiltersChanged();
}

// Unlike the new owner, a category of 0 is accepted here and written, so a confirmation with a
// blank button takes the set out of its category.
void TVell_BaseSetSelectF::ChangeCategBClick()
{
    if (!GYQ->locate(u"RST_ID"_s, ToChangeUserSetID))
        return;
    const int category = NewcategB->IntValue;
    if (!runStatement(*ChangecategQ, u"update T_RECSETS set RST_CATEG=? where RST_ID=?"_s, {category, ToChangeUserSetID}))
        return;
    CategPanel->hide();
    setRowValue(u"RST_CATEG"_s, category);
}

void TVell_BaseSetSelectF::UndoCategBClick()
{
    CategPanel->hide();
}

// Changes description, category, owner and, for case sets, department in one dialog. The dialog
// works on a shared record, which is reset and filled from the current row first; the answer then
// goes through ChangeSetInfoQ to the server.
void TVell_BaseSetSelectF::ChangeSetInfoLExecute()
{
    if (listEmpty() || !IsNewCase)
        return;
    TOxal_RecSetFormInfo &info = Oxal_TheRecSetFormInfo;
    Oxal_RecSetFormInfo_Reset(info);
    // Kind 34 is a set of cases; a department is offered, saved and shown for that kind alone.
    const bool caseSet = rowInt(u"RST_RECTYPE"_s) == 34;
    info.FUseDept = caseSet;
    info.FSetID = rowInt(u"RST_ID"_s);
    info.MemoText = rowString(u"RST_DESCR"_s);
    info.DeptID = rowInt(u"RST_DEPT"_s);
    info.OwnerID = rowInt(u"RST_USER"_s);
    info.CategID = rowInt(u"RST_CATEG"_s);
    if (!Oxal_AskChangeRecSetInfo(&info))
        return;
    try {
        ChangeSetInfoQ->close();
        ChangeSetInfoQ->setParams({info.FSetID});
        ChangeSetInfoQ->OxalOpen();
        // The set is read afresh, as it may have been deleted since the list was loaded; then
        // there is nothing to edit and the change ends here.
        if (ChangeSetInfoQ->isEmpty() || !ChangeSetInfoQ->edit())
            return;
        ChangeSetInfoQ->fieldByName(u"RST_DESCR"_s).setValue(info.MemoText);
        ChangeSetInfoQ->fieldByName(u"RST_CATEG"_s).setValue(info.CategID);
        ChangeSetInfoQ->fieldByName(u"RST_USER"_s).setValue(info.OwnerID);
        ChangeSetInfoQ->fieldByName(u"RST_USER_UPD"_s).setValue(User_Info ? User_Info->User_id : 0);
        ChangeSetInfoQ->fieldByName(u"RST_WHEN_LUPD"_s).setValue(panelsEmptyDate);
        if (caseSet)
            ChangeSetInfoQ->fieldByName(u"RST_DEPT"_s).setValue(info.DeptID);
        ChangeSetInfoQ->post();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mtaError, {u"Ά&κυρο"_s}, 1);
        return;
    }
    auto *dm = Oxal_ApplDataModule();
    // Posting leaves the change in the client's dataset; SmartResolve sends it. The list's row is
    // updated only after that, so a failed write leaves the old values on view.
    if (!dm || !dm->SmartResolve({ChangeSetInfoQ}))
        return;
    setRowValue(u"RST_DESCR"_s, info.MemoText);
    setRowValue(u"RST_CATEG"_s, info.CategID);
    setRowValue(u"RST_USER"_s, info.OwnerID);
    if (caseSet)
        setRowValue(u"RST_DEPT"_s, info.DeptID);
}
