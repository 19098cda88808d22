#include "Oxal_ScriptData.h"

#include <Oxal_DataSet.h>
#include <Oxal_ScriptDate.h>
#include <Oxal_ScriptError.h>

#include <QDateTime>

#include <utility>

namespace {

struct TDataValuesError
{
    QString message;
    QString className;
    bool kept = false;
};

// The error an event handler raised inside the operation now running.
thread_local TDataValuesError dataValuesPending;

const QDateTime dataValuesEpoch(QDate(1899, 12, 30), QTime(0, 0));

} // namespace

namespace OxalScriptData {

void raise(const QString &message, const QString &className)
{
    throw TOxalScriptRuntimeError(message, className);
}

void databaseError(const QString &message)
{
    raise(message, QStringLiteral("EDatabaseError"));
}

void check(const TOxalDataSet &dataSet, bool done)
{
    if (!done)
        databaseError(dataSet.lastError());
}

void keepError(const QString &message, const QString &className)
{
    if (dataValuesPending.kept)
        return;
    dataValuesPending = TDataValuesError{message, className, true};
}

void run(const std::function<void()> &operation)
{
    struct Restore {
        TDataValuesError outer;
        ~Restore() { dataValuesPending = std::move(outer); }
    } restore {std::exchange(dataValuesPending, TDataValuesError())};
    // A handler's exception is the cause of the refusal that follows it.
    const auto raiseKept = [] {
        const TDataValuesError kept = std::exchange(dataValuesPending, TDataValuesError());
        if (kept.kept)
            raise(kept.message, kept.className);
    };
    try {
        operation();
    } catch (const TOxalScriptRuntimeError &) {
        raiseKept();
        throw;
    } catch (const std::exception &failure) {
        raiseKept();
        databaseError(QString::fromUtf8(failure.what()));
    }
    raiseKept();
}

QVariant toVariant(const TOxalScriptValue &value)
{
    switch (value.kind()) {
    case TOxalScriptValue::Kind::Integer: return QVariant(value.integer());
    case TOxalScriptValue::Kind::Double: return QVariant(value.real());
    case TOxalScriptValue::Kind::Boolean: return QVariant(value.flag());
    case TOxalScriptValue::Kind::String: return QVariant(value.text());
    case TOxalScriptValue::Kind::DateTime:
        return QVariant(dataValuesEpoch.addMSecs(qRound64(value.real() * 86400000.0)));
    case TOxalScriptValue::Kind::Array: {
        QVariantList items;
        for (const TOxalScriptValue &item : value.arrayData()->items)
            items.append(toVariant(item));
        return items;
    }
    default: return {};
    }
}

TOxalScriptValue fromVariant(const QVariant &value)
{
    if (value.isNull())
        return TOxalScriptValue::null();
    switch (value.typeId()) {
    case QMetaType::Bool: return TOxalScriptValue(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short: return TOxalScriptValue(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return TOxalScriptValue(value.toDouble());
    case QMetaType::QDate: return TOxalScriptValue::dateTime(OxalScriptDate::fromQDateTime(value.toDate().startOfDay()));
    case QMetaType::QDateTime: return TOxalScriptValue::dateTime(OxalScriptDate::fromQDateTime(value.toDateTime()));
    case QMetaType::QTime:
        return TOxalScriptValue::dateTime(double(value.toTime().msecsSinceStartOfDay()) / 86400000.0);
    default: return TOxalScriptValue(value.toString());
    }
}

QVariantList keyValues(const TOxalScriptValue &value)
{
    const QVariant values = toVariant(value);
    return values.typeId() == QMetaType::QVariantList ? values.toList() : QVariantList{values};
}

TOxalLocateOptions locateOptions(const TOxalScriptValue &options)
{
    const quint64 bits = options.kind() == TOxalScriptValue::Kind::Set ? options.mask() : quint64(options.toInteger());
    TOxalLocateOptions result;
    if (bits & 1)
        result |= TOxalLocateOption::CaseInsensitive;
    if (bits & 2)
        result |= TOxalLocateOption::PartialKey;
    return result;
}

} // namespace OxalScriptData
