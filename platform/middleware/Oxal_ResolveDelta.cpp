/*
 * Turns the pending changes of one query into a CBOR map and back. Writing has one routine, write,
 * which toCbor also uses. Reading has one path, fromBytes, which walks the map's entries as byte
 * ranges and gives each to readDeltaEntry; fromCbor encodes its value again to reach it. The
 * current rows, the original rows and the kinds are parallel lists joined by position, and a delta
 * is accepted only when their lengths agree and both images have the same fields. Statement
 * parameters travel as an image of one row with a typed column for each value.
 */
#include "Oxal_ResolveDelta.h"

#include "Oxal_CborText.h"
#include "Oxal_CborWalk.h"
#include "Oxal_ImageBytes.h"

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

const QString KeyName = QStringLiteral("name");
const QString KeyTable = QStringLiteral("table");
const QString KeyKeys = QStringLiteral("keys");
const QString KeySql = QStringLiteral("sql");
const QString KeyParams = QStringLiteral("params");
const QString KeyAfter = QStringLiteral("after");
const QString KeyBefore = QStringLiteral("before");
const QString KeyKinds = QStringLiteral("kinds");

// Integer widths are merged into bigint and both floating types into float. A QVariant without a
// type, as a plain NULL is, ends in the default and goes as varchar, as does a text.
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

void TOxalResolveDelta::write(QCborStreamWriter &writer, const RowWriter &rows) const
{
    // The map's length is fixed here, so the 8 must equal the number of key and value pairs
    // written below; an entry added or removed without changing it gives malformed CBOR.
    writer.startMap(8);
    // The name goes first because the reader's error texts show delta.name as far as it has been
    // read; an error in an entry before it would name no query.
    writer.append(KeyName);
    writer.append(name);
    writer.append(KeyTable);
    writer.append(table);
    writer.append(KeyKeys);
    writer.startArray(quint64(keyFields.size()));
    for (const QString &key : keyFields)
        writer.append(key);
    writer.endArray();
    writer.append(KeySql);
    writer.append(executeSql);
    writer.append(KeyParams);
    Oxal_ParamsToCbor(executeParameters).toCbor(writer);
    for (const bool isBefore : {false, true}) {
        writer.append(isBefore ? KeyBefore : KeyAfter);
        const TOxalTableImage &image = isBefore ? before : after;
        // Without `rows` each image goes with its own rows, and their number must equal
        // kinds.size() or fromBytes refuses the delta. With `rows` only the fields come from the
        // image.
        if (!rows) {
            Oxal_TableImageToCbor(image).toCbor(writer);
            continue;
        }
        Oxal_StartImage(writer, image.fields, kinds.size());
        // One call for each kind, and each must write exactly one row, since the image was started
        // for kinds.size() rows.
        for (qsizetype change = 0; change < kinds.size(); ++change)
            rows(writer, change, isBefore);
        Oxal_EndImage(writer);
    }
    writer.append(KeyKinds);
    writer.startArray(quint64(kinds.size()));
    for (qint64 kind : kinds)
        writer.append(kind);
    writer.endArray();
    writer.endMap();
}

