/*
 * Keeps the events in a hash by id and, beside it, the event id of each dataset row by position.
 * The second list lets a signal that gives only a position find the event it concerns, even after
 * the row is gone. Inserts and removals come as pairs: the first signal leaves the position, the
 * second uses it. Whenever the positions cannot be relied on, everything is read again and
 * compared with the previous events.
 */
#include "Oxal_SchedulerStorage.h"

#include "Oxal_DataSet.h"

#include <QSet>

TOxalSchedulerStorage::TOxalSchedulerStorage(QObject *parent) : QObject(parent) {}

TOxalSchedulerStorage::~TOxalSchedulerStorage() = default;

void TOxalSchedulerStorage::setDataSet(TOxalDataSet *dataSet)
{
    // The pointer clears itself when the dataset is destroyed; one that is still alive must stop
    // reporting here.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &TOxalDataSet::rowsReset, this, &TOxalSchedulerStorage::reload);
        connect(dataSet, &TOxalDataSet::structureChanged, this, &TOxalSchedulerStorage::reload);
        connect(dataSet, &TOxalDataSet::rowAboutToBeInserted, this, &TOxalSchedulerStorage::rowAboutToBeInserted);
        connect(dataSet, &TOxalDataSet::rowInserted, this, &TOxalSchedulerStorage::rowInserted);
        connect(dataSet, &TOxalDataSet::rowAboutToBeRemoved, this, &TOxalSchedulerStorage::rowAboutToBeRemoved);
        connect(dataSet, &TOxalDataSet::rowRemoved, this, &TOxalSchedulerStorage::rowRemoved);
        connect(dataSet, &TOxalDataSet::rowChanged, this, &TOxalSchedulerStorage::rowChanged);
        connect(dataSet, &TOxalDataSet::stateChanged, this, [this](TOxalDataSetState state) {
            // Opening and closing reset the rows without a reset of their own.
            const bool browsing = state == TOxalDataSetState::Browse;
            // Equal counts skip the full read, so returning to Browse with the rows already
            // tracked reports nothing.
            if (state == TOxalDataSetState::Inactive
                || (browsing && m_rowIds.size() != std::size_t(m_dataSet->recordCount())))
                reload();
        });
    }
    reload();
}

void TOxalSchedulerStorage::setFieldMap(const FieldMap &map)
{
    m_map = map;
    reload();
}

void TOxalSchedulerStorage::setCustomFields(const QStringList &names)
{
    m_customNames = names;
    reload();
}

// The pointer leads into the hash, so use it at once and do not keep it across a change of the
// events.
const TOxalSchedulerEvent *TOxalSchedulerStorage::findEvent(qint64 id) const
{
    const auto found = m_events.constFind(id);
    return found == m_events.constEnd() ? nullptr : &found.value();
}

void TOxalSchedulerStorage::resolveFields()
{
    const auto index = [this](const QString &name) {
        return name.isEmpty() || !m_dataSet ? -1 : m_dataSet->fieldIndex(name);
    };
    m_fields = {};
    m_fields.caption = index(m_map.caption);
    m_fields.eventType = index(m_map.eventType);
    m_fields.finish = index(m_map.finish);
    m_fields.id = index(m_map.id);
    m_fields.labelColor = index(m_map.labelColor);
    m_fields.message = index(m_map.message);
    m_fields.options = index(m_map.options);
    m_fields.resource = index(m_map.resource);
    m_fields.start = index(m_map.start);
    // A custom name that resolves to no field still takes a place, which keeps customValues in
    // step with customNames.
    for (const QString &name : m_customNames)
        m_fields.custom << index(name);
}

void TOxalSchedulerStorage::reload()
{
    resolveFields();
    QHash<qint64, TOxalSchedulerEvent> before;
    // The old events are set aside for the comparison below, and m_events starts empty.
    before.swap(m_events);
    m_rowIds.clear();
    // When the rows are not readable none are read, so all former events are reported as removed.
    const bool readable = m_dataSet && m_dataSet->isActive() && m_fields.id >= 0 && m_fields.start >= 0;
    const int rows = readable ? m_dataSet->recordCount() : 0;
    m_rowIds.reserve(std::size_t(rows));
    for (int position = 0; position < rows; ++position) {
        TOxalSchedulerEvent event;
        const bool valid = readEvent(position, event);
        // A row without an event still gets an entry, 0, because the index in m_rowIds must equal
        // the row's position.
        m_rowIds.push_back(valid ? event.id : 0);
        if (valid)
            m_events.insert(event.id, std::move(event));
    }
    // New and altered events come first, then the vanished ones. With 1, 2 and 3 before, and 2
    // unchanged, 3 altered and 4 new after, the list holds 3, 4 and 1.
    QList<qint64> changed;
    for (auto it = m_events.cbegin(); it != m_events.cend(); ++it) {
        const auto old = before.constFind(it.key());
        if (old == before.cend() || !(old.value() == it.value()))
            changed << it.key();
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!m_events.contains(it.key()))
            changed << it.key();
    emit eventsChanged(changed, true);
}

