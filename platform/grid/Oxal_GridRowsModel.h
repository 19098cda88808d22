#pragma once

#include <QAbstractTableModel>
#include <QVariant>

#include <vector>

// The cells of an unbound view, kept column by column; a column that was
// never written holds no cells.
class TOxalGridRowsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TOxalGridRowsModel(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setRecordCount(int count);
    QVariant cell(int row, int column) const;
    bool setCell(int row, int column, const QVariant &value);
    void insertRecord(int row);
    void removeRecord(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    int m_rowCount = 0;
    std::vector<std::vector<QVariant>> m_columns;
};