namespace {

bool readTexts(QCborStreamReader &reader, QStringList &texts)
{
    if (!reader.isArray() || !reader.enterContainer())
        return false;
    while (reader.hasNext()) {
        QString text;
        if (!Oxal_ReadCborText(reader, text))
            return false;
        texts.append(text);
    }
    return reader.leaveContainer();
}

// The text of a CBOR integer beyond qint64, as the client wrote it.
QString outsideText(const QCborStreamReader &reader)
{
    if (reader.isUnsignedInteger())
        return QString::number(quint64(reader.toUnsignedInteger()));
    const quint64 magnitude = quint64(reader.toNegativeInteger()); // 0 stands for 2^64
    return magnitude == 0 ? QStringLiteral("-18446744073709551616") : QStringLiteral("-%1").arg(magnitude);
}

// The negative side reaches one further than the positive: magnitude 9223372036854775808 is the
// lowest qint64 and fits, while the same number unsigned does not. Magnitude 0 stands for -2^64
// and does not fit.
bool fitsQint64(const QCborStreamReader &reader)
{
    if (reader.isUnsignedInteger())
        return quint64(reader.toUnsignedInteger()) <= quint64(INT64_MAX);
    const quint64 magnitude = quint64(reader.toNegativeInteger());
    return magnitude != 0 && magnitude <= quint64(INT64_MAX) + 1;
}

// Every kind as the number the client sent: an error names that number.
bool readKinds(QCborStreamReader &reader, QList<qint64> &kinds, QString *error)
{
    if (!reader.isArray() || !reader.enterContainer())
        return false;
    while (reader.hasNext()) {
        if (!reader.isInteger())
            return false;
        // The range is tested before toInteger, which does not report an overflow. Whether a kind
        // that fits is a known one is not checked here.
        if (!fitsQint64(reader))
            return Oxal_Fail(error, QStringLiteral("unknown change kind %1").arg(outsideText(reader)));
        kinds.append(reader.toInteger());
        if (!reader.next())
            return false;
    }
    return reader.leaveContainer();
}

// One entry of a delta's map, its key and its value as their bytes; keys it
// does not know are passed over.
bool readDeltaEntry(QByteArrayView keyBytes, QByteArrayView valueBytes, TOxalResolveDelta &delta, QString *error)
{
    QString key;
    // fromRawData does not copy, so the caller's bytes must stay alive and unchanged while the
    // reader is in use.
    QCborStreamReader keyReader(QByteArray::fromRawData(keyBytes.data(), keyBytes.size()));
    if (!Oxal_ReadCborText(keyReader, key))
        return Oxal_Fail(error, QStringLiteral("a delta's key is not a text"));
    // The images hold the rows, the bulk of a large delta, so they are read in place from their
    // bytes and not through the stream reader below.
    if (key == KeyAfter || key == KeyBefore) {
        TOxalTableImageBuilder rows(true);
        if (!Oxal_ReadTableImageBytes(valueBytes, rows, error))
            return false;
        (key == KeyAfter ? delta.after : delta.before) = std::move(rows.image);
        return true;
    }
    QCborStreamReader reader(QByteArray::fromRawData(valueBytes.data(), valueBytes.size()));
    const auto fail = [&] { return Oxal_Fail(error, QStringLiteral("delta %1: bad %2").arg(delta.name, key)); };
    if (key == KeyName || key == KeyTable || key == KeySql) {
        QString &text = key == KeyName ? delta.name : key == KeyTable ? delta.table : delta.executeSql;
        return Oxal_ReadCborText(reader, text) || fail();
    }
    if (key == KeyKeys)
        return readTexts(reader, delta.keyFields) || fail();
    if (key == KeyKinds) {
        QString kindError;
        if (readKinds(reader, delta.kinds, &kindError))
            return true;
        // An empty kindError means that the entry has the wrong shape; otherwise it holds the
        // number that was out of range, and the error passes it on.
        return kindError.isEmpty() ? fail() : Oxal_Fail(error, QStringLiteral("delta %1: %2").arg(delta.name, kindError));
    }
    if (key == KeyParams) {
        TOxalTableImage image;
        return (Oxal_TableImageFromStream(reader, image, error) && Oxal_ParamsFromImage(image, delta.executeParameters, error));
    }
    return true; // passed over
}

} // namespace

bool TOxalResolveDelta::fromBytes(QByteArrayView bytes, TOxalResolveDelta &out, QString *error)
{
    TOxalCborHead map;
    if (!Oxal_ReadCborHead(bytes, 0, map) || map.major != OxalCborMap)
        return Oxal_Fail(error, QStringLiteral("a delta is not a map"));
    TOxalResolveDelta delta;
    const auto badCbor = [&] { return Oxal_Fail(error, QStringLiteral("delta %1: bad CBOR").arg(delta.name)); };
    TOxalCborItems entries(bytes, map);
    QByteArrayView key;
    QByteArrayView value;
    // The walk yields keys and values in turn, so each round takes two items; a key without its
    // value is bad CBOR.
    while (entries.next(key)) {
        if (!entries.next(value))
            return badCbor();
        if (!readDeltaEntry(key, value, delta, error))
            return false;
    }
    // The loop also ends on damaged bytes, hence broken(); the second test refuses bytes after the
    // map.
    if (entries.broken() || entries.end() != bytes.size())
        return badCbor();
    // Two kinds with only one row in `after` are refused. An entry that was absent counts as
    // empty, so a delta that only runs a statement passes with 0 kinds, 0 rows and no fields.
    const qsizetype changes = delta.kinds.size();
    if (delta.after.rows.size() != changes || delta.before.rows.size() != changes
        || delta.after.fields != delta.before.fields)
        return Oxal_Fail(error, QStringLiteral("delta %1: rows, originals and kinds do not match").arg(delta.name));
    // `out` changes only here, so a refused delta leaves it as it was.
    out = std::move(delta);
    return true;
}

QCborValue TOxalResolveDelta::toCbor() const
{
    QByteArray bytes;
    {
        // The block ends the writer's life before the bytes are parsed.
        QCborStreamWriter writer(&bytes);
        write(writer);
    }
    return QCborValue::fromCbor(bytes);
}

bool TOxalResolveDelta::fromCbor(const QCborValue &value, TOxalResolveDelta &out, QString *error)
{
    return fromBytes(value.toCbor(), out, error);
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
    // Added even without parameters: the image then has no fields but still one empty row, as
    // Oxal_ParamsFromImage requires exactly one.
    image.rows.append(row);
    return Oxal_TableImageToCbor(image);
}

bool Oxal_ParamsFromCbor(const QCborValue &value, QVariantList &parameters, QString *error)
{
    TOxalTableImage image;
    return Oxal_TableImageFromCbor(value, image, error) && Oxal_ParamsFromImage(image, parameters, error);
}

bool Oxal_ParamsFromImage(const TOxalTableImage &image, QVariantList &parameters, QString *error)
{
    if (image.rows.size() != 1)
        return Oxal_Fail(error, QStringLiteral("parameters are not one row"));
    // Values are taken by position; the column names P1, P2 and so on are not looked at.
    parameters = image.rows.constFirst();
    return true;
}

// Gives the two columns and no rows. A row added to it must hold the message first and the data
// second.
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
