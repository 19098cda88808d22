#include "Vell_CategTree.h"

#include <Oxal_LangLib.h>

#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// The inline editor is painted yellow, as every category window paints it.
class TCategTreeYellowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor) {
            QPalette palette = editor->palette();
            palette.setColor(QPalette::Base, Qt::yellow);
            editor->setPalette(palette);
            editor->setAutoFillBackground(true);
        }
        return editor;
    }
};

bool categTreeBothTexts(const QVariant &a, const QVariant &b)
{
    return a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString;
}

} // namespace

bool TVell_CategNode::operator<(const QTreeWidgetItem &other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    const QVariant mine = data(column, Qt::DisplayRole);
    const QVariant theirs = other.data(column, Qt::DisplayRole);
    if (categTreeBothTexts(mine, theirs) || (mine.isNull() && theirs.isNull()))
        return Uni_CompareText(mine.toString(), theirs.toString()) < 0;
    return QVariant::compare(mine, theirs) == QPartialOrdering::Less;
}

TVell_CategTree::TVell_CategTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setItemDelegate(new TCategTreeYellowDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setExpandsOnDoubleClick(false);
    setAutoExpandDelay(500);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    // The ID column before the description is usually hidden, and a tree
    // drawn in a hidden column shows neither indents nor expand marks.
    setTreePosition(DescriptionColumn);
}

TVell_DropPlace TVell_CategTree::DropPlaceAt(const QPoint &viewportPos, QTreeWidgetItem *&target) const
{
    target = nullptr;
    const QModelIndex index = indexAt(viewportPos);
    if (!index.isValid())
        return viewport()->rect().contains(viewportPos) ? TVell_DropPlace::FreeArea : TVell_DropPlace::None;
    target = itemFromIndex(index);
    const QRect row = visualRect(index);
    const int margin = qBound(2, row.height() / 5, 12);
    if (viewportPos.y() - row.top() < margin || row.bottom() - viewportPos.y() < margin)
        return TVell_DropPlace::BesideNode;
    return TVell_DropPlace::OntoNode;
}

bool TVell_CategTree::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The view also asks on every change of the current cell; only the
    // triggers that open an editor reach the window.
    const bool opens = trigger == QAbstractItemView::AllEditTriggers || (editTriggers() & trigger);
    if (!opens || !index.isValid())
        return QTreeWidget::edit(index, trigger, event);
    QTreeWidgetItem *node = itemFromIndex(index);
    if (state() == QAbstractItemView::EditingState || (CanEdit && !CanEdit(node, index.column())))
        return false;
    if (!QTreeWidget::edit(index, trigger, event))
        return false;
    m_editedIndex = index;
    m_textBeforeEdit = node->text(index.column());
    return true;
}

void TVell_CategTree::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTreeWidget::closeEditor(editor, hint);
    const QPersistentModelIndex edited = m_editedIndex;
    m_editedIndex = QPersistentModelIndex();
    if (!edited.isValid() || !Edited)
        return;
    QTreeWidgetItem *node = itemFromIndex(edited);
    Edited(node, edited.column(), node && node->text(edited.column()) != m_textBeforeEdit);
}

// The window moves the node itself: the view never removes dragged rows,
// wherever they were dropped.
void TVell_CategTree::startDrag(Qt::DropActions)
{
    const QList<QTreeWidgetItem *> items = selectedItems();
    if (items.isEmpty())
        return;
    auto *drag = new QDrag(this);
    drag->setMimeData(mimeData(items));
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

// Only a node of this tree is taken; the drop is answered as a copy.
void TVell_CategTree::dropEvent(QDropEvent *event)
{
    const bool ours = (event->source() == this || !event->source()) && event->mimeData()
                      && event->mimeData()->hasFormat(model()->mimeTypes().value(0));
    QTreeWidgetItem *node = currentItem();
    if (!ours || !node || !Dropped) {
        event->ignore();
        return;
    }
    QTreeWidgetItem *target = nullptr;
    const TVell_DropPlace place = DropPlaceAt(event->position().toPoint(), target);
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (place != TVell_DropPlace::None && target != node)
        Dropped(node, target, place);
}

QWidget *TVell_CategChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    box->addItems(m_choices);
    return box;
}

void TVell_CategTree::WidenColumnsToHeadings()
{
    // Measured from the heading's text, as a hidden column the user shows
    // later has no size hint of its own.
    QStyleOptionHeader option;
    option.initFrom(header());
    for (int column = 0; column < columnCount(); ++column) {
        option.text = headerItem()->text(column);
        const int heading = style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header()).width();
        const int width = isColumnHidden(column) ? header()->defaultSectionSize() : columnWidth(column);
        setColumnWidth(column, std::max(width, heading));
    }
}
