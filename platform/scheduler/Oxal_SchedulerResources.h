#pragma once

#include "Oxal_DataSet.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>


// The resources of a scheduler (its handlers): the ID and the name of every
// row of a second dataset, in the dataset's row order, read again whenever
// the dataset changes.
class TOxalSchedulerResources : public QObject
{
    Q_OBJECT

public:
    struct Resource
    {
        qint64 id = 0;
        QString name;
    };

    explicit TOxalSchedulerResources(QObject *parent = nullptr);

    void setDataSet(TOxalDataSet *dataSet, const QString &idField, const QString &nameField);
    const QList<Resource> &items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    int indexOf(qint64 id) const;

signals:
    void changed();

private:
    void reload();

    QPointer<TOxalDataSet> m_dataSet;
    QString m_idField;
    QString m_nameField;
    QList<Resource> m_items;
};
