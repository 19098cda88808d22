#include "Oxal_ResolveDelta.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include "Oxal_ErrorOut.h"

namespace {

const QString KeyName = QStringLiteral("name");
const QString KeyTable = QStringLiteral("table");
const QString KeyKeys = QStringLiteral("keys");
const QString KeySql = QStringLiteral("sql");
const QString KeyParams = QStringLiteral("params");
const QString KeyAfter = QStringLiteral("after");
const QString KeyBefore = QStringLiteral("before");
const QString KeyKinds = QStringLiteral("kinds");

QString imageTypeOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return QStringLiteral("bigint");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("float");
    case QMetaType::Bool: return QStringLiteral("boolean");
    case QMetaType::QByteArray: return QStringLiteral("blob");
    case QMetaType::QDate: return QStringLiteral("date");
    case QMetaType::QTime: return QStringLiteral("time");
    case QMetaType::QDateTime: return QStringLiteral("timestamp");
    default: return QStringLiteral("varchar");
    }
}

} // namespace

QCborValue TOxalResolveDelta::toCbor() const
{
    QCborMap map;
    map.insert(KeyName, name);
    map.insert(KeyTable, table);
    QCborArray keys;
    for (const QString &key : keyFields)
        keys.append(key);
    map.insert(KeyKeys, keys);
    map.insert(KeySql, executeSql);
    map.insert(KeyParams, Oxal_ParamsToCbor(executeParameters));
    map.insert(KeyAfter, Oxal_TableImageToCbor(after));
    map.insert(KeyBefore, Oxal_TableImageToCbor(before));
    QCborArray kindValues;
    for (int kind : kinds)
        kindValues.append(kind);
    map.insert(KeyKinds, kindValues);
    return map;
}

bool TOxalResolveDelta::fromCbor(const QCborValue &value, TOxalResolveDelta &out, QString *error)
{
    if (!value.isMap())
        return Oxal_Fail(error, QStringLiteral("a delta is not a map"));
    const QCborMap map = value.toMap();
    TOxalResolveDelta delta;
    delta.name = map.value(KeyName).toString();
    delta.table = map.value(KeyTable).toString();
    for (const QCborValue &key : map.value(KeyKeys).toArray())
        delta.keyFields.append(key.toString());
    delta.executeSql = map.value(KeySql).toString();
    if (!Oxal_ParamsFromCbor(map.value(KeyParams), delta.executeParameters, error)
        || !Oxal_TableImageFromCbor(map.value(KeyAfter), delta.after, error)
        || !Oxal_TableImageFromCbor(map.value(KeyBefore), delta.before, error))
        return false;
    for (const QCborValue &kind : map.value(KeyKinds).toArray())
        delta.kinds.append(int(kind.toInteger(-1)));
    const qsizetype changes = delta.kinds.size();
    if (delta.after.rows.size() != changes || delta.before.rows.size() != changes
        || delta.after.fields != delta.before.fields)
        return Oxal_Fail(error, QStringLiteral("delta %1: rows, originals and kinds do not match").arg(delta.name));
    out = std::move(delta);
    return true;
}

QCborValue Oxal_ParamsToCbor(const QVariantList &parameters)
{
    TOxalTableImage image;
    QList<QVariant> row;
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        TOxalImageField field;
        field.name = QStringLiteral("P%1").arg(i + 1);
        field.type = imageTypeOf(parameters.at(i));
        image.fields.append(field);
        row.append(parameters.at(i));
    }
    image.rows.append(row);
    return Oxal_TableImageToCbor(image);
}

bool Oxal_ParamsFromCbor(const QCborValue &value, QVariantList &parameters, QString *error)
{
    TOxalTableImage image;
    if (!Oxal_TableImageFromCbor(value, image, error))
        return false;
    if (image.rows.size() != 1)
        return Oxal_Fail(error, QStringLiteral("parameters are not one row"));
    parameters = image.rows.constFirst();
    return true;
}

TOxalTableImage Oxal_ResolveErrorTable()
{
    TOxalTableImage table;
    for (const QString &name : {OxalResolveErrorMessage, OxalResolveErrorData}) {
        TOxalImageField field;
        field.name = name;
        field.type = QStringLiteral("memo");
        table.fields.append(field);
    }
    return table;
}
