// Editing the tree: new nodes, inline edits, deletions, the database steps
// and the next free tree code.

#include "Vell_CategF.h"
#include "Vell_CategTree.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <Vell_TreeCodes.h>

#include <QGuiApplication>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

const QString CategEditCancel = u"Ά&κυρο"_s;
const QString CategEditReserved =
    u"Η συγκεκριμένη εγγραφή ανήκει στις δεσμευμένες απο την εφαρμογή!\rΔεν επιτρέπεται η διαγραφή!"_s;
const QString CategEditIsParent = u"Δεν μπορείτε να διαγράψετε Κόμβο «Πατέρα»!"_s;
const QString CategEditDeleteQuestion = u"Είσθε σίγουροι για τη Διαγραφή\rτου επιλεγμένου κόμβου;"_s;

QString categEditPrefix(const QString &code, int level)
{
    QString prefix;
    Vell_TreeCodePrefix(code, level, prefix);
    return prefix;
}

} // namespace

bool TVell_CategF::ValidateNode(QTreeWidgetItem *)
{
    return true;
}

bool TVell_CategF::Node_DbInsert(QTreeWidgetItem *)
{
    return true;
}

bool TVell_CategF::Node_DbEdit(QTreeWidgetItem *)
{
    return true;
}

bool TVell_CategF::Node_DbMove(QTreeWidgetItem *, QTreeWidgetItem *)
{
    return true;
}

int TVell_CategF::GetStateIcon(int)
{
    return -1;
}

void TVell_CategF::NodeReadPlus(QTreeWidgetItem *, TOxalDataSet &) {}

bool TVell_CategF::IsNode_Used(QTreeWidgetItem *)
{
    return false;
}

void TVell_CategF::Fill_CacheTable() {}

void TVell_CategF::Init_NewNode_Values(QTreeWidgetItem *) {}

void TVell_CategF::AddNodeLExecute()
{
    if (open_mode == PickMode)
        return;
    QTreeWidgetItem *focused = FocusedNode();
    const bool sibling = focused && NodeLevel(focused) >= 2;
    if (!TakeTableLock())
        return;
    if (!sibling) {
        addNewNode(nullptr, 1, QString());
        return;
    }
    const int level = NodeLevel(focused);
    addNewNode(focused->parent(), level, categEditPrefix(NodeCode(focused), level - 1));
}

void TVell_CategF::AddChildLExecute()
{
    QTreeWidgetItem *focused = FocusedNode();
    if (open_mode == PickMode || !focused)
        return;
    const int level = NodeLevel(focused);
    if (level >= MaxLevel) {
        OxalMessageDlg(Mess_NoDeeper, mkInformation, {CategEditCancel}, 1);
        return;
    }
    if (!TakeTableLock())
        return;
    addNewNode(focused, level + 1, categEditPrefix(NodeCode(focused), level));
}

void TVell_CategF::addNewNode(QTreeWidgetItem *parent, int level, const QString &code)
{
    auto *node = parent ? new TVell_CategNode(parent) : new TVell_CategNode(YpL);
    node->setData(IDCol, Qt::DisplayRole, -1);
    node->setText(TreeCodeCol, code);
    node->setText(LevelCol, QString::number(level));
    node->setData(IDCol, TVell_CategTree::ImageRole, level - 1);
    if (AttrColIdx > 0)
        node->setText(AttrColIdx, u"0"_s);
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    Init_NewNode_Values(node);
    if (parent)
        parent->setExpanded(true);
    focusNode(node);
    YpLEdited_Pending = true;
    YpL->editItem(node, DescrColIdx);
}

bool TVell_CategF::YpLEditing(QTreeWidgetItem *node, int column)
{
    if (!node || open_mode == PickMode || column == IDCol || column == TreeCodeCol || column == LevelCol)
        return false;
    if (AttrColIdx > 0 && column == AttrColIdx)
        return true;
    if (column == DescrColIdx && NodeAttr(node) > 0)
        return false;
    return TakeTableLock();
}

// An edit the descendant refused, such as a new node left empty and taken
// away, changed nothing: the window stays as it was.
void TVell_CategF::nodeEdited(QTreeWidgetItem *node, int column)
{
    const bool kept = !node || !norm_edit || Node_NormEdited(node, column);
    YpLEdited_Pending = false;
    if (!kept)
        return;
    is_changed = true;
    Update_Caption();
}

