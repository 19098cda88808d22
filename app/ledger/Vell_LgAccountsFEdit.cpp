// Editing accounts in memory: what may be edited, the checks of a node's
// description and flag, new accounts with their codes, changes, moves
// between groups and the test that keeps an account with ledger lines.

#include "Vell_LgAccountsF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Vell_CategTree.h>
#include <Vell_TreeCodes.h>

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

const QString LgEditOtherGroup = u"Δεν επιτρέπεται η μετακίνηση\rμεταξύ τελείως διαφορετικών Ομάδων"_s;
const QString LgEditOtherGroupQuestion =
    u"Η μετακίνηση ενός κόμβου σε τελείως Διαφορετική Ομάδα είναι οριακά αποδεκτή ενέργεια<br>και πιθανόν "
    "επικίνδυνη γιά την ορθή λειτουργία της εφαρμογής!...<br>Προχωρείστε μόνο αν είσθε σίγουροι για το "
    "απαραίτητο και το ορθό τής επιλογής σας..."_s;
const QString LgEditCancel = u"Ά&κυρο"_s;
const QString LgEditUsedAccount = u"Δεν επιτρέπεται η διαγραφή του συγκ/νου Λογαριασμού!<br>Υπάρχουν καταχωρημένες "
                                  "κινήσεις του λογαριασμού αυτού!"_s;
constexpr int LgEditGoOn = 2;

} // namespace

bool TLgAccountsF::YpLEditing(QTreeWidgetItem *node, int column)
{
    if (!node || (column != DESCR_COL && column != FLAG_COL))
        return false;
    if (!(NodeID(node) == -1 ? m_mayInsert : m_mayUpdate))
        return false;
    if (!TVell_CategF::YpLEditing(node, column))
        return false;
    if (column != DESCR_COL)
        return true;
    cutLongDescription(node);
    m_descrBeforeEdit = NodeDescr(node);
    return true;
}

// Descriptions stored before the limit are cut to it, in memory and in the node.
void TLgAccountsF::cutLongDescription(QTreeWidgetItem *node)
{
    const QString descr = NodeDescr(node);
    if (descr.size() <= DescrMaxLen)
        return;
    node->setText(DESCR_COL, descr.left(DescrMaxLen));
    const auto refilter = qScopeGuard([this] { ShowFilteredRows(); });
    if (NodeID(node) == -1 || !LocateWorkingRow(NodeID(node)))
        return;
    RamT->edit();
    RamT->fieldByName(DescrFldName).setString(descr.left(DescrMaxLen));
    RamT->post();
}

bool TLgAccountsF::ValidateNode(QTreeWidgetItem *node)
{
    if (node->text(FLAG_COL).isEmpty())
        node->setText(FLAG_COL, NoFlag);
    QString descr = node->text(DESCR_COL);
    descr.remove(u'"').remove(u'\\');
    descr = descr.trimmed();
    descr.truncate(DescrMaxLen);
    if (descr.isEmpty() && !m_descrBeforeEdit.isEmpty())
        descr = m_descrBeforeEdit;
    node->setText(DESCR_COL, descr);
    return !descr.isEmpty();
}

bool TLgAccountsF::Node_NormEdited(QTreeWidgetItem *node, int column)
{
    return YpLEdited(node, column);
}

bool TLgAccountsF::YpLEdited(QTreeWidgetItem *node, int)
{
    const bool isNew = NodeID(node) == -1;
    const bool done = ValidateNode(node) && UpdateDb(isNew ? 1 : 2, node, node->parent());
    m_descrBeforeEdit.clear();
    if (isNew && !done)
        DropUnwrittenNewNodes();
    return done;
}

bool TLgAccountsF::Node_DbInsert(QTreeWidgetItem *node)
{
    return InsertNewWorkingRow(node, [this, node] {
        RamT->fieldByName(u"LG_CATEG"_s).setInteger(1);
        RamT->fieldByName(DescrFldName).setString(NodeDescr(node));
        RamT->fieldByName(AttrFldName).setInteger(0);
        RamT->fieldByName(u"LG_BALANCE_TRANSFER"_s).setString(node->text(FLAG_COL));
    });
}

bool TLgAccountsF::Node_DbEdit(QTreeWidgetItem *node)
{
    const auto refilter = qScopeGuard([this] { ShowFilteredRows(); });
    if (!LocateWorkingRow(NodeID(node)))
        return false;
    RamT->edit();
    RamT->fieldByName(DescrFldName).setString(NodeDescr(node));
    RamT->fieldByName(u"LG_BALANCE_TRANSFER"_s).setString(node->text(FLAG_COL));
    MarkWorkingRowChanged();
    return RamT->post();
}

// A move into another group changes what the account means to the ledger:
// only the one user may, after a warning.
bool TLgAccountsF::movingToOtherGroupAllowed()
{
    if (!User_Info || User_Info->User_id != GroupMoverID) {
        OxalMessageDlg(LgEditOtherGroup, mkInformation, {LgEditCancel}, 1);
        return false;
    }
    return OxalMessageDlg(LgEditOtherGroupQuestion, mkQuestion, {u"^Ά&κυρο"_s, u"Να γίνει η μετακίνηση"_s}, 1)
           == LgEditGoOn;
}

bool TLgAccountsF::Node_DbMove(QTreeWidgetItem *node, QTreeWidgetItem *)
{
    const QString code = Get_NewcategKod(Drag_Root);
    if (code.isEmpty()) {
        OxalMessageDlg(Mess_NoNewKod, mkStop, {LgEditCancel}, 1);
        return false;
    }
    if (!Vell_TreeCodeSameRoot(NodeCode(node), code) && !movingToOtherGroupAllowed())
        return false;
    return MoveNodeToCode(node, code);
}

// The count is asked of the server, so the lines of other users count too;
// the user is told why the account stays.
bool TLgAccountsF::IsNode_Used(QTreeWidgetItem *node)
{
    if (NodeID(node) <= 0)
        return false;
    HelpQ->close();
    HelpQ->setSQL(u"select count(LM_ID) from T_LGMOVES where LM_ACCOUNT=?"_s);
    HelpQ->setParams({NodeID(node)});
    try {
        HelpQ->OxalOpen();
    } catch (const EOxalServerError &error) {
        // Without the count the account may be in use: it stays.
        OxalMessageDlg(error.message(), mkWarning, {LgEditCancel}, 1);
        return true;
    }
    if (HelpQ->isEmpty() || HelpQ->field(0)->asInteger() < 1)
        return false;
    OxalMessageDlg(LgEditUsedAccount, mkInformation, {LgEditCancel}, 1);
    return true;
}
