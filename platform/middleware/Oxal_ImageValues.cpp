/*
 * Defines how the column types of a table image map to kinds of value, and how a value of each
 * kind is read from CBOR and handed to a receiver. Oxal_ImageFieldsFromCbor yields the fields with
 * their kinds, and Oxal_StreamImageValue then reads one value by its kind. Texts, dates, times and
 * timestamps all travel as CBOR text and end in Oxal_ReceiveImageText, which also serves callers
 * that decoded the text themselves, so the same texts are accepted either way. False refuses the
 * value.
 */
#include "Oxal_ImageValues.h"

#include "Oxal_CborText.h"
#include "Oxal_ErrorOut.h"
#include "Oxal_IsoDateTime.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QCborValue>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QTime>

namespace {

// Takes each width of float and also integers, so 3 arrives as 3.0. The reader moves on only when
// one of the forms matches.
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

} // namespace

bool Oxal_IsTextImageValue(TOxalImageValueKind kind)
{
    return kind == TOxalImageValueKind::Text || kind == TOxalImageValueKind::Date || kind == TOxalImageValueKind::Time
        || kind == TOxalImageValueKind::Timestamp;
}

// The match is exact, case included. A type not in the table is no error: it becomes Unknown, and
// its values are passed on as variants. "numeric" is Text, so its digits reach the receiver as
// written and are not rounded through a double.
TOxalImageValueKind Oxal_ImageValueKind(const QString &type)
{
    using Kind = TOxalImageValueKind;
    static const QHash<QString, Kind> kinds = {
        {QStringLiteral("smallint"), Kind::Integer}, {QStringLiteral("integer"), Kind::Integer},
        {QStringLiteral("bigint"), Kind::Integer},   {QStringLiteral("float"), Kind::Float},
        {QStringLiteral("numeric"), Kind::Text},     {QStringLiteral("char"), Kind::Text},
        {QStringLiteral("varchar"), Kind::Text},     {QStringLiteral("memo"), Kind::Text},
        {QStringLiteral("blob"), Kind::Blob},        {QStringLiteral("date"), Kind::Date},
        {QStringLiteral("time"), Kind::Time},        {QStringLiteral("timestamp"), Kind::Timestamp},
        {QStringLiteral("boolean"), Kind::Boolean},
    };
    return kinds.value(type, Kind::Unknown);
}

// Appends to both lists in step and does not clear them; when a field is refused, those before it
// stay in the lists.
bool Oxal_ImageFieldsFromCbor(const QCborArray &array, QList<TOxalImageField> &fields,
                              QList<TOxalImageValueKind> &kinds, QString *error)
{
    for (const QCborValue &fv : array) {
        if (!fv.isMap())
            return Oxal_Fail(error, QStringLiteral("table image field is not a map"));
        const QCborMap m = fv.toMap();
        TOxalImageField f;
        // A missing key reads as an empty text, 0 or false, so only the name is required.
        f.name = m.value(QStringLiteral("name")).toString();
        f.type = m.value(QStringLiteral("type")).toString();
        f.size = int(m.value(QStringLiteral("size")).toInteger());
        f.scale = int(m.value(QStringLiteral("scale")).toInteger());
        f.required = m.value(QStringLiteral("required")).toBool();
        f.table = m.value(QStringLiteral("table")).toString();
        f.origin = m.value(QStringLiteral("origin")).toString();
        if (f.name.isEmpty())
            return Oxal_Fail(error, QStringLiteral("table image field without a name"));
        kinds.append(Oxal_ImageValueKind(f.type));
        fields.append(f);
    }
    return true;
}

// `text` is moved from only when it is handed on. A date or time that does not parse gives false
// without a call to the receiver.
bool Oxal_ReceiveImageText(TOxalImageValueKind kind, QString &&text, int column, TOxalImageReceiver &receiver)
{
    switch (kind) {
    case TOxalImageValueKind::Text: receiver.text(column, std::move(text)); return true;
    case TOxalImageValueKind::Date: {
        const QDate d = Oxal_ParseIsoDate(text);
        if (d.isValid())
            receiver.date(column, d);
        return d.isValid();
    }
    case TOxalImageValueKind::Time: {
        const QTime t = QTime::fromString(text, Qt::ISODateWithMs);
        if (t.isValid())
            receiver.time(column, t);
        return t.isValid();
    }
    case TOxalImageValueKind::Timestamp: {
        QDate date;
        QTime time;
        // The plain form hands over the parsed parts together with the text itself. The move
        // happens only in this branch, as the general parse below still needs the text.
        if (Oxal_ParsePlainIsoDateTime(text, date, time)) {
            receiver.dateTimeText(column, date, time, std::move(text));
            return true;
        }
        const QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (dt.isValid())
            receiver.variant(column, QVariant(dt));
        return dt.isValid();
    }
    default: return false;
    }
}

bool Oxal_StreamImageValue(TOxalImageValueKind kind, QCborStreamReader &reader, int column,
                           TOxalImageReceiver &receiver)
{
    // Null comes first because it is taken for each kind, Unknown included.
    if (reader.isNull()) {
        receiver.null(column);
        return reader.next();
    }
    if (Oxal_IsTextImageValue(kind)) {
        QString text;
        return Oxal_ReadCborText(reader, text) && Oxal_ReceiveImageText(kind, std::move(text), column, receiver);
    }
    switch (kind) {
    case TOxalImageValueKind::Integer: {
        // Without the limit, 9223372036854775808, one more than INT64_MAX, would turn negative in
        // the conversion to qint64.
        if (!reader.isInteger() || (reader.isUnsignedInteger() && reader.toUnsignedInteger() > quint64(INT64_MAX)))
            return false;
        receiver.integer(column, qint64(reader.toInteger()));
        return reader.next();
    }
    case TOxalImageValueKind::Float: {
        double number = 0;
        if (!readNumber(reader, number))
            return false;
        // readNumber has already moved the reader past the value, so there is no next() here,
        // unlike in the integer case.
        receiver.number(column, number);
        return true;
    }
    case TOxalImageValueKind::Blob: {
        QByteArray bytes;
        if (!Oxal_ReadCborBytes(reader, bytes))
            return false;
        receiver.bytes(column, std::move(bytes));
        return true;
    }
    case TOxalImageValueKind::Boolean:
        if (!reader.isBool())
            return false;
        receiver.boolean(column, reader.toBool());
        return reader.next();
    default: break;
    }
    // For a kind without a rule of its own, the CBOR value decides the type of the variant.
    // fromCbor moves the reader past the item itself and returns a value even on bad input, so
    // failure shows only in lastError.
    receiver.variant(column, QCborValue::fromCbor(reader).toVariant());
    return reader.lastError() == QCborError::NoError;
}
