// Editing a creditor's codes and their mappings in memory: what may be
// edited, the checks of a node's texts, new nodes with their tree codes,
// changes and moves, the lock with the creditor's highest stored ID, and
// adding and removing the mappings to the office's action types.

#include "Vell_CollCustEnTypes.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Vell_GetEnTypeF.h>
#include <Vell_Routes.h>

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTreeWidgetItem>

using namespace Qt::StringLiterals;

namespace {

const QString CustEnTypesEditCancel = u"Ά&κυρο"_s;
const QString CustEnTypesUnstored =
    u"Δεν μπορείτε να συσχετίσετε ενέργειες του Varesh<br>σε ακαταχώρητα ακόμη στην βάση Είδη Ενεργειών του "
    "Πελάτη!<br>Καταχωρείστε τα πρώτα στην Βάση και ξαναδοκιμάστε..."_s;
const QString CustEnTypesRemoveQuestion = u"Είσθε σίγουροι για την αφαίρεση του επιλεγμένου Συσχετισμού;"_s;
const QString CustEnTypesPickPrompt = u"Επιλογή Ενέργειας"_s;

// Trims before cutting, so blanks around a pasted code do not use up any of the 15 places.
QString custEnTypesEditCode(const QString &text)
{
    return text.trimmed().left(TCollCustEnTypesF::CodeMaxLen);
}

} // namespace

bool TCollCustEnTypesF::YpLEditing(QTreeWidgetItem *node, int column)
{
    // The upper-case description is refused because ValidateNode derives it again from the
    // description; writeNodeValues stores neither it nor the possible results.
    if (!node || column == UDESCR_COL || column == POSSRES_COL || !Perm_Allowed(CodesRight))
        return false;
    if (!TVell_CategF::YpLEditing(node, column))
        return false;
    // ValidateNode falls back to this text when the edited description comes out empty.
    m_descrBeforeEdit = NodeDescr(node);
    return true;
}

bool TCollCustEnTypesF::TakeTableLock()
{
    // With the lock already held the highest ID is not asked for again; from then on
    // giveNewCodeIDs moves MaxUsedID itself.
    if (LockWritten)
        return true;
    if (!TVell_CategF::TakeTableLock())
        return false;
    // The larger value wins, so the 0 of a failed query leaves the known maximum in place and
    // never lowers it.
    MaxUsedID = std::max(MaxUsedID, highestStoredID());
    return true;
}

// Asked of the database once the lock keeps other writers out: a
// workstation whose cache missed another's store would otherwise hand out
// a stored ID again.
int TCollCustEnTypesF::highestStoredID() const
{
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    if (!dm)
        return 0;
    TOxalKbmClientQuery highest;
    dm->Assign_Queries({&highest});
    // coalesce turns the null maximum of a creditor without codes into 0. The table keeps the
    // creditor in CCET_CATEG, the working rows in CCET_EXTCUST.
    highest.setSQL(u"select coalesce(max(CCET_ID), 0) from T_COLL_CUST_ENTYPES where CCET_CATEG=?"_s);
    highest.setParams({m_range.code});
    try {
        highest.OxalOpen();
    } catch (const EOxalServerError &error) {
        // The primary key still refuses a reused ID at the store.
        OxalMessageDlg(error.message(), mkWarning, {CustEnTypesEditCancel}, 1);
        return 0;
    }
    return highest.isEmpty() ? 0 : highest.field(0)->asInteger();
}

void TCollCustEnTypesF::Init_NewNode_Values(QTreeWidgetItem *node)
{
    const QScopedValueRollback settling(m_settingNode, true);
    // Without this, a new node left empty would take over the description of the node edited
    // before it, and Node_NormEdited would not drop it.
    m_descrBeforeEdit.clear();
    for (int column : {int(DESCR_COL), int(UDESCR_COL), int(CODE_COL), int(CODE2_COL), int(POSSRES_COL)})
        node->setText(column, QString());
    node->setText(USED_COL, u"+"_s);
    node->setText(EXPENSE_COL, u"-"_s);
    node->setText(FEE_COL, u"-"_s);
}

