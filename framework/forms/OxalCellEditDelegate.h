/*
 * Adapts Qt's delegate calls to a grid that paints and edits by displayed position, keeping no
 * cell data of its own.
 */
#pragma once

#include <QStyledItemDelegate>

class TOxalCellEditGrid;

// Hands the view's painting and editing of each cell to the grid, in the
// grid's displayed rows and columns.
class TOxalCellEditDelegate : public QStyledItemDelegate
{
public:
    explicit TOxalCellEditDelegate(TOxalCellEditGrid *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    // The view installs the delegate as event filter on each editor it opens, so editor keys pass
    // here first.
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    int DisplayedCol(const QModelIndex &index) const;
    int DisplayedRow(const QModelIndex &index) const;

    // Also the delegate's parent, which deletes it, so the pointer stays valid.
    TOxalCellEditGrid *m_grid;
};
