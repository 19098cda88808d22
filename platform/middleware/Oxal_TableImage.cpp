#include "Oxal_TableImage.h"

#include "Oxal_CborText.h"
#include "Oxal_IsoDateTime.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QCborValue>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include "Oxal_ErrorOut.h"

namespace {

enum class ValueKind { Integer, Float, Text, Blob, Date, Time, Timestamp, Boolean, Unknown };

ValueKind kindOf(const QString &type)
{
    static const QHash<QString, ValueKind> kinds = {
        {QStringLiteral("smallint"), ValueKind::Integer},  {QStringLiteral("integer"), ValueKind::Integer},
        {QStringLiteral("bigint"), ValueKind::Integer},    {QStringLiteral("float"), ValueKind::Float},
        {QStringLiteral("numeric"), ValueKind::Text},      {QStringLiteral("char"), ValueKind::Text},
        {QStringLiteral("varchar"), ValueKind::Text},      {QStringLiteral("memo"), ValueKind::Text},
        {QStringLiteral("blob"), ValueKind::Blob},         {QStringLiteral("date"), ValueKind::Date},
        {QStringLiteral("time"), ValueKind::Time},         {QStringLiteral("timestamp"), ValueKind::Timestamp},
        {QStringLiteral("boolean"), ValueKind::Boolean},
    };
    return kinds.value(type, ValueKind::Unknown);
}

QCborValue valueToCbor(ValueKind kind, const QVariant &value)
{
    if (value.isNull())
        return QCborValue(QCborValue::Null);
    switch (kind) {
    case ValueKind::Integer: return QCborValue(value.toLongLong());
    case ValueKind::Float: return QCborValue(value.toDouble());
    case ValueKind::Text: return QCborValue(value.toString());
    case ValueKind::Blob: return QCborValue(value.toByteArray());
    case ValueKind::Date: return QCborValue(Oxal_IsoDateText(value.toDate()));
    case ValueKind::Time: return QCborValue(value.toTime().toString(Qt::ISODateWithMs));
    case ValueKind::Timestamp: return QCborValue(Oxal_IsoDateTimeText(value.toDateTime()));
    case ValueKind::Boolean: return QCborValue(value.toBool());
    case ValueKind::Unknown: break;
    }
    return QCborValue::fromVariant(value);
}

bool valueFromCbor(ValueKind kind, const QCborValue &cbor, QVariant &out)
{
    if (cbor.isNull()) {
        out = QVariant();
        return true;
    }
    switch (kind) {
    case ValueKind::Integer:
        if (!cbor.isInteger()) return false;
        out = QVariant(qint64(cbor.toInteger()));
        return true;
    case ValueKind::Float:
        if (!cbor.isDouble() && !cbor.isInteger()) return false;
        out = QVariant(cbor.toDouble());
        return true;
    case ValueKind::Text:
        if (!cbor.isString()) return false;
        out = QVariant(cbor.toString());
        return true;
    case ValueKind::Blob:
        if (!cbor.isByteArray()) return false;
        out = QVariant(cbor.toByteArray());
        return true;
    case ValueKind::Date: {
        const QDate d = Oxal_ParseIsoDate(cbor.toString());
        out = QVariant(d);
        return cbor.isString() && d.isValid();
    }
    case ValueKind::Time: {
        const QTime t = QTime::fromString(cbor.toString(), Qt::ISODateWithMs);
        out = QVariant(t);
        return cbor.isString() && t.isValid();
    }
    case ValueKind::Timestamp: {
        const QDateTime dt = Oxal_ParseIsoDateTime(cbor.toString());
        out = QVariant(dt);
        return cbor.isString() && dt.isValid();
    }
    case ValueKind::Boolean:
        if (!cbor.isBool()) return false;
        out = QVariant(cbor.toBool());
        return true;
    case ValueKind::Unknown: break;
    }
    out = cbor.toVariant();
    return true;
}


bool fieldsFromCbor(const QCborArray &array, QList<TOxalImageField> &fields, QList<ValueKind> &kinds, QString *error)
{
    for (const QCborValue &fv : array) {
        if (!fv.isMap())
            return Oxal_Fail(error, QStringLiteral("table image field is not a map"));
        const QCborMap m = fv.toMap();
        TOxalImageField f;
        f.name = m.value(QStringLiteral("name")).toString();
        f.type = m.value(QStringLiteral("type")).toString();
        f.size = int(m.value(QStringLiteral("size")).toInteger());
        f.scale = int(m.value(QStringLiteral("scale")).toInteger());
        f.required = m.value(QStringLiteral("required")).toBool();
        f.table = m.value(QStringLiteral("table")).toString();
        f.origin = m.value(QStringLiteral("origin")).toString();
        if (f.name.isEmpty())
            return Oxal_Fail(error, QStringLiteral("table image field without a name"));
        kinds.append(kindOf(f.type));
        fields.append(f);
    }
    return true;
}

bool rowsFromCbor(const QCborArray &rows, const QList<ValueKind> &kinds, TOxalTableImage &image, QString *error)
{
    image.rows.reserve(image.rows.size() + rows.size());
    for (const QCborValue &rv : rows) {
        const QCborArray r = rv.toArray();
        if (!rv.isArray() || r.size() != image.fields.size())
            return Oxal_Fail(error, QStringLiteral("table image row does not match its fields"));
        QList<QVariant> row(r.size());
        for (qsizetype i = 0; i < r.size(); ++i)
            if (!valueFromCbor(kinds.at(i), r.at(i), row[i]))
                return Oxal_Fail(error, QStringLiteral("bad value in column %1").arg(image.fields.at(i).name));
        image.rows.append(std::move(row));
    }
    return true;
}

// ---- reading from a stream: each value as valueFromCbor takes it ----

bool readNumber(QCborStreamReader &reader, double &out)
{
    if (reader.isDouble())
        out = reader.toDouble();
    else if (reader.isFloat())
        out = double(reader.toFloat());
    else if (reader.isFloat16())
        out = double(float(reader.toFloat16()));
    else if (reader.isInteger())
        out = double(qint64(reader.toInteger()));
    else
        return false;
    return reader.next();
}

bool streamValue(ValueKind kind, QCborStreamReader &reader, int column, TOxalImageReceiver &receiver)
{
    if (reader.isNull()) {
        receiver.null(column);
        return reader.next();
    }
    QString text;
    switch (kind) {
    case ValueKind::Integer: {
        if (!reader.isInteger() || (reader.isUnsignedInteger() && reader.toUnsignedInteger() > quint64(INT64_MAX)))
            return false;
        receiver.integer(column, qint64(reader.toInteger()));
        return reader.next();
    }
    case ValueKind::Float: {
        double number = 0;
        if (!readNumber(reader, number))
            return false;
        receiver.number(column, number);
        return true;
    }
    case ValueKind::Text:
        if (!Oxal_ReadCborText(reader, text))
            return false;
        receiver.text(column, std::move(text));
        return true;
    case ValueKind::Blob: {
        QByteArray bytes;
        if (!Oxal_ReadCborBytes(reader, bytes))
            return false;
        receiver.bytes(column, std::move(bytes));
        return true;
    }
    case ValueKind::Date: {
        const QDate d = Oxal_ReadCborText(reader, text) ? Oxal_ParseIsoDate(text) : QDate();
        if (d.isValid())
            receiver.date(column, d);
        return d.isValid();
    }
    case ValueKind::Time: {
        const QTime t = Oxal_ReadCborText(reader, text) ? QTime::fromString(text, Qt::ISODateWithMs) : QTime();
        if (t.isValid())
            receiver.time(column, t);
        return t.isValid();
    }
    case ValueKind::Timestamp: {
        if (!Oxal_ReadCborText(reader, text))
            return false;
        QDate date;
        QTime time;
        if (Oxal_ParsePlainIsoDateTime(text, date, time)) {
            receiver.dateTimeText(column, date, time, std::move(text));
            return true;
        }
        const QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (dt.isValid())
            receiver.variant(column, QVariant(dt));
        return dt.isValid();
    }
    case ValueKind::Boolean:
        if (!reader.isBool())
            return false;
        receiver.boolean(column, reader.toBool());
        return reader.next();
    case ValueKind::Unknown: break;
    }
    receiver.variant(column, QCborValue::fromCbor(reader).toVariant());
    return reader.lastError() == QCborError::NoError;
}

bool streamRows(QCborStreamReader &reader, const QList<TOxalImageField> &fields, const QList<ValueKind> &kinds,
                TOxalImageReceiver &receiver, QString *error)
{
    if (!reader.isArray() || !reader.enterContainer())
        return Oxal_Fail(error, QStringLiteral("table image lacks fields or rows"));
    while (reader.hasNext()) {
        if (!reader.isArray() || !reader.enterContainer())
            return Oxal_Fail(error, QStringLiteral("table image row does not match its fields"));
        receiver.beginRow();
        qsizetype i = 0;
        for (; reader.hasNext(); ++i) {
            if (i >= kinds.size())
                return Oxal_Fail(error, QStringLiteral("table image row does not match its fields"));
            if (!streamValue(kinds.at(i), reader, int(i), receiver))
                return Oxal_Fail(error, QStringLiteral("bad value in column %1").arg(fields.at(i).name));
        }
        if (i != kinds.size() || !reader.leaveContainer())
            return Oxal_Fail(error, QStringLiteral("table image row does not match its fields"));
        receiver.endRow();
    }
    return reader.leaveContainer();
}

bool readImage(QCborStreamReader &reader, TOxalTableImage &image, QString *error, bool timestampTexts)
{
    image = TOxalTableImage();
    TOxalTableImageBuilder builder(timestampTexts);
    if (!Oxal_ReadTableImage(reader, builder, error))
        return false;
    image = std::move(builder.image);
    return true;
}

} // namespace