// Repairs the texts instead of refusing them, so it always returns true. Quotes and backslashes go
// before the cut to 60 characters, so they do not count towards it: "Call "A"" becomes "Call A".
// An existing code whose text comes out empty gets its earlier description back.
bool TCollCustEnTypesF::ValidateNode(QTreeWidgetItem *node)
{
    const QScopedValueRollback settling(m_settingNode, true);
    QString descr = node->text(DESCR_COL).trimmed();
    descr.remove(u'"').remove(u'\\');
    descr.truncate(DescrMaxLen);
    if (descr.isEmpty())
        descr = m_descrBeforeEdit;
    node->setText(DESCR_COL, descr);
    // Taken from the cleaned description, so it has to follow the repairs above.
    node->setText(UDESCR_COL, Uni_UpperCase(descr));
    node->setText(CODE_COL, custEnTypesEditCode(node->text(CODE_COL)));
    node->setText(CODE2_COL, custEnTypesEditCode(node->text(CODE2_COL)));
    // Anything but "+" counts as "-", which leaves writeNodeValues only two values to tell apart.
    for (int flag : {int(USED_COL), int(EXPENSE_COL), int(FEE_COL)})
        if (node->text(flag) != u"+"_s)
            node->setText(flag, u"-"_s);
    return true;
}

// A new node that did not get a description is no code: it goes again.
bool TCollCustEnTypesF::Node_NormEdited(QTreeWidgetItem *node, int)
{
    // -1 marks a node that has no working row yet. It is read before UpdateDb, because the choices
    // after that call still depend on what the node was before it.
    const bool isNew = NodeID(node) == -1;
    ValidateNode(node);
    if (isNew && NodeDescr(node).isEmpty()) {
        OxalMessageDlg(Empty_field_message, mkInformation, {CustEnTypesEditCancel}, 1);
        DropUnwrittenNewNodes();
        return false;
    }
    // Operation 1 is for a node without a row, 2 for a change to an existing one.
    const bool done = UpdateDb(isNew ? 1 : 2, node, node->parent());
    if (isNew && !done)
        DropUnwrittenNewNodes();
    if (isNew && done)
        FocusCode(node);
    return done;
}

// Fills the current record only: the caller must have put RamT in insert or edit state and sees to
// the post. Expense and fee share one number: "+" in both gives 1 | 2 = 3, in the fee alone 2.
void TCollCustEnTypesF::writeNodeValues(QTreeWidgetItem *node)
{
    int attribute = 0;
    if (node->text(EXPENSE_COL) == u"+"_s)
        attribute |= ExpenseBit;
    if (node->text(FEE_COL) == u"+"_s)
        attribute |= FeeBit;
    RamT->fieldByName(DescrFldName).setString(NodeDescr(node));
    RamT->fieldByName(u"CCET_USED"_s).setString(node->text(USED_COL));
    RamT->fieldByName(u"CCET_CUSTCODE"_s).setString(node->text(CODE_COL));
    RamT->fieldByName(u"CCET_CUSTCODE2"_s).setString(node->text(CODE2_COL));
    RamT->fieldByName(u"CCET_ATTR"_s).setInteger(attribute);
}

bool TCollCustEnTypesF::Node_DbInsert(QTreeWidgetItem *node)
{
    return InsertNewWorkingRow(node, [this, node] {
        // The creditor is set only at insertion, since an edit never moves a code to another
        // creditor.
        RamT->fieldByName(u"CCET_EXTCUST"_s).setInteger(m_range.code);
        writeNodeValues(node);
    });
}

bool TCollCustEnTypesF::Node_DbEdit(QTreeWidgetItem *node)
{
    // Runs on every return, so the filtered rows are shown again even when the row is not found or
    // the post fails.
    const auto refilter = qScopeGuard([this] { ShowFilteredRows(); });
    if (!LocateWorkingRow(NodeID(node)))
        return false;
    RamT->edit();
    MarkWorkingRowChanged();
    writeNodeValues(node);
    return RamT->post();
}

bool TCollCustEnTypesF::Node_DbMove(QTreeWidgetItem *node, QTreeWidgetItem *)
{
    // The new parent passed in is not used; the tree code comes from Drag_Root. An empty code
    // means that none could be given, and the node stays where it was.
    const QString code = Get_NewcategKod(Drag_Root);
    if (code.isEmpty()) {
        OxalMessageDlg(Mess_NoNewKod, mkInformation, {u"^Ά&κυρο"_s}, 1);
        return false;
    }
    return MoveNodeToCode(node, code);
}

