#include "Oxal_DataSet.h"

#include "Oxal_DataSetIndex.h"
#include "Oxal_DataSetRows.h"
#include "Oxal_Field.h"

#include <algorithm>

bool TOxalDataSet::attachTo(TOxalDataSet &source)
{
    TOxalDataSet &table = *source.m_store->owner;
    if (&table == this || source.m_store == m_store)
        return fail(QStringLiteral("a dataset cannot be attached to itself"));
    if (hasCursors())
        return fail(QStringLiteral("a dataset with cursors of its own cannot be attached"));
    clearFields();
    m_store = table.m_store;
    m_store->cursors.push_back(this);
    for (int i = 0; i < table.fieldCount(); ++i) {
        const TOxalField &from = *table.field(i);
        auto copy = std::make_unique<TOxalField>(*this, from.def(), i, m_activeSlot, *m_store->columns[std::size_t(i)]);
        copy->setReadOnly(from.isReadOnly());
        copy->setVisible(from.isVisible());
        copy->setDisplayLabel(from.displayLabel() == from.name() ? QString() : from.displayLabel());
        copy->setOrigin(from.origin());
        copy->setTableName(from.tableName());
        m_fields.push_back(std::move(copy));
    }
    for (const QString &name : table.indexNames()) {
        const TOxalDataSetIndex *index = table.findIndex(name);
        QStringList names;
        for (int f : index->fields())
            names.append(table.field(f)->name());
        addIndex(name, names.join(u';'), index->options());
    }
    emit structureChanged();
    return true;
}

void TOxalDataSet::detach()
{
    if (!isAttached())
        return;
    clearFields();
}

TOxalDataSet *TOxalDataSet::attachedSource() const
{
    return isAttached() ? m_store->owner : nullptr;
}

// The cursor's edit buffer, probe and range slots go back to the table.
void TOxalDataSet::releaseCursorSlots()
{
    for (int *slot : {&m_bufferSlot, &m_probeSlot, &m_rangeSlots[0], &m_rangeSlots[1]}) {
        if (*slot >= 0)
            releaseSlot(*slot);
        *slot = -1;
    }
}

// Closed, the cursor leaves its table; it keeps its fields only until the
// caller clears them, and owns an empty row store again.
void TOxalDataSet::leaveStore()
{
    close();
    std::erase(m_store->cursors, this);
    ++m_fieldListGeneration;
    m_fields.clear();
    m_store = std::make_shared<TOxalDataSetRows>();
    m_store->owner = this;
}