void TOxalImageReceiver::dateTimeText(int column, QDate date, QTime time, QString &&)
{
    dateTime(column, date, time);
}

int TOxalTableImage::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QCborValue Oxal_TableImageToCbor(const TOxalTableImage &image)
{
    QCborArray fields;
    QList<ValueKind> kinds;
    for (const TOxalImageField &f : image.fields) {
        QCborMap m;
        m.insert(QStringLiteral("name"), f.name);
        m.insert(QStringLiteral("type"), f.type);
        m.insert(QStringLiteral("size"), f.size);
        m.insert(QStringLiteral("scale"), f.scale);
        m.insert(QStringLiteral("required"), f.required);
        m.insert(QStringLiteral("table"), f.table);
        m.insert(QStringLiteral("origin"), f.origin);
        fields.append(m);
        kinds.append(kindOf(f.type));
    }
    QCborArray rows;
    for (const QList<QVariant> &row : image.rows) {
        QCborArray r;
        for (int i = 0; i < row.size(); ++i)
            r.append(valueToCbor(i < kinds.size() ? kinds.at(i) : ValueKind::Unknown, row.at(i)));
        rows.append(r);
    }
    QCborMap map;
    map.insert(QStringLiteral("fields"), fields);
    map.insert(QStringLiteral("rows"), rows);
    return map;
}

