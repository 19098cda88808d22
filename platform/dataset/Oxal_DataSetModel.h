#pragma once

#include <QAbstractTableModel>
#include <QList>

class TOxalDataSet;

// The item model of a dataset for the grids: one row per row of the view,
// one column per visible field, headers from the display labels. It follows
// the dataset's signals; while the dataset's controls are disabled it keeps
// its last row count and catches up on the reset that re-enabling sends.
// Editing a cell moves the dataset there, edits, sets the field and posts; a
// refused value or post cancels the edit and the cell keeps its old value.
class TOxalDataSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TOxalDataSetModel(TOxalDataSet &dataSet, QObject *parent = nullptr);

    TOxalDataSet &dataSet() const { return m_dataSet; }
    int fieldIndexOfColumn(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

private:
    void reset();
    void rowAboutToBeInserted(int position);
    void rowInserted();
    void rowAboutToBeRemoved(int position);
    void rowRemoved();
    void rowChanged(int position);
    void readColumns();

    TOxalDataSet &m_dataSet;
    QList<int> m_columns; // field index of each column
    int m_rowCount = 0;
};
