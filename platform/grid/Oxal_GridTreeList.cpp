/*
 * Shows a tree held in its own QStandardItemModel and paints the cells through a private delegate.
 * For each cell the delegate asks the tree for its style sheet, the row's place on screen and the
 * grid line settings, so setters only store a value and repaint the viewport. The even and odd
 * looks depend on equal row heights and pixel scrolling, both set in the constructor.
 */
#include "Oxal_GridTreeList.h"

#include "Oxal_GridStyle.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

namespace {

// Cells in the style sheet's even and odd looks, selection over both, and
// the grid lines at the right and the bottom of each cell.
class TreeCellDelegate : public QStyledItemDelegate
{
public:
    explicit TreeCellDelegate(TOxalGridTreeList &tree) : QStyledItemDelegate(&tree), m_tree(tree) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        // Fills in the item's text, font and colours first, so that the sheet's look, applied
        // afterwards, wins over them.
        initStyleOption(&opt, index);
        const TOxalGridStyleSheet *sheet = m_tree.viewStyleSheet();
        if (sheet) {
            const bool selected = opt.state & QStyle::State_Selected;
            // Selection comes before the even or odd look. A look that is null leaves the cell as
            // initStyleOption made it.
            const TOxalGridStyle *look = selected ? sheet->selection
                                         : m_tree.shownRowAt(opt.rect.top()) % 2 ? sheet->contentOdd
                                                                                 : sheet->contentEven;
            apply(opt, look, selected);
        }
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        if (m_tree.gridLines()) {
            painter->save();
            painter->setPen(m_tree.gridLineColor());
            // The lines lie on the cell's own last pixel column and row, so they are drawn after
            // the content, which would otherwise cover them.
            painter->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
            painter->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
            painter->restore();
        }
    }

private:
    static void apply(QStyleOptionViewItem &opt, const TOxalGridStyle *style, bool selected)
    {
        if (!style)
            return;
        if (style->background) {
            opt.backgroundBrush = *style->background;
            // Styles paint a selected item from the palette's Highlight colour and not from
            // backgroundBrush, so both are set.
            opt.palette.setColor(QPalette::Highlight, *style->background);
        }
        if (style->textColor)
            opt.palette.setColor(selected ? QPalette::HighlightedText : QPalette::Text, *style->textColor);
        if (style->font)
            opt.font = *style->font;
    }

    TOxalGridTreeList &m_tree;
};

} // namespace

// The model and the delegate are children of the tree and are deleted with it, as a view does not
// take ownership of either.
TOxalGridTreeList::TOxalGridTreeList(QWidget *parent) : QTreeView(parent), m_nodes(new QStandardItemModel(this))
{
    setModel(m_nodes);
    setItemDelegate(new TreeCellDelegate(*this));
    setUniformRowHeights(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The delegate does the even and odd colouring itself.
    setAlternatingRowColors(false);
    setCellSelection(true);
}

int TOxalGridTreeList::addColumn(const QString &caption)
{
    const int column = m_nodes->columnCount();
    // The column has to exist before its caption is set, as the model refuses header data for a
    // section out of range.
    m_nodes->setColumnCount(column + 1);
    m_nodes->setHeaderData(column, Qt::Horizontal, caption);
    return column;
}

int TOxalGridTreeList::columnCount() const
{
    return m_nodes->columnCount();
}

// Needs at least one column, and a valid parent must be an index of this model. Missing values
// leave their cells empty and surplus ones are dropped. The index returned is that of column 0, so
// it can serve as the parent of further nodes.
QModelIndex TOxalGridTreeList::addNode(const QModelIndex &parent, const QVariantList &values)
{
    QList<QStandardItem *> items;
    for (int column = 0; column < columnCount(); ++column) {
        auto *item = new QStandardItem;
        item->setData(values.value(column), Qt::DisplayRole);
        item->setEditable(false);
        items << item;
    }
    QStandardItem *owner = parent.isValid() ? m_nodes->itemFromIndex(parent) : m_nodes->invisibleRootItem();
    owner->appendRow(items);
    return items.first()->index();
}

// The sheet is kept as a bare pointer and not owned: it must stay alive until replaced or set to
// null.
void TOxalGridTreeList::setViewStyleSheet(const TOxalGridStyleSheet *sheet)
{
    m_styleSheet = sheet;
    viewport()->update();
}

void TOxalGridTreeList::setGridLines(bool on)
{
    m_gridLines = on;
    viewport()->update();
}

void TOxalGridTreeList::setGridLineColor(const QColor &color)
{
    m_gridLineColor = color;
    viewport()->update();
}

void TOxalGridTreeList::setCellSelection(bool on)
{
    m_cellSelection = on;
    setSelectionBehavior(on ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
}

int TOxalGridTreeList::shownRowAt(int top) const
{
    // An empty tree reports a height of 0, and qMax keeps the division valid. With rows 20 high,
    // scrolled by 50, a cell drawn at 10 gives (10 + 50) / 20 = 3, an odd row.
    const int height = qMax(1, rowHeight(model()->index(0, 0)));
    return (top + verticalScrollBar()->value()) / height;
}
