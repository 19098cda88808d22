/*
 * Stores an unbound view's cells by column and tells attached views of row changes through the
 * begin and end calls of Qt's model interface. Columns may hold fewer cells than there are rows;
 * cell reads the gap as an empty value, and setCell fills it on the first write.
 */
#include "Oxal_GridRowsModel.h"

void TOxalGridRowsModel::setRecordCount(int count)
{
    beginResetModel();
    m_rowCount = qMax(0, count);
    for (auto &column : m_columns)
        column.resize(std::size_t(m_rowCount));
    endResetModel();
}

QVariant TOxalGridRowsModel::cell(int row, int column) const
{
    if (row < 0 || row >= m_rowCount || column < 0 || std::size_t(column) >= m_columns.size())
        return QVariant();
    const auto &cells = m_columns[std::size_t(column)];
    return std::size_t(row) < cells.size() ? cells[std::size_t(row)] : QVariant();
}

bool TOxalGridRowsModel::setCell(int row, int column, const QVariant &value)
{
    if (row < 0 || row >= m_rowCount || column < 0)
        return false;
    // Writing past the last column adds the columns in between, still without cells; rows are
    // never added this way.
    if (std::size_t(column) >= m_columns.size())
        m_columns.resize(std::size_t(column) + 1);
    auto &cells = m_columns[std::size_t(column)];
    if (cells.size() < std::size_t(m_rowCount))
        cells.resize(std::size_t(m_rowCount));
    cells[std::size_t(row)] = value;
    emit dataChanged(index(row, column), index(row, column));
    return true;
}

void TOxalGridRowsModel::insertRecord(int row)
{
    // A position past the end appends, a negative one inserts at the front.
    row = qBound(0, row, m_rowCount);
    beginInsertRows(QModelIndex(), row, row);
    // A column too short to reach the row is left alone: its missing cells already read as empty.
    // Longer ones must shift to keep their values beside the right records.
    for (auto &cells : m_columns)
        if (std::size_t(row) <= cells.size())
            cells.insert(cells.begin() + row, QVariant());
    ++m_rowCount;
    endInsertRows();
}

void TOxalGridRowsModel::removeRecord(int row)
{
    if (row < 0 || row >= m_rowCount)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    for (auto &cells : m_columns)
        if (std::size_t(row) < cells.size())
            cells.erase(cells.begin() + row);
    --m_rowCount;
    endRemoveRows();
}

int TOxalGridRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int TOxalGridRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TOxalGridRowsModel::data(const QModelIndex &index, int role) const
{
    return role == Qt::DisplayRole || role == Qt::EditRole ? cell(index.row(), index.column()) : QVariant();
}