void Oxal_StartImage(QCborStreamWriter &writer, const QList<TOxalImageField> &fields, qsizetype rowCount)
{
    writer.startMap(2);
    writer.append(QLatin1StringView("fields"));
    writer.startArray(quint64(fields.size()));
    for (const TOxalImageField &f : fields) {
        writer.startMap(7);
        writer.append(QLatin1StringView("name"));
        writer.append(f.name);
        writer.append(QLatin1StringView("type"));
        writer.append(f.type);
        writer.append(QLatin1StringView("size"));
        writer.append(qint64(f.size));
        writer.append(QLatin1StringView("scale"));
        writer.append(qint64(f.scale));
        writer.append(QLatin1StringView("required"));
        writer.append(f.required);
        writer.append(QLatin1StringView("table"));
        writer.append(f.table);
        writer.append(QLatin1StringView("origin"));
        writer.append(f.origin);
        writer.endMap();
    }
    writer.endArray();
    writer.append(QLatin1StringView("rows"));
    if (rowCount >= 0)
        writer.startArray(quint64(rowCount));
    else
        writer.startArray(); // its length is known only at the end
}

void Oxal_EndImage(QCborStreamWriter &writer)
{
    writer.endArray();
    writer.endMap();
}

bool Oxal_TableImageFromCbor(const QCborValue &value, TOxalTableImage &image, QString *error)
{
    image = TOxalTableImage();
    if (!value.isMap())
        return Oxal_Fail(error, QStringLiteral("table image is not a map"));
    const QCborMap map = value.toMap();
    const QCborValue fieldsValue = map.value(QStringLiteral("fields"));
    const QCborValue rowsValue = map.value(QStringLiteral("rows"));
    if (!fieldsValue.isArray() || !rowsValue.isArray())
        return Oxal_Fail(error, QStringLiteral("table image lacks fields or rows"));

    TOxalTableImage result;
    QList<ValueKind> kinds;
    if (!fieldsFromCbor(fieldsValue.toArray(), result.fields, kinds, error))
        return false;
    if (!rowsFromCbor(rowsValue.toArray(), kinds, result, error))
        return false;
    image = std::move(result);
    return true;
}

