#pragma once

#include <QStyledItemDelegate>

class TOxalCrGrid;

// Hands the view's painting and editing of each cell to the criteria grid, in
// the grid's displayed rows and columns.
class TOxalCrGridDelegate : public QStyledItemDelegate
{
public:
    explicit TOxalCrGridDelegate(TOxalCrGrid *grid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    int DisplayedCol(const QModelIndex &index) const;
    int DisplayedRow(const QModelIndex &index) const;

    TOxalCrGrid *m_grid;
};
