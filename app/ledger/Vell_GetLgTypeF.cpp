/*
 * Lets the user pick one ledger account from a tree and hands the choice back to the window that
 * asked. A caller fills a call record and passes it to the opening function, which copies it into
 * a new picker, reads the tree and moves to the old account. Choosing a node writes its data into
 * the shared Var_Arr slots of Appl_Info and then calls the caller back. The caller must read the
 * slots inside that callback, since they are global.
 */
#include "Vell_GetLgTypeF.h"
#include "Vell_LgAccountsF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WindLib.h>
#include <Vell_CategTree.h>
#include <Vell_TreeBranches.h>

#include <QAction>

using namespace Qt::StringLiterals;

namespace {

const QString GetLgSection = u"SELECT_LGMOVE_TYPE"_s;
const QString GetLgDefaultPrompt = u"Επιλογή Λογ/σμού Λογιστικής"_s;
const QString GetLgLayoutFile = u"GetLgAccount.dat"_s;
const QString GetLgNoGroupPick =
    u"Δεν επιτρέπεται η επιλογή Γενικής Κατηγορίας ή Κατηγορίας που έχει περαιτέρω ανάλυση!"_s;
// The cards whose account may be left "not defined": the user card and the
// cards of customers, opponents and the other persons.
constexpr int GetLgNotDefinedCallers[] = {110, 401, 402, 410};

// A null caller gets false, so a picker opened without a calling window hides and disables
// Get_MOL.
bool getLgOffersNotDefined(const TOxalFormF *caller)
{
    return caller && std::find(std::begin(GetLgNotDefinedCallers), std::end(GetLgNotDefinedCallers),
                               caller->internWindKind) != std::end(GetLgNotDefinedCallers);
}

} // namespace

TgetLgTypeF::TgetLgTypeF(QWidget *parent)
    : TLgAccountTreeF(parent)
{
    Can_Drag = false;
}

// Keeps the accounts whose tree code the call record's branches accept. Without a chart the method
// returns early and adds no rows.
void TgetLgTypeF::Fill_RamT()
{
    const TVell_TreeBranches branches(Params.Branches);
    EntryLevel = 1;
    const TOxalDataSet *accounts = Accounts();
    if (!accounts)
        return;
    const int codeColumn = accounts->fieldIndex(u"LG_TREECODE"_s);
    for (int row = 0; row < accounts->recordCount(); ++row)
        if (branches.Accepts(accounts->stringAt(row, codeColumn), EntryLevel))
            appendWorkingRow(*accounts, row, RamLoaded);
}

void TgetLgTypeF::WhenSelectNode()
{
    const QList<QTreeWidgetItem *> selected = YpL->selectedItems();
    if (OpenModeValue() != PickMode || selected.size() != 1 || !Appl_Info)
        return;
    QTreeWidgetItem *node = selected.first();
    Appl_Info->Var_Arr[0] = NodeID(node);
    Appl_Info->Var_Arr[1] = NodeCode(node);
    Appl_Info->Var_Arr[2] = NodeDescr(node);
    // With a reason other than AnyNodeReason, a first-level node and a node with children are both
    // refused; a childless node on level 2 passes. The picker stays open after the message.
    if (Params.Reason != AnyNodeReason && (NodeLevel(node) == 1 || node->childCount() > 0)) {
        OxalMessageDlg(GetLgNoGroupPick, mkInformation, {u"Ά&κυρο"_s}, 1);
        return;
    }
    Appl_Info->ModalResultInt = NodeID(node);
    // CallingForm is a QPointer, so it reads as null if the caller was destroyed while the picker
    // was open, and the callback is skipped.
    if (CallingForm)
        CallingForm->CallBack(this, WindowKind, node);
    CloseWindow();
}

void TgetLgTypeF::EditLExecute()
{
    Vell_ShowLGAccounts();
}

void Vell_Set_GetLGAParams(TGetLGAParams &params, const QStringList &branches, int reason, TOxalFormF *callingForm,
                           const QString &prompt, int oldValue)
{
    params.Branches = branches;
    params.Reason = reason;
    params.CallingForm = callingForm;
    params.AMess = prompt;
    params.OldValue = oldValue;
}

void Vell_GetLGAccount(const TGetLGAParams &params)
{
    if (Find_WindowForm(TgetLgTypeF::WindowKind, 0))
        return;
    auto *picker = TVell_CategF::CreateCateg<TgetLgTypeF>(TgetLgTypeF::WindowKind, TVell_CategF::PickMode);
    if (!picker)
        return;
    // The record goes in before the data is read, because Fill_RamT takes its branches from
    // Params.
    picker->Params = params;
    if (picker->Params.AMess.isEmpty())
        picker->Params.AMess = GetLgDefaultPrompt;
    picker->CallingForm = params.CallingForm;
    picker->CallBackWind = params.CallingForm;
    picker->SetBasCaption(picker->Params.AMess);
    picker->IniSection = GetLgSection;
    picker->ReadPosSize_FromIni();
    if (Appl_Info && Appl_Info->FilesInfo)
        picker->TreeLayoutFile = Appl_Info->FilesInfo->Private_Path + GetLgLayoutFile;
    const bool notDefined = getLgOffersNotDefined(params.CallingForm);
    picker->Get_MOL->setVisible(notDefined);
    picker->Get_MOL->setEnabled(notDefined);
    bool query = false, insert = false, update = false, remove = false;
    Perm_GetRights(TLgAccountTreeF::AccountsTable, query, insert, update, remove);
    picker->PrintL->setVisible(query);
    picker->PrintL->setEnabled(query);
    picker->Read_Data_WhenOpen();
    // The saved tree layout is restored before ShowNodeByID, so moving to the old account comes
    // last.
    if (!picker->TreeLayoutFile.isEmpty())
        picker->ReStore_TreeLayout(picker->TreeLayoutFile);
    picker->show();
    picker->ShowNodeByID(params.OldValue);
}