// A creditor's code is never deleted here, so nothing asks whether it is used.
bool TCollCustEnTypesF::IsNode_Used(QTreeWidgetItem *)
{
    return false;
}

// Sets the three signs of unsaved work; a successful UpdateLExecute takes them back.
void TCollCustEnTypesF::markChanged()
{
    is_changed = true;
    Update_Caption();
    SaveL->setVisible(true);
}

void TCollCustEnTypesF::DoAddLExecute()
{
    // The lock is tried last, so a disabled action or a tree without a focused node does not take
    // it.
    if (!DoAddL->isEnabled() || !FocusedNode() || !TakeTableLock())
        return;
    // A mapping made now would hold the code's temporary ID in CCCET_CCET. giveNewCodeIDs
    // renumbers the code's row but not the mappings that point to it.
    if (Current_CCET_ID < 0) {
        OxalMessageDlg(CustEnTypesUnstored, mkWarning, {CustEnTypesEditCancel}, 1);
        return;
    }
    TGetEnTypeParams params;
    Vell_Set_GetEnTypeParams(params, {}, 0, this, CustEnTypesPickPrompt, 0);
    // The choice does not come back here: it arrives in CallBack under EnTypePickerKind.
    Vell_Routes().Cases.Vell_ShowEnTypePicker.Run(DoAddL->toolTip(), params);
}

void TCollCustEnTypesF::CallBack(TOxalFormF *W, int What, void *P)
{
    TVell_FormF::CallBack(W, What, P);
    if (What != EnTypePickerKind || !Appl_Info)
        return;
    const int picked = Appl_Info->Var_Arr[0].toInt();
    if (W)
        W->CloseWindow();
    // The focused code is checked again, as it is read when the answer comes and not when the
    // picker was opened. A type that is already mapped is passed over without a message.
    if (picked > 0 && Current_CCET_ID > 0 && !codeHasMapping(Current_CCET_ID, picked))
        addMapping(picked);
}

bool TCollCustEnTypesF::codeHasMapping(int codeID, int typeID) const
{
    return CrossT->lookup(u"CCCET_CCET;CCCET_ENCATEG"_s, {codeID, typeID}, u"CCCET_ID"_s).isValid();
}

void TCollCustEnTypesF::addMapping(int typeID)
{
    CrossT->append();
    // A temporary negative ID; giveNewMappingIDs replaces it at the store, finding the row by this
    // ID together with the RamNew state set below.
    CrossT->fieldByName(u"CCCET_ID"_s).setInteger(Get_NextNegRecID_ByForm());
    CrossT->fieldByName(u"CCCET_CCET"_s).setInteger(Current_CCET_ID);
    CrossT->fieldByName(u"CCCET_ENCATEG"_s).setInteger(typeID);
    CrossT->fieldByName(u"CCCET_ACTIVE"_s).setString(u"+"_s);
    CrossT->fieldByName(u"CCCET_EXTCUST"_s).setInteger(m_range.code);
    CrossT->fieldByName(RamStatusField).setInteger(RamNew);
    CrossT->post();
    markChanged();
}

// A stored mapping stays, marked, until the store deletes it; one that was
// never stored goes at once.
void TCollCustEnTypesF::DoRemLExecute()
{
    if (!DoRemL->isEnabled() || CrossT->isEmpty() || !TakeTableLock())
        return;
    // The answer is the button's position counted from 1, so 2 is "Ναί" and anything else leaves
    // the mapping alone.
    if (OxalMessageDlg(CustEnTypesRemoveQuestion, mkQuestion, {u"^Ά&κυρο"_s, u"&Ναί"_s}, 1) != 2)
        return;
    if (CrossT->fieldByName(RamStatusField).asInteger() == RamNew) {
        CrossT->deleteRecord();
    } else {
        CrossT->edit();
        CrossT->fieldByName(RamStatusField).setInteger(RamDeleted);
        CrossT->post();
    }
    markChanged();
}
