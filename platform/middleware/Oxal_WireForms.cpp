/*
 * Turns requests, replies and messages into CBOR maps and back. Requests and replies can be read
 * in two ways: fromCbor checks a map that is already decoded and reports what is wrong, while
 * fromEncoded walks the payload's bytes and keeps the arguments or the value undecoded. The byte
 * route is the stricter one, refusing keys it does not know, and gives no reason; its false means
 * the payload should be decoded and judged as a map. The readers fill a local object and assign
 * the result only on success, or check first, so a failed read leaves the caller's object as it
 * was.
 */
#include "Oxal_WireForms.h"

#include "Oxal_CborText.h"
#include "Oxal_CborWalk.h"
#include "Oxal_Frame.h"
#include "Oxal_ErrorOut.h"

#include <QCborMap>
#include <QCborStreamReader>

#include <functional>

namespace {

// Writers and readers share these keys, so changing a text here changes the wire format for both
// sides.
const QString KeyId = QStringLiteral("id");
const QString KeyKind = QStringLiteral("kind");
const QString KeyService = QStringLiteral("service");
const QString KeyVersion = QStringLiteral("version");
const QString KeyFunction = QStringLiteral("function");
const QString KeyArgs = QStringLiteral("args");
const QString KeySession = QStringLiteral("session");
const QString KeyValue = QStringLiteral("value");
const QString KeyError = QStringLiteral("error");
const QString KeyPart = QStringLiteral("part");
const QString KeyLast = QStringLiteral("last");
const QString KeySubject = QStringLiteral("subject");
const QString KeyValues = QStringLiteral("values");

// `optional` excuses only an absent entry, which leaves `out` at its default; an entry that is
// present but not a text is refused either way.
bool readText(const QCborMap &map, const QString &key, QString &out, bool optional = false)
{
    const QCborValue v = map.value(key);
    if (v.isUndefined() && optional)
        return true;
    if (!v.isString())
        return false;
    out = v.toString();
    return true;
}

bool knownCallKind(const QString &kind)
{
    return kind == OxalCallKind::Wait || kind == OxalCallKind::Async || kind == OxalCallKind::OneWay;
}

} // namespace

QCborMap TOxalRequest::toCbor() const
{
    QCborMap map;
    map.insert(KeyId, id);
    map.insert(KeyKind, kind);
    map.insert(KeyService, service);
    map.insert(KeyVersion, version);
    map.insert(KeyFunction, function);
    // Bytes in `encodedArgs` win over `args`. They are decoded here because a QCborMap holds
    // values, not raw CBOR.
    map.insert(KeyArgs, encodedArgs.isEmpty() ? QCborValue(args) : QCborValue::fromCbor(encodedArgs));
    if (!session.isEmpty())
        map.insert(KeySession, session);
    return map;
}

bool TOxalRequest::fromCbor(const QCborMap &map, TOxalRequest &out, QString *error)
{
    TOxalRequest r;
    const QCborValue id = map.value(KeyId);
    if (!id.isInteger())
        return Oxal_Fail(error, QStringLiteral("request without an integer id"));
    r.id = id.toInteger();
    if (!readText(map, KeyKind, r.kind) || !readText(map, KeyService, r.service)
        || !readText(map, KeyVersion, r.version, true) || !readText(map, KeyFunction, r.function)
        || !readText(map, KeySession, r.session, true))
        return Oxal_Fail(error, QStringLiteral("request with a missing or non-text field"));
    if (!knownCallKind(r.kind))
        return Oxal_Fail(error, QStringLiteral("unknown call kind \"%1\"").arg(r.kind));
    const QCborValue args = map.value(KeyArgs);
    // Absent arguments are allowed and become an empty array through toArray().
    if (!args.isArray() && !args.isUndefined())
        return Oxal_Fail(error, QStringLiteral("request arguments are not an array"));
    r.args = args.toArray();
    out = std::move(r);
    return true;
}

