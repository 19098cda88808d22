#include "Oxal_DataSetLink.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"

TOxalDataSetLink::TOxalDataSetLink(QObject *parent) : QObject(parent) {}

TOxalDataSetLink::~TOxalDataSetLink()
{
    detach();
}

TOxalDataSet *TOxalDataSetLink::dataSet() const
{
    return m_dataSet;
}

void TOxalDataSetLink::setDataSet(TOxalDataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    detach();
    m_dataSet = dataSet;
    attach();
    dataSetStateChanged();
    recordChanged();
}

void TOxalDataSetLink::setFieldName(const QString &name)
{
    if (name == m_fieldName)
        return;
    m_fieldName = name;
    recordChanged();
}

// Looked up each time: the dataset may rebuild its fields (a new image).
TOxalField *TOxalDataSetLink::field() const
{
    return m_dataSet && !m_fieldName.isEmpty() ? m_dataSet->findField(m_fieldName) : nullptr;
}

void TOxalDataSetLink::reportFailure(const QString &message)
{
    m_pendingError = message;
    emit writeFailed(message);
}

void TOxalDataSetLink::fieldChanged(int fieldIndex)
{
    const TOxalField *f = field();
    if (fieldIndex < 0 || (f && f->index() == fieldIndex))
        recordChanged();
}

void TOxalDataSetLink::attach()
{
    if (!m_dataSet)
        return;
    TOxalDataSet *ds = m_dataSet;
    ds->addLink(this);
    connect(ds, &TOxalDataSet::currentChanged, this, &TOxalDataSetLink::recordChanged);
    connect(ds, &TOxalDataSet::rowsReset, this, &TOxalDataSetLink::recordChanged);
    connect(ds, &TOxalDataSet::structureChanged, this, &TOxalDataSetLink::recordChanged);
    connect(ds, &TOxalDataSet::stateChanged, this, &TOxalDataSetLink::dataSetStateChanged);
    connect(ds, &TOxalDataSet::fieldValueChanged, this, &TOxalDataSetLink::fieldChanged);
}

void TOxalDataSetLink::detach()
{
    if (!m_dataSet)
        return;
    m_dataSet->removeLink(this);
    disconnect(m_dataSet, nullptr, this, nullptr);
}
