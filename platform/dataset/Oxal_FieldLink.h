#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QPointer>
#include <QString>

class TOxalDataSet;
class TOxalField;

// Binds one field of a dataset's current row to a property of a control:
// the control shows the field (after every move, edit, cancel and change of
// the field), and a change of the property (through its notify signal) is
// written to the field, putting the dataset into edit state first. A value
// the field refuses leaves the control as the user left it and is reported by
// writeFailed(). A property without a notify signal is written with
// updateRecord().
class TOxalFieldLink : public QObject
{
    Q_OBJECT

public:
    TOxalFieldLink(TOxalDataSet &dataSet, const QString &fieldName, QObject *control, const char *propertyName,
                   QObject *parent = nullptr);

    TOxalField *field() const;
    bool isValid() const { return m_property.isValid() && field(); }
    bool updateRecord();

signals:
    void writeFailed(const QString &message);

private slots:
    void controlChanged();

private:
    void refreshControl();
    void fieldChanged(int fieldIndex);

    TOxalDataSet &m_dataSet;
    QString m_fieldName;
    QPointer<QObject> m_control;
    QMetaProperty m_property;
    bool m_updating = false;
};