namespace {

// The head of a map of `entries` entries, or of one that ends with a break.
QByteArray mapHead(bool definite, quint64 entries)
{
    constexpr char MapType = char(0xa0);
    if (!definite)
        return QByteArray(1, char(0xbf));
    // Up to 23 entries the count sits in the low bits of the head byte: 3 entries give 0xa3. Above
    // that this writes the 64-bit form whatever the size, so 300 entries give 0xbb and the bytes
    // 00 00 00 00 00 00 01 2c, highest byte first.
    if (entries < 24)
        return QByteArray(1, char(MapType | char(entries)));
    QByteArray head(1, char(0xbb)); // a map of a 64-bit count
    for (int shift = 56; shift >= 0; shift -= 8)
        head.append(char(entries >> shift));
    return head;
}

// Reads the entries of the map that is all of `payload`. The value under
// `rawKey` is handed over as its bytes, found from the item heads without
// decoding it (a large result, or the arguments of a request); every other
// entry goes to `entry`, which reads its value. False when the payload is
// not such a map or `entry` refuses one.
bool readMapKeepingOneRaw(const QByteArray &payload, const QString &rawKey, QByteArray &raw,
                          const std::function<bool(QCborStreamReader &, const QString &key)> &entry)
{
    QCborStreamReader reader(payload);
    if (!reader.isMap())
        return false;
    const bool definite = reader.isLengthKnown();
    // Counts the entries still to come, for the head of the remainder map. With an unknown length
    // it starts at 0 and wraps around when decremented, which does no harm: mapHead ignores the
    // count then.
    quint64 left = definite ? reader.length() : 0;
    if (!reader.enterContainer())
        return false;
    while (reader.hasNext()) {
        QString key;
        if (!Oxal_ReadCborText(reader, key))
            return false;
        --left;
        if (key != rawKey) {
            if (!entry(reader, key))
                return false;
            continue;
        }
        // The key has just been read, so the offset is that of the value's first byte. Offsets
        // count from the start of `payload`, which is what Oxal_CborItemEnd is given as well.
        const qsizetype start = reader.currentOffset();
        const qsizetype end = Oxal_CborItemEnd(payload, start, OxalMaxCborNesting);
        if (end < 0 || !raw.isNull()) // the key twice: read such a map whole
            return false;
        raw = payload.mid(start, end - start);
        // A reader cannot jump over the value: the entries after it are
        // read as a map of their own.
        return readMapKeepingOneRaw(mapHead(definite, left).append(QByteArrayView(payload).sliced(end)), rawKey, raw, entry);
    }
    // The last comparison refuses payloads with bytes left over after the map.
    return reader.leaveContainer() && reader.lastError() == QCborError::NoError
        && reader.currentOffset() == payload.size();
}

bool readId(QCborStreamReader &reader, qint64 &id)
{
    // CBOR's unsigned integers reach 2^64-1, but an id is a qint64: 2^63 and above is refused here
    // rather than wrapped into a negative id.
    if (!reader.isInteger() || (reader.isUnsignedInteger() && reader.toUnsignedInteger() > quint64(INT64_MAX)))
        return false;
    id = qint64(reader.toInteger());
    return reader.next();
}

} // namespace

bool TOxalRequest::fromEncoded(const QByteArray &payload, TOxalRequest &out)
{
    TOxalRequest r;
    int required = 0; // the entries every request has
    const bool read = readMapKeepingOneRaw(payload, KeyArgs, r.encodedArgs, [&r, &required](QCborStreamReader &reader, const QString &key) {
        // The comma counts the entry and returns what readId says. One each of id, kind, service
        // and function brings `required` to 4; version, session and args are not counted, as they
        // may be absent.
        if (key == KeyId)
            return ++required, readId(reader, r.id);
        QString *text = key == KeyKind       ? &r.kind
                        : key == KeyService  ? &r.service
                        : key == KeyVersion  ? &r.version
                        : key == KeyFunction ? &r.function
                        : key == KeySession  ? &r.session
                                             : nullptr;
        if (key == KeyKind || key == KeyService || key == KeyFunction)
            ++required;
        // A key that matched nothing leaves `text` null, and the whole payload is refused. This is
        // how a message drops out here, by its "subject".
        return text && Oxal_ReadCborText(reader, *text);
    });
    // The top three bits of an item's first byte are its major type: an array of two starts with
    // 0x82, and 0x82 >> 5 is 4, while a map's 0xa1 gives 5. The cast to uchar matters, since a
    // signed char would shift as a negative number. Only the head is looked at; decodedArgs
    // decodes the rest.
    constexpr uchar ArrayType = 4;
    if (!read || required != 4 || !knownCallKind(r.kind)
        || (!r.encodedArgs.isEmpty() && uchar(r.encodedArgs.at(0)) >> 5 != ArrayType))
        return false;
    out = std::move(r);
    return true;
}

bool TOxalRequest::decodedArgs(QCborArray &out) const
{
    // Empty bytes mean the arguments are in `args`, the same rule toCbor follows.
    if (encodedArgs.isEmpty()) {
        out = args;
        return true;
    }
    QCborParserError error;
    const QCborValue value = QCborValue::fromCbor(encodedArgs, &error);
    if (error.error != QCborError::NoError || !value.isArray())
        return false;
    out = value.toArray();
    return true;
}

TOxalReply TOxalReply::failure(qint64 id, const QString &text)
{
    TOxalReply r;
    r.id = id;
    // isError() goes by the text alone, so a failure with an empty text would pass for a success.
    r.error = text.isEmpty() ? QStringLiteral("unknown error") : text;
    return r;
}

TOxalReply TOxalReply::success(qint64 id, const QCborValue &value)
{
    TOxalReply r;
    r.id = id;
    r.value = value;
    return r;
}

TOxalReply TOxalReply::part(qint64 id, QByteArray bytes, bool last)
{
    TOxalReply r;
    r.id = id;
    r.encodedValue = std::move(bytes);
    r.isPart = true;
    r.lastPart = last;
    return r;
}

