#include "Oxal_TreeTexts.h"

#include <QFontMetrics>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>

int Oxal_WidestTreeText(const QTreeWidget &tree, int column)
{
    int widest = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it) {
        const QTreeWidgetItem *node = *it;
        int depth = 0;
        for (const QTreeWidgetItem *up = node->parent(); up; up = up->parent())
            ++depth;
        // A node without a font of its own is drawn in the tree's.
        const bool ownFont = node->data(column, Qt::FontRole).isValid();
        const QFontMetrics metrics(ownFont ? node->font(column) : tree.font());
        widest = std::max(widest, metrics.horizontalAdvance(node->text(column)) + tree.indentation() * depth);
    }
    return widest;
}