bool Oxal_ReadTableImage(QCborStreamReader &reader, TOxalImageReceiver &receiver, QString *error)
{
    if (!reader.isMap() || !reader.enterContainer())
        return Oxal_Fail(error, QStringLiteral("table image is not a map"));
    QList<TOxalImageField> fields;
    QList<ValueKind> kinds;
    bool haveFields = false;
    bool haveRows = false;
    QCborValue rowsBeforeFields; // our servers write the fields first; others may not
    while (reader.hasNext()) {
        QString key;
        if (!Oxal_ReadCborText(reader, key))
            return Oxal_Fail(error, QStringLiteral("table image key is not a text"));
        bool ok = true;
        if (key == QLatin1StringView("fields") && !haveFields) {
            const QCborValue value = QCborValue::fromCbor(reader);
            ok = value.isArray() || Oxal_Fail(error, QStringLiteral("table image lacks fields or rows"));
            ok = ok && fieldsFromCbor(value.toArray(), fields, kinds, error) && receiver.fields(fields, error);
            haveFields = true;
        } else if (key == QLatin1StringView("rows") && !haveRows) {
            if (haveFields)
                ok = streamRows(reader, fields, kinds, receiver, error);
            else
                rowsBeforeFields = QCborValue::fromCbor(reader);
            haveRows = true;
        } else {
            ok = reader.next() || Oxal_Fail(error, QStringLiteral("table image is not well-formed CBOR"));
        }
        if (!ok)
            return false;
    }
    if (!reader.leaveContainer())
        return Oxal_Fail(error, QStringLiteral("table image is not well-formed CBOR"));
    if (!haveFields || !haveRows || (!rowsBeforeFields.isUndefined() && !rowsBeforeFields.isArray()))
        return Oxal_Fail(error, QStringLiteral("table image lacks fields or rows"));
    if (rowsBeforeFields.isArray()) {
        QCborStreamReader rows(rowsBeforeFields.toCbor());
        return streamRows(rows, fields, kinds, receiver, error);
    }
    return true;
}

bool Oxal_TableImageFromStream(QCborStreamReader &reader, TOxalTableImage &image, QString *error)
{
    return readImage(reader, image, error, false);
}

bool Oxal_TableImageFromStreamWithTimestampTexts(QCborStreamReader &reader, TOxalTableImage &image, QString *error)
{
    return readImage(reader, image, error, true);
}
