#pragma once

#include "Oxal_SchedulerTypes.h"

#include "Oxal_DataSet.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <vector>


// The events of a scheduler, read from the rows of a dataset through a
// mapping of field names, with custom fields read by name. It follows the
// dataset row by row: a posted row changes that event only, a deleted row
// removes it, and a batch (the dataset's controls disabled and enabled
// again) or any other reset is taken in once and reported as one batch of
// the events that really changed.
class TOxalSchedulerStorage : public QObject
{
    Q_OBJECT

public:
    struct FieldMap
    {
        QString caption;
        QString eventType;
        QString finish;
        QString id;
        QString labelColor;
        QString message;
        QString options;
        QString resource;
        QString start;
    };

    explicit TOxalSchedulerStorage(QObject *parent = nullptr);
    ~TOxalSchedulerStorage() override;

    void setDataSet(TOxalDataSet *dataSet);
    TOxalDataSet *dataSet() const { return m_dataSet; }
    void setFieldMap(const FieldMap &map);
    const FieldMap &fieldMap() const { return m_map; }
    void setCustomFields(const QStringList &names);
    const QStringList &customFields() const { return m_customNames; }

    int eventCount() const { return int(m_events.size()); }
    const QHash<qint64, TOxalSchedulerEvent> &events() const { return m_events; }
    const TOxalSchedulerEvent *findEvent(qint64 id) const;

signals:
    // `ids` were added, changed or removed; `batch` when they came together.
    void eventsChanged(const QList<qint64> &ids, bool batch);

private:
    struct FieldIndexes
    {
        int caption = -1, eventType = -1, finish = -1, id = -1, labelColor = -1;
        int message = -1, options = -1, resource = -1, start = -1;
        QList<int> custom;
    };

    void reload();
    void resolveFields();
    bool readEvent(int position, TOxalSchedulerEvent &event) const;
    QVariant cell(int position, int fieldIndex) const;
    void rowAboutToBeInserted(int position);
    void rowInserted();
    void rowAboutToBeRemoved(int position);
    void rowRemoved();
    void rowChanged(int position);
    // Takes the row at `position` in place of the event `oldId`; the ids that changed.
    QList<qint64> takeRow(int position, qint64 oldId);

    QPointer<TOxalDataSet> m_dataSet;
    FieldMap m_map;
    QStringList m_customNames;
    FieldIndexes m_fields;
    QHash<qint64, TOxalSchedulerEvent> m_events;
    std::vector<qint64> m_rowIds; // the event of every row of the dataset's view, 0 for none
    int m_pendingInsert = -1;
    int m_pendingRemove = -1;
};
