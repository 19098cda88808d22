#pragma once

#include <QStringList>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <functional>

// Where a dragged node lands, by the view's hit test: onto a node (its
// middle), beside it (its upper or lower edge) or onto the free area.
enum class TVell_DropPlace { None, OntoNode, BesideNode, FreeArea };

// One node of a category tree. Columns sort by the product's text comparison
// when both values are texts, by value otherwise.
class TVell_CategNode : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &other) const override;
};

// The tree list of the category windows: one selected node, an inline editor
// painted yellow that opens only when the window allows it, and drops that the
// window decides on.
class TVell_CategTree : public QTreeWidget
{
    Q_OBJECT
public:
    // The data role that keeps a node's image number (its level - 1).
    static constexpr int ImageRole = Qt::UserRole + 1;
    // Every category window lists the ID first and the description second.
    static constexpr int DescriptionColumn = 1;

    explicit TVell_CategTree(QWidget *parent = nullptr);

    // Whether an editor may open on the node's column.
    std::function<bool(QTreeWidgetItem *node, int column)> CanEdit;
    // An editor on the node's column has closed; `changed` tells whether it
    // left a text other than the one it opened with.
    std::function<void(QTreeWidgetItem *node, int column, bool changed)> Edited;
    // A node was dropped at a place beside or onto `target` (none for the
    // free area); the window moves it or leaves it.
    std::function<void(QTreeWidgetItem *node, QTreeWidgetItem *target, TVell_DropPlace place)> Dropped;

    TVell_DropPlace DropPlaceAt(const QPoint &viewportPos, QTreeWidgetItem *&target) const;
    // Every column at least as wide as its heading: the columns start at
    // Qt's one width, too narrow for the longer headings.
    void WidenColumnsToHeadings();
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dropEvent(QDropEvent *event) override;

private:
    QPersistentModelIndex m_editedIndex;
    QString m_textBeforeEdit;
};

// The inline editor of a column whose values are a few fixed marks ("+",
// "-", ...): a list to choose from, not free text.
class TVell_CategChoiceDelegate : public QStyledItemDelegate
{
public:
    TVell_CategChoiceDelegate(const QStringList &choices, QObject *parent)
        : QStyledItemDelegate(parent), m_choices(choices)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override;

private:
    QStringList m_choices;
};
