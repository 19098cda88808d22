// Moving nodes by drag and drop, and handing the picked node to the caller.

#include "Vell_CategF.h"
#include "Vell_CategTree.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_MessageHook.h>
#include <Vell_TreeCodes.h>

#include <QKeyEvent>

using namespace Qt::StringLiterals;

namespace {

const QString CategMovesDefCancel = u"^Ά&κυρο"_s;
const QString CategMovesReserved = u"Δεν επιτρέπεται η μετακίνηση του συσγκεκριμένου κόμβου"_s;
const QString CategMovesIsParent = u"Δεν μπορείτε να μετακινήσετε Κόμβο «Πατέρα»!"_s;
const QString CategMovesNothingDescr = u"Μ.Ο."_s;
constexpr int CategMovesNothingCodeLength = 18;

int categMovesIndexIn(QTreeWidget &tree, QTreeWidgetItem *parent, QTreeWidgetItem *node)
{
    return parent ? parent->indexOfChild(node) : tree.indexOfTopLevelItem(node);
}

void categMovesTake(QTreeWidget &tree, QTreeWidgetItem *node)
{
    if (QTreeWidgetItem *parent = node->parent())
        parent->removeChild(node);
    else
        tree.takeTopLevelItem(tree.indexOfTopLevelItem(node));
}

void categMovesInsert(QTreeWidget &tree, QTreeWidgetItem *parent, int index, QTreeWidgetItem *node)
{
    if (parent) {
        parent->insertChild(qBound(0, index, parent->childCount()), node);
        parent->setExpanded(true);
    } else {
        tree.insertTopLevelItem(qBound(0, index, tree.topLevelItemCount()), node);
    }
}

} // namespace

bool TVell_CategF::moveRefused(QTreeWidgetItem *node, QTreeWidgetItem *target, TVell_DropPlace place)
{
    if (NodeAttr(node) & 1) {
        OxalMessageDlg(CategMovesReserved, mkInformation, {CategMovesDefCancel}, 1);
        return true;
    }
    if (node->childCount() > 0) {
        OxalMessageDlg(CategMovesIsParent, mkInformation, {CategMovesDefCancel}, 1);
        return true;
    }
    if (place == TVell_DropPlace::OntoNode && NodeLevel(target) >= MaxLevel) {
        OxalMessageDlg(Mess_NoDeeper, mkInformation, {u"Ά&κυρο"_s}, 1);
        return true;
    }
    return false;
}

void TVell_CategF::nodeDropped(QTreeWidgetItem *node, QTreeWidgetItem *target, TVell_DropPlace place)
{
    if (open_mode == PickMode || !Can_Drag || moveRefused(node, target, place))
        return;
    QTreeWidgetItem *newParent = nullptr;
    int newIndex = YpL->topLevelItemCount();
    Drag_Root.clear();
    if (place == TVell_DropPlace::OntoNode) {
        Vell_TreeCodePrefix(NodeCode(target), NodeLevel(target), Drag_Root);
        newParent = target;
        newIndex = target->childCount();
    } else if (place == TVell_DropPlace::BesideNode) {
        Vell_TreeCodePrefix(NodeCode(target), NodeLevel(target) - 1, Drag_Root);
        newParent = target->parent();
        newIndex = categMovesIndexIn(*YpL, newParent, target);
    }
    ANode_WhisIsMoved = node;
    ANode_OldParent = node->parent();
    const int oldIndex = categMovesIndexIn(*YpL, ANode_OldParent, node);
    categMovesTake(*YpL, node);
    categMovesInsert(*YpL, newParent, newIndex, node);
    TriedMoveStatus = UpdateDb(3, node, newParent) ? MoveAccepted : MoveRefused;
    if (TriedMoveStatus == MoveRefused)
        putBackMovedNode(oldIndex);
    TriedMoveStatus = MoveNone;
    focusNode(node);
}

void TVell_CategF::putBackMovedNode(int oldIndex)
{
    categMovesTake(*YpL, ANode_WhisIsMoved);
    categMovesInsert(*YpL, ANode_OldParent, oldIndex, ANode_WhisIsMoved);
}

void TVell_CategF::GetLExecute()
{
    WhenSelectNode();
}

void TVell_CategF::WhenSelectNode()
{
    const QList<QTreeWidgetItem *> selected = YpL->selectedItems();
    if (open_mode != PickMode || selected.size() != 1 || !Appl_Info)
        return;
    QTreeWidgetItem *node = selected.first();
    Appl_Info->Var_Arr[0] = NodeID(node);
    Appl_Info->Var_Arr[2] = NodeCode(node);
    Appl_Info->Var_Arr[std::size_t(DescrColIdx)] = NodeDescr(node);
    Appl_Info->ModalResultInt = NodeID(node);
    if (CallBackWind)
        CallBackWind->CallBack(this, internWindKind, node);
    CloseWindow();
}

void TVell_CategF::Get_MOLExecute()
{
    if (open_mode != PickMode || !Appl_Info)
        return;
    Appl_Info->Var_Arr[0] = 0;
    Appl_Info->Var_Arr[2] = QString(CategMovesNothingCodeLength, u'0');
    Appl_Info->Var_Arr[std::size_t(DescrColIdx)] = CategMovesNothingDescr;
    Appl_Info->ModalResultInt = 0;
    if (CallBackWind)
        CallBackWind->CallBack(this, internWindKind, nullptr);
    CloseWindow();
}

// Escape belongs to an open inline editor; Enter picks when a caller waits.
bool TVell_CategF::FormKeyDown(QKeyEvent *event)
{
    if (YpL->IsEditing())
        return false;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && open_mode == PickMode && CallBackWind) {
        WhenSelectNode();
        return true;
    }
    return TVell_FormF::FormKeyDown(event);
}
