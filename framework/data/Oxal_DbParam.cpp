/*
 * Stores parameter values in the form their data type calls for.
 */
#include "Oxal_DbParam.h"

#include <QIODevice>

void TOxalDbParam::setValue(const QVariant &value)
{
    // Comes before the null test, so a null variant of byte array type also makes the parameter a
    // blob.
    if (value.metaType().id() == QMetaType::QByteArray)
        m_dataType = TOxalDbParamType::Blob;
    if (value.isNull())
        m_value = QVariant();
    else if (m_dataType == TOxalDbParamType::Blob)
        m_value = value.toByteArray();
    else if (m_dataType == TOxalDbParamType::Memo)
        m_value = value.toString();
    else
        m_value = value;
}

void TOxalDbParam::LoadFromStream(QIODevice &stream, TOxalDbParamType blobType)
{
    // The type is set first because setValue chooses the stored form by it.
    m_dataType = blobType == TOxalDbParamType::Memo ? TOxalDbParamType::Memo : TOxalDbParamType::Blob;
    const QByteArray bytes = stream.readAll();
    setValue(m_dataType == TOxalDbParamType::Memo ? QVariant(QString::fromUtf8(bytes)) : QVariant(bytes));
}