bool TVell_CategF::Node_NormEdited(QTreeWidgetItem *node, int)
{
    if (!ValidateNode(node))
        return false;
    return UpdateDb(NodeID(node) == -1 ? 1 : 2, node, node->parent());
}

bool TVell_CategF::UpdateDb(int mode, QTreeWidgetItem *node, QTreeWidgetItem *parent)
{
    if (!update_db)
        return true;
    if (mode < 1 || mode > 3)
        return false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    bool done = false;
    try {
        done = mode == 1 ? Node_DbInsert(node) : mode == 2 ? Node_DbEdit(node) : Node_DbMove(node, parent);
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mkWarning, {CategEditCancel}, 1);
        return false;
    }
    if (done)
        showChangedState();
    return done;
}

QString TVell_CategF::Zeph_GetOverKey(int level, const QString &code) const
{
    const QString padded = code.leftJustified(TreeCodeLen, u'0');
    if (level < 1 || level > MaxLevel || Kod_Over[std::size_t(level - 1)].isEmpty())
        return padded;
    const int start = Vell_TreeCodeLevelLen(level - 1, 0);
    const int width = Vell_TreeCodeLevelLen(level, TreeCodeLen) - start;
    return QString(padded).replace(start, width, Kod_Over[std::size_t(level - 1)].rightJustified(width, u'0'));
}

// The subtree filter is set only for the search and put back afterwards, so
// that the next load still shows the whole tree.
QString TVell_CategF::Get_NewcategKod(const QString &parentPrefix)
{
    const QString shownFilter = DeFilterStr;
    const auto restore = qScopeGuard([this, shownFilter] {
        DeFilterStr = shownFilter;
        applyRamTFilter();
    });
    RamT->setFiltered(false);
    useTreeCodeIndex();
    DeFilterStr = parentPrefix;
    applyRamTFilter();
    const int level = Vell_TreeCodeLevelByLen(parentPrefix) + 1;
    if (level > MaxLevel || (level == 1 && !parentPrefix.isEmpty()))
        return QString();
    QString candidate = Vell_TreeCodeFirst(parentPrefix.leftJustified(TreeCodeLen, u'0'), level);
    if (Use_Over) {
        const QString over = Zeph_GetOverKey(level, candidate);
        if (candidate < over)
            candidate = over;
    }
    while (!candidate.isEmpty() && RamT->locate(TreeCodeFldName, candidate))
        candidate = Vell_TreeCodeNext(candidate, level);
    return candidate;
}

bool TVell_CategF::CanBeDeleted(QTreeWidgetItem *node)
{
    if (NodeAttr(node) & 1) {
        OxalMessageDlg(CategEditReserved, mkInformation, {CategEditCancel}, 1);
        return false;
    }
    return true;
}

void TVell_CategF::DelNodeLExecute()
{
    QTreeWidgetItem *node = FocusedNode();
    if (open_mode == PickMode || !node || !node->isSelected() || !CanBeDeleted(node))
        return;
    if (node->childCount() > 0) {
        OxalMessageDlg(CategEditIsParent, mkWarning, {u"^Ά&κυρο"_s}, 1);
        return;
    }
    if (IsNode_Used(node) || !TakeTableLock())
        return;
    if (OxalMessageDlg(CategEditDeleteQuestion, mkQuestion, {u"Όχ&ι"_s, u"&Ναί"_s}, 1) != 2)
        return;
    if (!DbDelNode(NodeID(node)))
        return;
    QTreeWidgetItem *before = YpL->itemAbove(node);
    delete node;
    focusNode(before);
}

bool TVell_CategF::DbDelNode(int ID)
{
    RamT->setFiltered(false);
    const auto refilter = qScopeGuard([this] { applyRamTFilter(); });
    if (!RamT->locate(IDFldName, ID))
        return false;
    TOxalField *status = RamT->findField(RamStatusField);
    if (!status || status->asInteger() == RamNew) {
        RamT->deleteRecord();
    } else {
        RamT->edit();
        status->setValue(int(RamDeleted));
        RamT->post();
    }
    showChangedState();
    return true;
}
