#pragma once

#include "Oxal_DataSetLink.h"

#include <QMetaProperty>
#include <QPointer>

// Binds one field of a dataset's current row to a property of a control:
// the control shows the field (after every move, edit, cancel and change of
// the field), and a change of the property (through its notify signal) is
// written to the field, putting the dataset into edit state first. A value
// the field refuses leaves the control as the user left it and is reported by
// writeFailed(). A property without a notify signal is written with
// updateRecord(). A link whose dataset or control is gone does nothing.
class TOxalFieldLink : public TOxalDataSetLink
{
    Q_OBJECT

public:
    TOxalFieldLink(TOxalDataSet &dataSet, const QString &fieldName, QObject *control, const char *propertyName,
                   QObject *parent = nullptr);

    bool isValid() const { return m_property.isValid() && field(); }
    bool updateRecord();

private slots:
    void controlChanged();

private:
    void recordChanged() override;

    QPointer<QObject> m_control;
    QMetaProperty m_property;
    bool m_updating = false;
};
