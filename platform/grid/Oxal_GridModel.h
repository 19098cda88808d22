#pragma once

#include "Oxal_GridGrouping.h"

#include <QAbstractTableModel>
#include <QList>

class TOxalGridTableView;
struct TOxalGridStyle;

// The item model a table view's body shows: the view's rows in the data
// controller's order, with their group rows and group footers when grouped,
// and its drawn columns, cells asked of the view when drawn; without a drawn
// column it shows no rows. It follows the view's source model; inside an
// update bracket it only notes that something changed and catches up once at
// the end.
class TOxalGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TOxalGridModel(TOxalGridTableView &view);

    void attachSource(QAbstractItemModel *source);
    void detachSource();
    int viewColumn(int modelColumn) const; // index in the view's columns
    int modelColumn(int viewColumn) const; // -1 when not drawn
    void readColumns();
    void rebuild(); // reorders from the source: one reset
    // While the rows go and come back: the current row moves then only as a
    // reset would move it, telling nobody.
    bool isRebuilding() const { return m_rebuilding; }
    void lock();
    void unlock();
    bool isLocked() const { return m_locks > 0; }
    void refreshColumns(const QList<int> &viewColumns);

    // The style sheet's look of a data row: even or odd.
    const TOxalGridStyle *rowStyle(int row) const;

    // Shown rows and data rows (the data controller's).
    TOxalGridGrouping::RowKind rowKind(int modelRow) const;
    int dataRow(int modelRow) const;  // -1 for a group row or a group footer
    int groupOf(int modelRow) const;  // -1 for a data row
    int modelRowOfData(int row) const; // -1 inside a collapsed group
    int modelRowOfGroup(int group) const;
    void setGroupExpanded(int group, bool expanded);
    void setAllExpanded(bool expanded);
    void relayout(); // the shown rows again, from the groups' states


    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void summariesChanged();

private:
    bool showsRows() const;
    bool deferred();
    void sourceRowsAboutToBeInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void sourceRowsRemoved(const QModelIndex &parent, int first, int last);
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    QVariant styleRole(int row, int viewColumn, int role) const;
    QVariant headerStyleRole(int viewColumn, int role) const;
    QVariant groupData(int modelRow, int viewColumn, int role) const;
    bool grouped() const;

    TOxalGridTableView &m_view;
    QAbstractItemModel *m_source = nullptr;
    QList<int> m_columns;
    int m_locks = 0;
    bool m_dirty = false;
    bool m_withdrawn = false; // the rows are between their removal and their return
    bool m_rebuilding = false;
    bool m_inSourceChange = false; // between an identity begin and end
    bool m_announced = false;      // that change told to the views
};
