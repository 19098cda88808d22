/*
 * Converts table images between their in-memory form and CBOR, along a tree route through
 * QCborValue and a stream route. On the tree route each column's kind is worked out once from its
 * type text and then steers the conversion of the values in that column, in both directions. On
 * the stream route the reader drives a TOxalImageReceiver: the fields first, then beginRow, the
 * values and endRow for a row; Oxal_TableImageFromStream is that reader with a builder plugged in.
 * Both readers refuse a row whose value count differs from the field count. Writing by stream
 * needs Oxal_StartImage, the rows, then Oxal_EndImage.
 */
#include "Oxal_TableImage.h"

#include "Oxal_CborText.h"
#include "Oxal_ImageValues.h"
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

QCborValue valueToCbor(TOxalImageValueKind kind, const QVariant &value)
{
    // NULL has to be caught before the switch: toLongLong() or toBool() on a null QVariant gives 0
    // or false, and the NULL would arrive as a real value.
    if (value.isNull())
        return QCborValue(QCborValue::Null);
    switch (kind) {
    case TOxalImageValueKind::Integer: return QCborValue(value.toLongLong());
    case TOxalImageValueKind::Float: return QCborValue(value.toDouble());
    case TOxalImageValueKind::Text: return QCborValue(value.toString());
    case TOxalImageValueKind::Blob: return QCborValue(value.toByteArray());
    case TOxalImageValueKind::Date: return QCborValue(Oxal_IsoDateText(value.toDate()));
    case TOxalImageValueKind::Time: return QCborValue(value.toTime().toString(Qt::ISODateWithMs));
    case TOxalImageValueKind::Timestamp: return QCborValue(Oxal_IsoDateTimeText(value.toDateTime()));
    case TOxalImageValueKind::Boolean: return QCborValue(value.toBool());
    case TOxalImageValueKind::Unknown: break;
    }
    return QCborValue::fromVariant(value);
}

// The inverse of valueToCbor. False means the CBOR type does not fit the column's kind; `out` may
// already be overwritten then, so a caller must drop it.
bool valueFromCbor(TOxalImageValueKind kind, const QCborValue &cbor, QVariant &out)
{
    if (cbor.isNull()) {
        out = QVariant();
        return true;
    }
    switch (kind) {
    case TOxalImageValueKind::Integer:
        if (!cbor.isInteger()) return false;
        out = QVariant(qint64(cbor.toInteger()));
        return true;
    case TOxalImageValueKind::Float:
        if (!cbor.isDouble() && !cbor.isInteger()) return false;
        out = QVariant(cbor.toDouble());
        return true;
    case TOxalImageValueKind::Text:
        if (!cbor.isString()) return false;
        out = QVariant(cbor.toString());
        return true;
    case TOxalImageValueKind::Blob:
        if (!cbor.isByteArray()) return false;
        out = QVariant(cbor.toByteArray());
        return true;
    case TOxalImageValueKind::Date: {
        // toString() on anything but a text gives an empty string, so parsing before the type
        // check does no harm; the return line tests both the type and the parsed date. Time and
        // timestamp work the same way.
        const QDate d = Oxal_ParseIsoDate(cbor.toString());
        out = QVariant(d);
        return cbor.isString() && d.isValid();
    }
    case TOxalImageValueKind::Time: {
        const QTime t = QTime::fromString(cbor.toString(), Qt::ISODateWithMs);
        out = QVariant(t);
        return cbor.isString() && t.isValid();
    }
    case TOxalImageValueKind::Timestamp: {
        const QDateTime dt = Oxal_ParseIsoDateTime(cbor.toString());
        out = QVariant(dt);
        return cbor.isString() && dt.isValid();
    }
    case TOxalImageValueKind::Boolean:
        if (!cbor.isBool()) return false;
        out = QVariant(cbor.toBool());
        return true;
    case TOxalImageValueKind::Unknown: break;
    }
    out = cbor.toVariant();
    return true;
}


// Needs `image.fields` filled and `kinds` holding one entry per field, in the same order. The size
// check on each row is what keeps kinds.at(i) within range. On failure the rows read so far stay
// in `image`, so the caller passes a scratch image.
bool rowsFromCbor(const QCborArray &rows, const QList<TOxalImageValueKind> &kinds, TOxalTableImage &image, QString *error)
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

// The reader must stand at the rows array, and the receiver must already have its fields. Values
// go out as they are read, so a bad value in row 5 is found after four rows were delivered, and
// row 5 has had its beginRow without an endRow. A receiver must cope with such a partial result.
bool streamRows(QCborStreamReader &reader, const QList<TOxalImageField> &fields, const QList<TOxalImageValueKind> &kinds,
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
            // Checked before the value is read, since a row of unknown length may run past the
            // columns. The opposite case is caught after the loop: with three fields and two
            // values, `i` ends at 2 and the row is refused.
            if (i >= kinds.size())
                return Oxal_Fail(error, QStringLiteral("table image row does not match its fields"));
            if (!Oxal_StreamImageValue(kinds.at(i), reader, int(i), receiver))
                return Oxal_Fail(error, QStringLiteral("bad value in column %1").arg(fields.at(i).name));
        }
        if (i != kinds.size() || !reader.leaveContainer())
            return Oxal_Fail(error, QStringLiteral("table image row does not match its fields"));
        receiver.endRow();
    }
    return reader.leaveContainer();
}

} // namespace

// The default for receivers with no use for the original text: it is dropped and the parts already
// parsed from it are passed on.
void TOxalImageReceiver::dateTimeText(int column, QDate date, QTime time, QString &&)
{
    dateTime(column, date, time);
}

