#include "Oxal_GridDBTableView.h"

#include "Oxal_DataSet.h"
#include "Oxal_DataSetModel.h"
#include "Oxal_Field.h"
#include "Oxal_GridColumn.h"
#include "Oxal_GridNavigator.h"

TOxalGridDBTableView::TOxalGridDBTableView(QWidget *parent) : TOxalGridTableView(parent) {}

TOxalGridDBTableView::~TOxalGridDBTableView()
{
    detachSource();
}

void TOxalGridDBTableView::setDataSet(TOxalDataSet *dataSet)
{
    TOxalDataSetModel *old = m_model;
    m_model = dataSet ? new TOxalDataSetModel(*dataSet, this) : nullptr;
    if (dataSet) {
        connect(dataSet, &TOxalDataSet::currentChanged, this, &TOxalGridDBTableView::datasetMoved);
        connect(dataSet, &TOxalDataSet::structureChanged, this, &TOxalGridDBTableView::bindColumns);
    }
    bindColumns();
    attachSource(m_model);
    delete old;
    datasetMoved();
}

TOxalDataSet *TOxalGridDBTableView::dataSet() const
{
    return m_model ? m_model->dataSet() : nullptr;
}

void TOxalGridDBTableView::bindColumns()
{
    m_fields.assign(std::size_t(columnCount()), -1);
    TOxalDataSet *ds = dataSet();
    for (int i = 0; ds && i < columnCount(); ++i)
        m_fields[std::size_t(i)] = column(i)->fieldName.isEmpty() ? -1 : ds->fieldIndex(column(i)->fieldName);
}

int TOxalGridDBTableView::fieldOf(int column) const
{
    return column >= 0 && std::size_t(column) < m_fields.size() ? m_fields[std::size_t(column)] : -1;
}

int TOxalGridDBTableView::modelColumnOfField(int field) const
{
    for (int c = 0; m_model && c < m_model->columnCount(); ++c)
        if (m_model->fieldIndexOfColumn(c) == field)
            return c;
    return -1;
}

int TOxalGridDBTableView::sourceRowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

QVariant TOxalGridDBTableView::sourceValue(int sourceRow, int column) const
{
    const int field = fieldOf(column);
    TOxalDataSet *ds = dataSet();
    return field < 0 || !ds ? QVariant() : ds->valueAt(sourceRow, field);
}

TOxalGridTableView::NumberKind TOxalGridDBTableView::numberKind(int column) const
{
    const int field = fieldOf(column);
    TOxalDataSet *ds = dataSet();
    if (field < 0 || !ds || field >= ds->fieldCount())
        return NumberKind::None;
    switch (ds->field(field)->type()) {
    case TOxalFieldType::SmallInt:
    case TOxalFieldType::Integer:
    case TOxalFieldType::LargeInt:
        return NumberKind::Whole;
    case TOxalFieldType::Float:
    case TOxalFieldType::Decimal:
        return NumberKind::Fraction;
    default:
        return NumberKind::None;
    }
}

bool TOxalGridDBTableView::sourceEditable(int column) const
{
    const int modelColumn = modelColumnOfField(fieldOf(column));
    return modelColumn >= 0 && (m_model->flags(m_model->index(0, modelColumn)) & Qt::ItemIsEditable);
}

bool TOxalGridDBTableView::writeSourceValue(int sourceRow, int column, const QVariant &value)
{
    const int modelColumn = modelColumnOfField(fieldOf(column));
    return modelColumn >= 0 && m_model->setData(m_model->index(sourceRow, modelColumn), value);
}

bool TOxalGridDBTableView::insertRecord(bool append)
{
    TOxalDataSet *ds = dataSet();
    return ds && (append ? ds->append() : ds->insert());
}

bool TOxalGridDBTableView::deleteRecord(int sourceRow)
{
    TOxalDataSet *ds = dataSet();
    return ds && ds->setPosition(sourceRow) && ds->deleteRecord();
}

bool TOxalGridDBTableView::dataAction(int button)
{
    TOxalDataSet *ds = dataSet();
    if (!ds)
        return false;
    switch (button) {
    case TOxalGridNavigator::Edit: return ds->edit();
    case TOxalGridNavigator::Post: return ds->post();
    case TOxalGridNavigator::Cancel: ds->cancel(); return true;
    case TOxalGridNavigator::SaveBookmark: m_bookmark = ds->bookmark(); return true;
    case TOxalGridNavigator::GotoBookmark: return ds->bookmarkValid(m_bookmark) && ds->gotoBookmark(m_bookmark);
    default: return false; // refresh, filter and the custom button are the owner's, through the hook
    }
}

void TOxalGridDBTableView::focusedSourceRowChanged(int sourceRow)
{
    TOxalDataSet *ds = dataSet();
    if (m_following || !ds || ds->position() == sourceRow)
        return;
    m_following = true;
    ds->setPosition(sourceRow);
    m_following = false;
}

int TOxalGridDBTableView::sourceRowToFocus() const
{
    const TOxalDataSet *ds = dataSet();
    return ds && ds->isActive() ? ds->position() : -1;
}

void TOxalGridDBTableView::datasetMoved()
{
    TOxalDataSet *ds = dataSet();
    if (m_following || !ds || isLocked())
        return;
    m_following = true;
    setFocusedRow(dataController().rowOfSource(ds->position()));
    m_following = false;
}
