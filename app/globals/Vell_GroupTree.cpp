#include "Vell_GroupTree.h"

#include <QLabel>
#include <QTreeWidget>

namespace {

const QColor GroupMaroon(128, 0, 0);

} // namespace

void TVell_GroupTreeDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.parent().isValid()) {
        option->font.setBold(true);
        return;
    }
    option->palette.setColor(QPalette::Text, GroupMaroon);
    option->palette.setColor(QPalette::HighlightedText, Qt::yellow);
}

void Vell_StyleGroupTree(QTreeWidget &tree)
{
    tree.setHeaderHidden(true);
    tree.setItemDelegate(new TVell_GroupTreeDelegate(&tree));
}

void Vell_StyleGroupBand(QLabel &band)
{
    band.setAutoFillBackground(true);
    QPalette palette = band.palette();
    palette.setColor(QPalette::Window, GroupMaroon);
    palette.setColor(QPalette::WindowText, Qt::white);
    band.setPalette(palette);
    QFont bold = band.font();
    bold.setBold(true);
    band.setFont(bold);
}

QString Vell_GroupBandText(const QTreeWidgetItem &node)
{
    QString text = QStringLiteral("  ");
    if (const QTreeWidgetItem *parent = node.parent())
        text += parent->text(0) + QStringLiteral(" \\ ");
    return text + node.text(0);
}
