/*
 * Copies values both ways between a field and a control's property, with m_updating set during
 * either copy so that one direction does not set off the other.
 */
#include "Oxal_FieldLink.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"

#include <QMetaMethod>

TOxalFieldLink::TOxalFieldLink(TOxalDataSet &dataSet, const QString &fieldName, QObject *control,
                               const char *propertyName, QObject *parent)
    : TOxalDataSetLink(parent), m_control(control)
{
    if (control) {
        const QMetaObject *meta = control->metaObject();
        m_property = meta->property(meta->indexOfProperty(propertyName));
    }
    if (m_property.isValid() && m_property.hasNotifySignal()) {
        // The slot is looked up by its signature as text, so renaming controlChanged() would break
        // the connection without a compile error.
        const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot("controlChanged()"));
        connect(control, m_property.notifySignal(), this, slot);
    }
    setFieldName(fieldName);
    setDataSet(&dataSet);
}

void TOxalFieldLink::recordChanged()
{
    if (m_updating || !m_control || !m_property.isValid())
        return;
    const TOxalField *f = field();
    QVariant value = f ? f->value() : QVariant();
    // A NULL or a value that cannot be converted shows as the property type's default, such as 0
    // for an int.
    if (value.isNull() || !value.convert(m_property.metaType()))
        value = QVariant(m_property.metaType());
    m_updating = true;
    m_property.write(m_control, value);
    m_updating = false;
}

void TOxalFieldLink::controlChanged()
{
    if (!m_updating)
        updateRecord();
}

bool TOxalFieldLink::updateRecord()
{
    TOxalField *f = field();
    if (!f || !m_control || !m_property.isValid())
        return false;
    QVariant value = m_property.read(m_control);
    // An emptied text control means no value, as in every data form.
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        value = QVariant();
    // An unchanged value returns before edit(), so it does not put a browsing dataset into edit
    // state.
    if (f->value() == value || (value.isNull() && f->isNull()))
        return true;
    m_updating = true;
    const bool written = dataSet()->edit() && f->setValue(value);
    m_updating = false;
    if (!written)
        reportFailure(dataSet()->lastError());
    return written;
}
