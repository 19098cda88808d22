#pragma once

#include <QStyledItemDelegate>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The look of the group trees beside the field grids of the settings
// windows: top nodes bold, the nodes under a heading maroon (yellow when
// selected), and the band above the grid that names the group in effect.
class TVell_GroupTreeDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

// A tree of one column without heading, drawn as above.
void Vell_StyleGroupTree(QTreeWidget &tree);
// White bold text on maroon.
void Vell_StyleGroupBand(QLabel &band);
// Two blanks and the node's text, after its parent's and " \ " for a node
// under another.
QString Vell_GroupBandText(const QTreeWidgetItem &node);
