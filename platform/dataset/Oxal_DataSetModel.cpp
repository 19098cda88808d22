#include "Oxal_DataSetModel.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"

TOxalDataSetModel::TOxalDataSetModel(TOxalDataSet &dataSet, QObject *parent)
    : QAbstractTableModel(parent), m_dataSet(dataSet)
{
    readColumns();
    m_rowCount = m_dataSet.recordCount();
    connect(&m_dataSet, &TOxalDataSet::structureChanged, this, &TOxalDataSetModel::reset);
    connect(&m_dataSet, &TOxalDataSet::rowsReset, this, &TOxalDataSetModel::reset);
    connect(&m_dataSet, &TOxalDataSet::rowAboutToBeInserted, this, &TOxalDataSetModel::rowAboutToBeInserted);
    connect(&m_dataSet, &TOxalDataSet::rowInserted, this, &TOxalDataSetModel::rowInserted);
    connect(&m_dataSet, &TOxalDataSet::rowAboutToBeRemoved, this, &TOxalDataSetModel::rowAboutToBeRemoved);
    connect(&m_dataSet, &TOxalDataSet::rowRemoved, this, &TOxalDataSetModel::rowRemoved);
    connect(&m_dataSet, &TOxalDataSet::rowChanged, this, &TOxalDataSetModel::rowChanged);
}

void TOxalDataSetModel::readColumns()
{
    m_columns.clear();
    for (int i = 0; i < m_dataSet.fieldCount(); ++i)
        if (m_dataSet.field(i)->isVisible())
            m_columns.append(i);
}

int TOxalDataSetModel::fieldIndexOfColumn(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column] : -1;
}

void TOxalDataSetModel::reset()
{
    beginResetModel();
    readColumns();
    m_rowCount = m_dataSet.recordCount();
    endResetModel();
}

void TOxalDataSetModel::rowAboutToBeInserted(int position)
{
    beginInsertRows(QModelIndex(), position, position);
}

void TOxalDataSetModel::rowInserted()
{
    ++m_rowCount;
    endInsertRows();
}

void TOxalDataSetModel::rowAboutToBeRemoved(int position)
{
    beginRemoveRows(QModelIndex(), position, position);
}

void TOxalDataSetModel::rowRemoved()
{
    --m_rowCount;
    endRemoveRows();
}

void TOxalDataSetModel::rowChanged(int position)
{
    if (position >= 0 && position < m_rowCount && !m_columns.isEmpty())
        emit dataChanged(index(position, 0), index(position, int(m_columns.size()) - 1));
}

int TOxalDataSetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

int TOxalDataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TOxalDataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return m_dataSet.valueAt(index.row(), fieldIndexOfColumn(index.column()));
}

QVariant TOxalDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    const int field = fieldIndexOfColumn(section);
    return field < 0 ? QVariant() : QVariant(m_dataSet.field(field)->displayLabel());
}

Qt::ItemFlags TOxalDataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const int field = fieldIndexOfColumn(index.column());
    if (field >= 0 && !m_dataSet.field(field)->isReadOnly() && m_dataSet.field(field)->kind() == TOxalFieldKind::Data)
        result |= Qt::ItemIsEditable;
    return result;
}

bool TOxalDataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int field = fieldIndexOfColumn(index.column());
    if (role != Qt::EditRole || field < 0 || !(flags(index) & Qt::ItemIsEditable))
        return false;
    if (!m_dataSet.setPosition(index.row()) || !m_dataSet.edit())
        return false;
    if (!m_dataSet.field(field)->setValue(value) || !m_dataSet.post()) {
        m_dataSet.cancel();
        return false;
    }
    return true;
}
