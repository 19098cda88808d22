/*
 * Reads the arguments of one template call and writes its result. The readers go through
 * argument(), which turns a number counted from 1 into a pointer, null when there is nothing to
 * read, and then ask the field or the variable behind it. The setters write only when the result
 * object can take that kind of value and otherwise do nothing; setTyped() chooses among them by
 * the type of its value.
 */
#include "Vell_RtfLibCall.h"

#include <Ek_DataSet.h>
#include <Ek_ReportVariable.h>

#include <QDateTime>
#include <QImage>
#include <QVariant>

#include <exception>

const EkValue *TVellRtfCall::argument(int n) const
{
    // The bound is the list's own size, not m_count: with two arguments, n = 2 reads m_args.at(1),
    // while 0 and 3 give null.
    if (n < 1 || n > m_args.size())
        return nullptr;
    const EkValue &value = m_args.at(n - 1);
    return value.isFieldOrVariable() ? &value : nullptr;
}

bool TVellRtfCall::isField(int n) const
{
    const EkValue *value = argument(n);
    return value && value->isField();
}

qint64 TVellRtfCall::integer(int n) const
{
    const EkValue *value = argument(n);
    if (!value)
        return 0;
    return value->isField() ? value->field->asInteger() : value->variable->AsInteger();
}

double TVellRtfCall::number(int n) const
{
    const EkValue *value = argument(n);
    if (!value)
        return 0;
    return value->isField() ? value->field->asFloat() : value->variable->AsFloat();
}

bool TVellRtfCall::readsAsNumber(int n) const
{
    // The value itself is dropped; what counts is whether the accessor throws. Exceptions not
    // derived from std::exception pass through to the caller.
    try {
        number(n);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QString TVellRtfCall::text(int n) const
{
    const EkValue *value = argument(n);
    if (!value)
        return QString();
    return value->isField() ? value->field->asString() : value->variable->AsString();
}

QDateTime TVellRtfCall::dateTime(int n) const
{
    const EkValue *value = argument(n);
    if (!value)
        return QDateTime();
    return value->isField() ? value->field->asDateTime() : value->variable->AsDateTime();
}

void TVellRtfCall::setText(const QString &value) const
{
    if (m_result.isVariable())
        m_result.variable->SetAsString(value);
}

void TVellRtfCall::setNumber(double value) const
{
    if (m_result.isVariable())
        m_result.variable->SetAsFloat(value);
}

void TVellRtfCall::setInteger(qint64 value) const
{
    if (m_result.isVariable())
        m_result.variable->SetAsInteger(value);
}

void TVellRtfCall::setBoolean(bool value) const
{
    if (m_result.isVariable())
        m_result.variable->SetAsBoolean(value);
}

void TVellRtfCall::setDateTime(const QDateTime &value) const
{
    if (m_result.isVariable())
        m_result.variable->SetAsDateTime(value);
}

void TVellRtfCall::setTyped(const QVariant &value) const
{
    // Nulls are caught before the switch, because a null QVariant of type Int would otherwise be
    // written as the number 0.
    if (value.isNull() || !value.isValid()) {
        setText(QString());
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        setInteger(value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        setNumber(value.toDouble());
        return;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        setDateTime(value.toDateTime());
        return;
    // A bool also ends here and is written as the text "true" or "false", not through
    // setBoolean().
    default:
        setText(value.toString());
    }
}

void TVellRtfCall::setPicture(const QImage &picture) const
{
    if (m_result.picture)
        *m_result.picture = picture;
}
