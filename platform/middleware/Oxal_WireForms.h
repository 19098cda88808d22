#pragma once

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QString>


// The three payloads that travel in frames. Request and reply carry an `id`;
// a message carries a `subject` and no `id`.
struct TOxalRequest
{
    qint64 id = 0;
    QString kind;      // "wait", "async" or "oneway"
    QString service;
    QString version;
    QString function;
    QCborArray args;
    QString session;   // empty before the login
    // When not empty, the arguments as CBOR bytes (an array) in place of
    // `args`: a client writes a large argument straight in this form, and a
    // server leaves them so until the handler that reads them.
    QByteArray encodedArgs;

    QCborMap toCbor() const;
    // False (with `error`) when `map` is not a well-formed request.
    static bool fromCbor(const QCborMap &map, TOxalRequest &out, QString *error = nullptr);
    // A request read from its payload's bytes with its arguments left as
    // they stand, in `encodedArgs`. False when `payload` is not a plain,
    // well-formed request (a message, say): read it as a map then.
    static bool fromEncoded(const QByteArray &payload, TOxalRequest &out);
    // The arguments as values: `args`, or those `encodedArgs` holds. False
    // when those bytes are not one well-formed array.
    bool decodedArgs(QCborArray &out) const;
    bool operator==(const TOxalRequest &) const = default;
};

struct TOxalReply
{
    qint64 id = 0;
    QCborValue value;  // undefined when the reply is an error
    QString error;
    QString session;   // only on a login that accepts the user
    // When not empty, the value as CBOR bytes in place of `value`: a server
    // writes a large result straight in this form, and Oxal_EncodeReplyFrame
    // puts it into the frame as it stands.
    QByteArray encodedValue;
    // A value too large for one frame travels as parts: each a piece of its
    // CBOR bytes, in `encodedValue`, sent in order under the request's id
    // ({"id", "part"}, the last one also with "last": true), which the
    // receiver joins into the one value. An error reply in their place ends
    // them: the parts so far are dropped.
    bool isPart = false;
    bool lastPart = false;
    // Never on the wire: the client's transport made this reply because the
    // request could not travel (lost connection, time-out).
    bool transportFailure = false;

    bool isError() const { return !error.isEmpty(); }
    static TOxalReply failure(qint64 id, const QString &text);
    static TOxalReply success(qint64 id, const QCborValue &value);
    static TOxalReply part(qint64 id, QByteArray bytes, bool last);

    QCborMap toCbor() const;
    static bool fromCbor(const QCborMap &map, TOxalReply &out, QString *error = nullptr);
    // A reply read from its payload's bytes with its value left as it stands,
    // in `encodedValue`: a large result is then read once, by its reader,
    // without a tree of it built first. False when `payload` is not a plain
    // reply map (a message, say) or is not well-formed.
    static bool fromEncoded(const QByteArray &payload, TOxalReply &out);
    bool operator==(const TOxalReply &) const = default;
};

struct TOxalMessage
{
    QString subject;
    QCborArray values;

    QCborMap toCbor() const;
    static bool fromCbor(const QCborMap &map, TOxalMessage &out, QString *error = nullptr);
    bool operator==(const TOxalMessage &) const = default;
};

enum class TOxalPayloadKind { Request, Reply, Message };
TOxalPayloadKind Oxal_PayloadKind(const QCborMap &map);

namespace OxalCallKind {
inline const QString Wait = QStringLiteral("wait");
inline const QString Async = QStringLiteral("async");
inline const QString OneWay = QStringLiteral("oneway");
}
