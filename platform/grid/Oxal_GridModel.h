#pragma once

#include <QAbstractTableModel>
#include <QList>

class TOxalGridTableView;

// The item model a table view's body shows: the view's rows in the data
// controller's order and its drawn columns, cells asked of the view when
// drawn. It follows the view's source model; inside an update bracket it
// only notes that something changed and catches up once at the end.
class TOxalGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TOxalGridModel(TOxalGridTableView &view);

    void attachSource(QAbstractItemModel *source);
    int viewColumn(int modelColumn) const; // index in the view's columns
    int modelColumn(int viewColumn) const; // -1 when not drawn
    void readColumns();
    void rebuild(); // reorders from the source: one reset
    void lock();
    void unlock();
    bool isLocked() const { return m_locks > 0; }
    void refreshColumns(const QList<int> &viewColumns);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    bool deferred();
    void sourceRowsAboutToBeInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void sourceRowsRemoved(const QModelIndex &parent, int first, int last);
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    QVariant styleRole(int row, int viewColumn, int role) const;
    QVariant headerStyleRole(int viewColumn, int role) const;

    TOxalGridTableView &m_view;
    QAbstractItemModel *m_source = nullptr;
    QList<int> m_columns;
    int m_locks = 0;
    bool m_dirty = false;
    bool m_inSourceChange = false; // between an identity begin and end
};
