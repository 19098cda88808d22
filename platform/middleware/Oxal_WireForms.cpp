#include "Oxal_WireForms.h"

#include "Oxal_CborText.h"
#include "Oxal_ErrorOut.h"

#include <QCborMap>
#include <QCborStreamReader>

namespace {

const QString KeyId = QStringLiteral("id");
const QString KeyKind = QStringLiteral("kind");
const QString KeyService = QStringLiteral("service");
const QString KeyVersion = QStringLiteral("version");
const QString KeyFunction = QStringLiteral("function");
const QString KeyArgs = QStringLiteral("args");
const QString KeySession = QStringLiteral("session");
const QString KeyValue = QStringLiteral("value");
const QString KeyError = QStringLiteral("error");
const QString KeySubject = QStringLiteral("subject");
const QString KeyValues = QStringLiteral("values");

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

} // namespace

QCborMap TOxalRequest::toCbor() const
{
    QCborMap map;
    map.insert(KeyId, id);
    map.insert(KeyKind, kind);
    map.insert(KeyService, service);
    map.insert(KeyVersion, version);
    map.insert(KeyFunction, function);
    map.insert(KeyArgs, args);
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
    if (r.kind != OxalCallKind::Wait && r.kind != OxalCallKind::Async && r.kind != OxalCallKind::OneWay)
        return Oxal_Fail(error, QStringLiteral("unknown call kind \"%1\"").arg(r.kind));
    const QCborValue args = map.value(KeyArgs);
    if (!args.isArray() && !args.isUndefined())
        return Oxal_Fail(error, QStringLiteral("request arguments are not an array"));
    r.args = args.toArray();
    out = std::move(r);
    return true;
}

TOxalReply TOxalReply::failure(qint64 id, const QString &text)
{
    TOxalReply r;
    r.id = id;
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

QCborMap TOxalReply::toCbor() const
{
    QCborMap map;
    map.insert(KeyId, id);
    if (isError())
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
        if (!err.isString() || err.toString().isEmpty())
            return Oxal_Fail(error, QStringLiteral("reply error is not a text"));
        r.error = err.toString();
    } else if (map.contains(KeyValue)) {
        r.value = map.value(KeyValue);
    } else {
        return Oxal_Fail(error, QStringLiteral("reply without value or error"));
    }
    out = std::move(r);
    return true;
}

namespace {

// One entry of a reply map read from a stream; false on a key that plain
// replies do not have, or a value of the wrong kind.
bool readReplyEntry(QCborStreamReader &reader, const QByteArray &payload, TOxalReply &r, bool &haveId, bool &haveValue)
{
    QString key;
    if (!Oxal_ReadCborText(reader, key))
        return false;
    if (key == KeyId) {
        if (!reader.isInteger())
            return false;
        r.id = qint64(reader.toInteger());
        haveId = true;
        return reader.next();
    }
    if (key == KeyError)
        return Oxal_ReadCborText(reader, r.error) && !r.error.isEmpty();
    if (key == KeySession)
        return Oxal_ReadCborText(reader, r.session);
    if (key == KeyValue) {
        const qsizetype start = reader.currentOffset();
        if (!reader.next())
            return false;
        r.encodedValue = payload.mid(start, reader.currentOffset() - start);
        haveValue = true;
        return true;
    }
    return false;
}

} // namespace

bool TOxalReply::fromEncoded(const QByteArray &payload, TOxalReply &out)
{
    QCborStreamReader reader(payload);
    if (!reader.isMap() || !reader.enterContainer())
        return false;
    TOxalReply r;
    bool haveId = false;
    bool haveValue = false;
    while (reader.hasNext())
        if (!readReplyEntry(reader, payload, r, haveId, haveValue))
            return false;
    if (!reader.leaveContainer() || reader.lastError() != QCborError::NoError || reader.currentOffset() != payload.size())
        return false;
    if (!haveId || (r.error.isEmpty() && !haveValue))
        return false;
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
    if (!map.contains(KeyId))
        return TOxalPayloadKind::Message;
    if (map.contains(KeyFunction))
        return TOxalPayloadKind::Request;
    return TOxalPayloadKind::Reply;
}
