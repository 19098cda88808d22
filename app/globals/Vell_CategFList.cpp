// Loading the rows into the tree list, finding and focusing nodes, searching
// and the layout of the list's columns.

#include "Vell_CategF.h"
#include "Vell_CategTree.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_ImageList.h>
#include <Oxal_IniFiles.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_TreeTexts.h>
#include <Vell_TreeCodes.h>

#include <QGuiApplication>
#include <QIcon>
#include <QHeaderView>
#include <QScopeGuard>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr int CategListAttrRole = Qt::UserRole + 3;
constexpr int CategListStateImageRole = Qt::UserRole + 4;
const QString CategListTreeCodeIndex = u"CATEG_TREECODE_IDX"_s;
const QString CategListLayoutSection = u"TREELIST_LAYOUT"_s;
const QString CategListNotANumber = u"Το κλειδί αναζήτησης δεν είναι αριθμός ώς όφειλε!"_s;

QList<QTreeWidgetItem *> categListAllNodes(QTreeWidget &tree)
{
    QList<QTreeWidgetItem *> nodes;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        nodes.append(*it);
    return nodes;
}

bool categListIsDigits(const QString &key)
{
    return !key.isEmpty() && std::all_of(key.begin(), key.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

int TVell_CategF::NodeID(const QTreeWidgetItem *node)
{
    return node ? node->data(IDCol, Qt::DisplayRole).toInt() : 0;
}

int TVell_CategF::NodeLevel(const QTreeWidgetItem *node)
{
    return node ? node->text(LevelCol).toInt() : 0;
}

QString TVell_CategF::NodeCode(const QTreeWidgetItem *node)
{
    return node ? node->text(TreeCodeCol) : QString();
}

int TVell_CategF::NodeAttr(const QTreeWidgetItem *node) const
{
    return node ? node->data(IDCol, CategListAttrRole).toInt() : 0;
}

QString TVell_CategF::NodeDescr(const QTreeWidgetItem *node) const
{
    return node && DescrColIdx > 0 ? node->text(DescrColIdx) : QString();
}

QTreeWidgetItem *TVell_CategF::FocusedNode() const
{
    return YpL->currentItem();
}

QTreeWidgetItem *TVell_CategF::FindNodeByID(int ID) const
{
    for (QTreeWidgetItemIterator it(YpL); *it; ++it) {
        if (NodeID(*it) == ID)
            return *it;
    }
    return nullptr;
}

void TVell_CategF::Read_Data_WhenOpen()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    YpL->setUpdatesEnabled(false);
    const auto restore = qScopeGuard([this] {
        YpL->setUpdatesEnabled(true);
        QGuiApplication::restoreOverrideCursor();
    });
    YpLEdited_Pending = false;
    ANode_WhisIsMoved = ANode_OldParent = nullptr;
    YpL->clear();
    RamT->close();
    RamT->open();
    Fill_RamT();
    if (open_mode == EditCacheMode)
        Fill_CacheTable();
    useTreeCodeIndex();
    applyRamTFilter();
    Fill_List_FromRamT();
    widenDescriptionToItsTexts();
    is_changed = false;
    Update_Caption();
    SaveL->setVisible(false);
    LastFoundNodeBySearch = nullptr;
}

void TVell_CategF::useTreeCodeIndex()
{
    if (!RamT->indexNames().contains(CategListTreeCodeIndex))
        RamT->addIndex(CategListTreeCodeIndex, TreeCodeFldName);
    RamT->setIndexName(CategListTreeCodeIndex);
}

void TVell_CategF::applyRamTFilter()
{
    RamT->setFiltered(true);
    RamT->refreshFilter();
}

bool TVell_CategF::SelectRamTFilter(const TOxalDataSet &) const
{
    return true;
}

bool TVell_CategF::DefineRamTFilter(const TOxalDataSet &rows) const
{
    if (const TOxalField *status = rows.findField(RamStatusField); status && status->asInteger() == RamDeleted)
        return false;
    return DeFilterStr.isEmpty() || rows.fieldByName(TreeCodeFldName).asString().startsWith(DeFilterStr);
}

void TVell_CategF::Fill_List_FromRamT()
{
    IsFillingTreeList = true;
    std::array<QTreeWidgetItem *, MaxLevel + 1> lastOfLevel{};
    for (RamT->first(); !RamT->eof(); RamT->next()) {
        const int id = RamT->fieldByName(IDFldName).asInteger();
        if (id <= 0)
            continue;
        const QString code = RamT->fieldByName(TreeCodeFldName).asString();
        const int level = Get_TreeCode_Level(code);
        if (level < EntryLevel || level < 1)
            continue;
        QTreeWidgetItem *parent = level == EntryLevel ? nullptr : lastOfLevel[std::size_t(level - 1)];
        if (level > EntryLevel && !parent)
            continue;
        auto *node = parent ? new TVell_CategNode(parent) : new TVell_CategNode(YpL);
        node->setText(IDCol, QString::number(id));
        node->setText(TreeCodeCol, code);
        node->setText(LevelCol, QString::number(level));
        node->setText(DescrColIdx, RamT->fieldByName(DescrFldName).asString());
        const int attribute = AttrFldName.isEmpty() ? 0 : RamT->fieldByName(AttrFldName).asInteger();
        node->setData(IDCol, CategListAttrRole, attribute);
        if (AttrColIdx > 0)
            node->setText(AttrColIdx, QString::number(attribute));
        if (Use_Attr)
            node->setData(IDCol, CategListStateImageRole, GetStateIcon(attribute));
        node->setData(IDCol, TVell_CategTree::ImageRole, level - 1);
        if (Appl_Info && Appl_Info->Appl_MainImageList)
            node->setIcon(IDCol, QIcon(Appl_Info->Appl_MainImageList->Image(level - 1)));
        node->setFlags(node->flags() | Qt::ItemIsEditable);
        lastOfLevel[std::size_t(level)] = node;
        for (int deeper = level + 1; deeper <= MaxLevel; ++deeper)
            lastOfLevel[std::size_t(deeper)] = nullptr;
        NodeReadPlus(node, *RamT);
    }
    IsFillingTreeList = false;
}

// The current cell is the description: in the hidden ID column before it
// the arrow keys move without selecting, so nothing could be picked.
void TVell_CategF::focusNode(QTreeWidgetItem *node)
{
    if (!node)
        return;
    YpL->setCurrentItem(node, DescrColIdx);
    node->setSelected(true);
    YpL->scrollToItem(node);
}

void TVell_CategF::ShowNodeByID(int ID)
{
    YpL->setFocus();
    QTreeWidgetItem *node = ID >= 1 ? FindNodeByID(ID) : nullptr;
    focusNode(node ? node : YpL->topLevelItem(0));
}

QTreeWidgetItem *TVell_CategF::searchNext(QTreeWidgetItem *from, bool forwards) const
{
    const QList<QTreeWidgetItem *> nodes = categListAllNodes(*YpL);
    if (nodes.isEmpty())
        return nullptr;
    const qsizetype at = from ? nodes.indexOf(from) : -1;
    if (at < 0)
        return forwards ? nodes.first() : nodes.last();
    const qsizetype next = forwards ? at + 1 : at - 1;
    return next >= 0 && next < nodes.size() ? nodes.at(next) : nullptr;
}

bool TVell_CategF::Find_KeyOccur(const QString &key, bool numeric, int direction, int column, bool exact)
{
    QString wanted = key.trimmed();
    if (numeric && !wanted.isEmpty() && !categListIsDigits(wanted)) {
        OxalMessageDlg(CategListNotANumber, mkInformation, {u"&ΟΚ"_s}, 1);
        return false;
    }
    if (wanted.isEmpty())
        return false;
    if (!numeric)
        wanted = Uni_UpperCase(wanted);
    const bool forwards = direction >= 0;
    for (QTreeWidgetItem *node = searchNext(LastFoundNodeBySearch, forwards); node; node = searchNext(node, forwards)) {
        const QString cell = numeric ? node->text(column).trimmed() : Uni_UpperCase(node->text(column));
        if (exact ? cell == wanted : cell.contains(wanted)) {
            focusNode(node);
            LastFoundNodeBySearch = node;
            return true;
        }
    }
    return false;
}

// The descriptions are what a user picks by: their column starts wide
// enough for the longest of them at its depth, collapsed nodes included, and
// never so wide that the other columns leave the screen.
void TVell_CategF::widenDescriptionToItsTexts()
{
    constexpr int arrowAndPadding = 28;
    const int widest = std::max(YpL->header()->sectionSizeHint(DescrColIdx),
                                Oxal_WidestTreeText(*YpL, DescrColIdx) + arrowAndPadding);
    constexpr int widestStart = 420;
    if (widest > YpL->columnWidth(DescrColIdx))
        YpL->setColumnWidth(DescrColIdx, std::min(widest, widestStart));
}

void TVell_CategF::Store_TreeLayout(const QString &fileName) const
{
    TOxalIniFile file(fileName);
    for (int column = 0; column < YpL->columnCount(); ++column)
        file.WriteInteger(CategListLayoutSection, u"COL_%1_WIDTH"_s.arg(column), YpL->columnWidth(column));
}

void TVell_CategF::ReStore_TreeLayout(const QString &fileName)
{
    const TOxalIniFile file(fileName);
    for (int column = 0; column < YpL->columnCount(); ++column) {
        const int width = file.ReadInteger(CategListLayoutSection, u"COL_%1_WIDTH"_s.arg(column), 0);
        if (width > 0)
            YpL->setColumnWidth(column, width);
    }
    // As in the grids, a stored width is kept, but the column starts no
    // narrower than its descriptions need.
    widenDescriptionToItsTexts();
}