QVariant TOxalSchedulerStorage::cell(int position, int fieldIndex) const
{
    // An unmapped field reads as a null value, which the conversions in readEvent turn into an
    // empty string or 0.
    return fieldIndex < 0 ? QVariant() : m_dataSet->valueAt(position, fieldIndex);
}

// A row without an ID or a start is no event.
bool TOxalSchedulerStorage::readEvent(int position, TOxalSchedulerEvent &event) const
{
    const QVariant id = cell(position, m_fields.id);
    const QDateTime start = cell(position, m_fields.start).toDateTime();
    if (id.isNull() || !start.isValid())
        return false;
    event.id = id.toLongLong();
    event.start = start;
    const QDateTime finish = cell(position, m_fields.finish).toDateTime();
    // A missing finish, or one before the start, gives an event of no length: 10:00 to 09:00
    // becomes 10:00 to 10:00.
    event.finish = finish.isValid() && finish >= start ? finish : start;
    event.caption = cell(position, m_fields.caption).toString();
    event.eventType = cell(position, m_fields.eventType).toInt();
    event.labelColor = cell(position, m_fields.labelColor).toInt();
    event.message = cell(position, m_fields.message).toString();
    event.options = cell(position, m_fields.options).toInt();
    event.resourceId = cell(position, m_fields.resource).toLongLong();
    event.customNames = m_customNames;
    for (int fieldIndex : m_fields.custom)
        event.customValues << cell(position, fieldIndex);
    return true;
}

// The entry for the position must already exist in m_rowIds. If a row's id goes from 5 to 7, event
// 5 is removed, 7 is stored and both are returned; a row read back with equal values returns
// nothing, so its callers stay silent.
QList<qint64> TOxalSchedulerStorage::takeRow(int position, qint64 oldId)
{
    QList<qint64> changed;
    TOxalSchedulerEvent event;
    const bool valid = readEvent(position, event);
    const qint64 newId = valid ? event.id : 0;
    if (oldId != 0 && oldId != newId && m_events.remove(oldId))
        changed << oldId;
    m_rowIds[std::size_t(position)] = newId;
    if (valid) {
        const TOxalSchedulerEvent *kept = findEvent(newId);
        if (!kept || !(*kept == event)) {
            m_events.insert(newId, std::move(event));
            changed << newId;
        }
    }
    return changed;
}

void TOxalSchedulerStorage::rowAboutToBeInserted(int position)
{
    m_pendingInsert = position;
}

void TOxalSchedulerStorage::rowInserted()
{
    // Resetting to -1 means that an insert with no position announced ends in a reload.
    const int position = std::exchange(m_pendingInsert, -1);
    // A position equal to the size is valid here, as the row is then appended; in rowRemoved it is
    // not.
    if (position < 0 || position > int(m_rowIds.size()) || m_fields.id < 0) {
        reload();
        return;
    }
    // Opens the entry that takeRow will fill and moves later rows up by one; the 0 says there is
    // no earlier event to replace.
    m_rowIds.insert(m_rowIds.begin() + position, 0);
    const QList<qint64> changed = takeRow(position, 0);
    if (!changed.isEmpty())
        emit eventsChanged(changed, false);
}

void TOxalSchedulerStorage::rowAboutToBeRemoved(int position)
{
    m_pendingRemove = position;
}

void TOxalSchedulerStorage::rowRemoved()
{
    const int position = std::exchange(m_pendingRemove, -1);
    if (position < 0 || position >= int(m_rowIds.size())) {
        reload();
        return;
    }
    // The dataset row has already gone, so its id can only come from this list, and must be read
    // before the entry is erased.
    const qint64 id = m_rowIds[std::size_t(position)];
    m_rowIds.erase(m_rowIds.begin() + position);
    // Removing a row that had no event shifts the positions but reports nothing.
    if (id != 0 && m_events.remove(id))
        emit eventsChanged({id}, false);
}

void TOxalSchedulerStorage::rowChanged(int position)
{
    if (position < 0 || position >= int(m_rowIds.size()) || m_fields.id < 0) {
        reload();
        return;
    }
    const QList<qint64> changed = takeRow(position, m_rowIds[std::size_t(position)]);
    if (!changed.isEmpty())
        emit eventsChanged(changed, false);
}