QCborMap TOxalReply::toCbor() const
{
    QCborMap map;
    map.insert(KeyId, id);
    // An error goes before everything else: a reply marked as a part that also has an error is
    // written as a plain error, without "part" or "last".
    if (isPart && !isError()) {
        // A part is a slice of the value's bytes and may be cut anywhere, so it travels as a byte
        // string and is not decoded on its own.
        map.insert(KeyPart, encodedValue);
        if (lastPart)
            map.insert(KeyLast, true);
    } else if (isError())
        map.insert(KeyError, error);
    else
        map.insert(KeyValue, encodedValue.isEmpty() ? value : QCborValue::fromCbor(encodedValue));
    if (!session.isEmpty())
        map.insert(KeySession, session);
    return map;
}

bool TOxalReply::fromCbor(const QCborMap &map, TOxalReply &out, QString *error)
{
    TOxalReply r;
    const QCborValue id = map.value(KeyId);
    if (!id.isInteger())
        return Oxal_Fail(error, QStringLiteral("reply without an integer id"));
    r.id = id.toInteger();
    if (!readText(map, KeySession, r.session, true))
        return Oxal_Fail(error, QStringLiteral("reply session is not a text"));
    const QCborValue err = map.value(KeyError);
    if (!err.isUndefined()) {
        // An empty error text is refused, because isError() would then report a success without a
        // value.
        if (!err.isString() || err.toString().isEmpty())
            return Oxal_Fail(error, QStringLiteral("reply error is not a text"));
        r.error = err.toString();
    } else if (map.contains(KeyValue)) {
        // The branch asks for the key's presence, not for a defined value, so a reply whose value
        // is CBOR undefined is still accepted.
        r.value = map.value(KeyValue);
    } else if (map.value(KeyPart).isByteArray()) {
        r.isPart = true;
        r.encodedValue = map.value(KeyPart).toByteArray();
        // Without a "last" entry toBool() gives false, so more parts are to come.
        r.lastPart = map.value(KeyLast).toBool();
    } else {
        return Oxal_Fail(error, QStringLiteral("reply without value or error"));
    }
    out = std::move(r);
    return true;
}

bool TOxalReply::fromEncoded(const QByteArray &payload, TOxalReply &out)
{
    TOxalReply r;
    bool haveId = false;
    const bool read = readMapKeepingOneRaw(payload, KeyValue, r.encodedValue, [&r, &haveId](QCborStreamReader &reader, const QString &key) {
        if (key == KeyId)
            return haveId = true, readId(reader, r.id);
        if (key == KeyError)
            return Oxal_ReadCborText(reader, r.error) && !r.error.isEmpty();
        // The piece lands in the same field as a raw value. A "value" entry after a non-empty part
        // is therefore refused as if its key had come twice.
        if (key == KeyPart)
            return r.isPart = true, Oxal_ReadCborBytes(reader, r.encodedValue);
        if (key == KeyLast) {
            r.lastPart = reader.isBool() && reader.toBool();
            return reader.isBool() && reader.next();
        }
        return key == KeySession && Oxal_ReadCborText(reader, r.session);
    });
    // Besides the id a reply needs an error, a value or a part. An encoded value has at least one
    // byte, so empty bytes mean there was none; a part may be empty, which is why `isPart` is
    // asked too.
    if (!read || !haveId || (r.error.isEmpty() && r.encodedValue.isEmpty() && !r.isPart))
        return false;
    // Entries come in any order, so an error can follow a part or value already stored. It is
    // settled after the reading: the error stays, the rest is reset, the same precedence as in
    // fromCbor.
    if (r.isError())
        r.isPart = r.lastPart = false;
    if (r.isError())
        r.encodedValue.clear();
    out = std::move(r);
    return true;
}

QCborMap TOxalMessage::toCbor() const
{
    QCborMap map;
    map.insert(KeySubject, subject);
    map.insert(KeyValues, values);
    return map;
}

bool TOxalMessage::fromCbor(const QCborMap &map, TOxalMessage &out, QString *error)
{
    const QCborValue subject = map.value(KeySubject);
    const QCborValue values = map.value(KeyValues);
    // Both checks come before the first assignment, so `out` is not left half filled. Missing
    // values become an empty array.
    if (!subject.isString() || subject.toString().isEmpty())
        return Oxal_Fail(error, QStringLiteral("message without a subject"));
    if (!values.isArray() && !values.isUndefined())
        return Oxal_Fail(error, QStringLiteral("message values are not an array"));
    out.subject = subject.toString();
    out.values = values.toArray();
    return true;
}

TOxalPayloadKind Oxal_PayloadKind(const QCborMap &map)
{
    // Sorts by the keys present and checks nothing else: an id with a function is a request, an id
    // without one a reply, and a map without an id, even an empty one, a message. The matching
    // fromCbor still has to accept it.
    if (!map.contains(KeyId))
        return TOxalPayloadKind::Message;
    if (map.contains(KeyFunction))
        return TOxalPayloadKind::Request;
    return TOxalPayloadKind::Reply;
}