// A linear search; when two columns share a name, as in a join, the first one wins.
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
    QList<TOxalImageValueKind> kinds;
    for (const TOxalImageField &f : image.fields) {
        // QCborMap keeps insertion order, so the order of these keys is the order of the bytes.
        // Oxal_StartImage writes the same seven in the same order; change both together or the two
        // forms differ.
        QCborMap m;
        m.insert(QStringLiteral("name"), f.name);
        m.insert(QStringLiteral("type"), f.type);
        m.insert(QStringLiteral("size"), f.size);
        m.insert(QStringLiteral("scale"), f.scale);
        m.insert(QStringLiteral("required"), f.required);
        m.insert(QStringLiteral("table"), f.table);
        m.insert(QStringLiteral("origin"), f.origin);
        fields.append(m);
        kinds.append(Oxal_ImageValueKind(f.type));
    }
    QCborArray rows;
    for (const QList<QVariant> &row : image.rows) {
        QCborArray r;
        // A row longer than the field list has no kind for its surplus values. With two fields,
        // the value at index 2 goes out as Unknown, through QCborValue::fromVariant.
        for (int i = 0; i < row.size(); ++i)
            r.append(valueToCbor(i < kinds.size() ? kinds.at(i) : TOxalImageValueKind::Unknown, row.at(i)));
        rows.append(r);
    }
    QCborMap map;
    map.insert(QStringLiteral("fields"), fields);
    map.insert(QStringLiteral("rows"), rows);
    return map;
}

void Oxal_StartImage(QCborStreamWriter &writer, const QList<TOxalImageField> &fields, qsizetype rowCount)
{
    // The counts are written ahead of the entries, so 2 and the 7 below must match the key-value
    // pairs that follow. This outer map and the rows array are still open on return.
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
    // Zero is a known count and opens an array of fixed length 0; a negative one opens an array
    // that ends with a break.
    if (rowCount >= 0)
        writer.startArray(quint64(rowCount));
    else
        writer.startArray(); // its length is known only at the end
}

void Oxal_EndImage(QCborStreamWriter &writer)
{
    // Innermost first: the rows array, then the map that holds it.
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

    // Built apart and moved into `image` at the very end, so that a failure halfway leaves the
    // caller with the empty image set above.
    TOxalTableImage result;
    QList<TOxalImageValueKind> kinds;
    if (!Oxal_ImageFieldsFromCbor(fieldsValue.toArray(), result.fields, kinds, error))
        return false;
    if (!rowsFromCbor(rowsValue.toArray(), kinds, result, error))
        return false;
    image = std::move(result);
    return true;
}

// Takes the entries in whatever order they come, yet hands the fields to the receiver before the
// first row. The first "fields" and the first "rows" count; a repeat of either falls to the last
// branch and is skipped, like an unknown key.
bool Oxal_ReadTableImage(QCborStreamReader &reader, TOxalImageReceiver &receiver, QString *error)
{
    if (!reader.isMap() || !reader.enterContainer())
        return Oxal_Fail(error, QStringLiteral("table image is not a map"));
    QList<TOxalImageField> fields;
    QList<TOxalImageValueKind> kinds;
    bool haveFields = false;
    bool haveRows = false;
    // Stays undefined when the rows were streamed directly, which is how the checks after the loop
    // tell the two cases apart.
    QCborValue rowsBeforeFields; // our servers write the fields first; others may not
    while (reader.hasNext()) {
        QString key;
        if (!Oxal_ReadCborText(reader, key))
            return Oxal_Fail(error, QStringLiteral("table image key is not a text"));
        bool ok = true;
        if (key == QLatin1StringView("fields") && !haveFields) {
            const QCborValue value = QCborValue::fromCbor(reader);
            ok = value.isArray() || Oxal_Fail(error, QStringLiteral("table image lacks fields or rows"));
            // The && chain stops at the first failure, so the receiver sees only fields that were
            // decoded, and its own refusal ends the reading too.
            ok = ok && Oxal_ImageFieldsFromCbor(value.toArray(), fields, kinds, error) && receiver.fields(fields, error);
            haveFields = true;
        } else if (key == QLatin1StringView("rows") && !haveRows) {
            if (haveFields)
                ok = streamRows(reader, fields, kinds, receiver, error);
            else
                rowsBeforeFields = QCborValue::fromCbor(reader);
            haveRows = true;
        } else {
            // next() steps over a whole value, nested arrays and maps included, and leaves the
            // reader at the following key.
            ok = reader.next() || Oxal_Fail(error, QStringLiteral("table image is not well-formed CBOR"));
        }
        if (!ok)
            return false;
    }
    if (!reader.leaveContainer())
        return Oxal_Fail(error, QStringLiteral("table image is not well-formed CBOR"));
    if (!haveFields || !haveRows || (!rowsBeforeFields.isUndefined() && !rowsBeforeFields.isArray()))
        return Oxal_Fail(error, QStringLiteral("table image lacks fields or rows"));
    // The rows came first and were kept as a tree. Encoding them again lets the same streamRows
    // deliver them, so the receiver gets the same sequence of calls, at the price of holding the
    // rows in memory.
    if (rowsBeforeFields.isArray()) {
        QCborStreamReader rows(rowsBeforeFields.toCbor());
        return streamRows(rows, fields, kinds, receiver, error);
    }
    return true;
}

bool Oxal_TableImageFromStream(QCborStreamReader &reader, TOxalTableImage &image, QString *error)
{
    image = TOxalTableImage();
    // Rows gather in the builder, so those read before an error go away with it and `image` stays
    // empty.
    TOxalTableImageBuilder builder;
    if (!Oxal_ReadTableImage(reader, builder, error))
        return false;
    image = std::move(builder.image);
    return true;
}
