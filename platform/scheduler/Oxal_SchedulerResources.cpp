/*
 * Mirrors the rows of a dataset as a list of ids and names. Every connected dataset signal leads
 * to the same full reload, which builds a new list and announces it only if it differs from the
 * old one.
 */
#include "Oxal_SchedulerResources.h"

#include "Oxal_DataSet.h"

TOxalSchedulerResources::TOxalSchedulerResources(QObject *parent) : QObject(parent) {}

void TOxalSchedulerResources::setDataSet(TOxalDataSet *dataSet, const QString &idField, const QString &nameField)
{
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    m_idField = idField;
    m_nameField = nameField;
    if (dataSet) {
        // One loop can serve these four because their signals have the same type; the two below
        // carry arguments, which reload does not take.
        for (auto signal : {&TOxalDataSet::rowsReset, &TOxalDataSet::rowInserted, &TOxalDataSet::rowRemoved,
                            &TOxalDataSet::structureChanged})
            connect(dataSet, signal, this, &TOxalSchedulerResources::reload);
        connect(dataSet, &TOxalDataSet::rowChanged, this, &TOxalSchedulerResources::reload);
        connect(dataSet, &TOxalDataSet::stateChanged, this, &TOxalSchedulerResources::reload);
    }
    // Also runs for a null dataset, which empties the list.
    reload();
}

int TOxalSchedulerResources::indexOf(qint64 id) const
{
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items[i].id == id)
            return i;
    return -1;
}

void TOxalSchedulerResources::reload()
{
    QList<Resource> items;
    const int idIndex = m_dataSet ? m_dataSet->fieldIndex(m_idField) : -1;
    const int nameIndex = m_dataSet ? m_dataSet->fieldIndex(m_nameField) : -1;
    // Without the ID field there are no resources; without the name field they just have empty
    // names.
    const int rows = idIndex >= 0 ? m_dataSet->recordCount() : 0;
    for (int position = 0; position < rows; ++position) {
        const QString name = nameIndex >= 0 ? m_dataSet->stringAt(position, nameIndex) : QString();
        items.append({m_dataSet->valueAt(position, idIndex).toLongLong(), name});
    }
    // The sizes are compared first so that std::equal cannot run past m_items. Order counts, so
    // the same rows rearranged are a change.
    const bool same = items.size() == m_items.size()
        && std::equal(items.cbegin(), items.cend(), m_items.cbegin(), [](const Resource &a, const Resource &b) {
               return a.id == b.id && a.name == b.name;
           });
    if (same)
        return;
    m_items = items;
    emit changed();
}
