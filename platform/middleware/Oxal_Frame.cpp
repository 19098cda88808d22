/*
 * Builds the wire's frames from payload maps, replies and requests, and cuts and decodes them
 * again from a byte stream. The encoders hand a body to frameOf in parts, so a value that is
 * already CBOR is copied in as it stands, and frameOf puts the header in front. On the way in,
 * nextBody cuts a frame's bytes out of the buffer, Oxal_UnpackFrameBody inflates them and checks
 * their nesting, and Oxal_ParseFramePayload turns them into a map, in that order.
 * TOxalFrameReader::next runs all three steps; an owner may also call nextBody and decode the body
 * elsewhere.
 */
#include "Oxal_Frame.h"

#include "Oxal_CborWalk.h"
#include "Oxal_Compression.h"
#include "Oxal_WireForms.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QCborValue>
#include <QtEndian>

namespace {

// Lets a step set its reason and answer Error in one statement; with a null `error` the text is
// dropped.
TOxalFrameReader::Result frameError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return TOxalFrameReader::Error;
}

// `size` must be the sum of the parts' sizes: the length field is written from it, not from what
// is appended.
QByteArray frameOf(std::initializer_list<QByteArrayView> parts, qsizetype size, bool compressed)
{
    QByteArray frame;
    frame.reserve(4 + 1 + size);
    frame.resize(4 + 1);
    // The length counts the flags byte but not itself: a body of 10 bytes gives a length of 11 and
    // a frame of 15 bytes.
    qToBigEndian(quint32(size + 1), frame.data());
    frame[4] = char(compressed ? OxalFrameCompressed : 0);
    for (QByteArrayView part : parts)
        frame.append(part);
    return frame;
}

// The frame of a body made of `parts`, copied once when not deflated.
QByteArray frameOf(std::initializer_list<QByteArrayView> parts, bool compress)
{
    qsizetype size = 0;
    for (QByteArrayView part : parts)
        size += part.size();
    if (!compress)
        return frameOf(parts, size, false);
    // Oxal_Deflate takes one contiguous array, so the parts are joined first.
    QByteArray body;
    body.reserve(size);
    for (QByteArrayView part : parts)
        body.append(part);
    const QByteArray deflated = Oxal_Deflate(body);
    return frameOf({deflated}, deflated.size(), true);
}

// {"id", "part"[, "last": true]}, written without building the map first.
QByteArray encodePartFrame(const TOxalReply &reply, bool compress)
{
    // 0xa2 and 0xa3 are the CBOR heads of maps of two and three entries. The count must match the
    // pairs written below, or the reader takes the payload for cut short or followed by stray
    // bytes.
    const char mapHead = char(reply.lastPart ? 0xa3 : 0xa2);
    QByteArray entries;
    QCborStreamWriter writer(&entries);
    writer.append(QLatin1StringView("id"));
    writer.append(reply.id);
    writer.append(QLatin1StringView("part"));
    // A byte array is written as a CBOR byte string, so a part may end in the middle of a CBOR
    // item; in a whole reply the encoded value is instead copied in bare.
    writer.append(reply.encodedValue);
    if (reply.lastPart) {
        writer.append(QLatin1StringView("last"));
        writer.append(true);
    }
    return frameOf({QByteArrayView(&mapHead, 1), entries}, compress);
}

} // namespace

QByteArray Oxal_EncodeFrame(const QCborMap &payload, bool compress)
{
    return frameOf({QCborValue(payload).toCbor()}, compress);
}

QByteArray Oxal_EncodeReplyFrame(const TOxalReply &reply, bool compress)
{
    // Tested before `isPart`, so an error takes the form of its map even when the reply is also
    // marked as a part.
    if (reply.isError())
        return Oxal_EncodeFrame(reply.toCbor(), compress);
    if (reply.isPart)
        return encodePartFrame(reply, compress);
    // Empty can stand for "not encoded yet", since no CBOR item has zero bytes.
    const QByteArray value = reply.encodedValue.isEmpty() ? reply.value.toCbor() : reply.encodedValue;
    // the map's head by hand (a map of two or three entries), its entries
    // around the value from a writer
    const bool withSession = !reply.session.isEmpty();
    const char mapHead = char(withSession ? 0xa3 : 0xa2);
    QByteArray head;
    QByteArray tail;
    {
        QCborStreamWriter writer(&head);
        writer.append(QLatin1StringView("id"));
        writer.append(reply.id);
        // The key must be the last thing in `head`: the value's bytes follow it directly and
        // complete the entry.
        writer.append(QLatin1StringView("value"));
    }
    if (withSession) {
        QCborStreamWriter writer(&tail);
        writer.append(QLatin1StringView("session"));
        writer.append(reply.session);
    }
    return frameOf({QByteArrayView(&mapHead, 1), head, value, tail}, compress);
}

QByteArray Oxal_EncodeRequestFrame(const TOxalRequest &request, bool compress)
{
    // As in a reply, arguments that are already encoded are copied in; only when there are none is
    // the map encoded here.
    const QByteArray args = request.encodedArgs.isEmpty() ? QCborValue(request.args).toCbor() : request.encodedArgs;
    // the map's head by hand (a map of six or seven entries), its entries
    // around the arguments from a writer
    const bool withSession = !request.session.isEmpty();
    const char mapHead = char(withSession ? 0xa7 : 0xa6);
    QByteArray head;
    QByteArray tail;
    {
        QCborStreamWriter writer(&head);
        // The keys must keep the order in which toCbor() yields them, as the two frames are to be
        // equal byte for byte. A new key here also changes the count in `mapHead`.
        writer.append(QLatin1StringView("id"));
        writer.append(request.id);
        writer.append(QLatin1StringView("kind"));
        writer.append(request.kind);
        writer.append(QLatin1StringView("service"));
        writer.append(request.service);
        writer.append(QLatin1StringView("version"));
        writer.append(request.version);
        writer.append(QLatin1StringView("function"));
        writer.append(request.function);
        writer.append(QLatin1StringView("args"));
    }
    if (withSession) {
        QCborStreamWriter writer(&tail);
        writer.append(QLatin1StringView("session"));
        writer.append(request.session);
    }
    return frameOf({QByteArrayView(&mapHead, 1), head, args, tail}, compress);
}

// A frame that is cut but fails to decode is already taken from the buffer, while an error from
// nextBody leaves the buffer as it was. `compressed` is written only when the result is Frame.
TOxalFrameReader::Result TOxalFrameReader::next(QCborMap &payload, bool *compressed, QString *error)
{
    QByteArray body;
    quint8 flags = 0;
    const Result cut = nextBody(body, flags, error);
    if (cut != Frame)
        return cut;
    const Result decoded = Oxal_DecodeFrameBody(flags, std::move(body), m_maxFrameSize, payload, error);
    if (decoded == Frame && compressed)
        *compressed = flags & OxalFrameCompressed;
    return decoded;
}

TOxalFrameReader::Result TOxalFrameReader::nextBody(QByteArray &body, quint8 &flags, QString *error)
{
    if (buffered() < 4)
        return NeedMore;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData() + m_start);
    // Each frame has at least its flags byte. This also keeps `length - 1` below from falling
    // under zero.
    if (length == 0)
        return frameError(error, QStringLiteral("empty frame"));
    // Checked on the length alone, before the body has arrived, so that an oversized frame is
    // refused rather than buffered.
    if (length > quint32(m_maxFrameSize))
        return frameError(error, QStringLiteral("frame of %1 bytes is over the limit of %2").arg(length).arg(m_maxFrameSize));
    if (buffered() < 4 + qsizetype(length))
        return NeedMore;

    flags = quint8(m_buffer.at(m_start + 4));
    // `mid` copies here, so the body stays whole when dropTaken moves or frees the buffer. With
    // m_start 0 and a length of 11, the body is the 10 bytes from offset 5 and m_start becomes 15.
    body = m_buffer.mid(m_start + 5, qsizetype(length) - 1);
    m_start += 4 + qsizetype(length);
    dropTaken();
    return Frame;
}

// Taken frames go once they are most of the buffer; the memory of a large
// frame goes with it, rather than stay held for the connection's life.
void TOxalFrameReader::dropTaken()
{
    constexpr qsizetype KeepBelow = 65536;
    if (m_start == m_buffer.size()) {
        m_buffer = QByteArray();
        m_start = 0;
        return;
    }
    // Moving the rest only when it is smaller than the taken part keeps the copying in proportion
    // to the bytes received. With 70000 bytes taken of 100000, the last 30000 move to the front;
    // with 70000 of 200000 nothing moves yet.
    if (m_start > KeepBelow && m_start * 2 > m_buffer.size()) {
        m_buffer.remove(0, m_start);
        m_start = 0;
        if (m_buffer.capacity() > KeepBelow && m_buffer.capacity() > 4 * m_buffer.size())
            m_buffer.squeeze();
    }
}

TOxalFrameReader::Result Oxal_UnpackFrameBody(quint8 flags, QByteArray &body, qsizetype maxSize, QString *error)
{
    // Unknown bits are refused, not ignored: flags of 0x02 or 0x03 both end in an error.
    if (flags & ~OxalFrameCompressed)
        return frameError(error, QStringLiteral("bad frame flags %1").arg(flags));
    if (flags & OxalFrameCompressed) {
        QByteArray inflated;
        if (!Oxal_Inflate(body, maxSize, inflated))
            return frameError(error, QStringLiteral("frame does not inflate within %1 bytes").arg(maxSize));
        // The caller's body is replaced only once inflating has succeeded.
        body = std::move(inflated);
    }
    // The check needs the plain bytes, so it follows inflating, and it comes before parsing so
    // that no deeply nested value is built first.
    if (!Oxal_CborNestingWithin(body, OxalMaxCborNesting))
        return frameError(error, QStringLiteral("CBOR nested deeper than %1 levels").arg(OxalMaxCborNesting));
    return TOxalFrameReader::Frame;
}

TOxalFrameReader::Result Oxal_ParseFramePayload(const QByteArray &body, QCborMap &payload, QString *error)
{
    QCborStreamReader reader(body);
    const QCborValue value = QCborValue::fromCbor(reader);
    if (reader.lastError() != QCborError::NoError)
        return frameError(error, QStringLiteral("bad CBOR: %1").arg(reader.lastError().toString()));
    // A frame carries exactly one CBOR item; a valid map with even one byte after it is an error.
    // `payload` is not touched until all the checks have passed.
    if (reader.currentOffset() != body.size())
        return frameError(error, QStringLiteral("bad CBOR: bytes after the payload"));
    if (!value.isMap())
        return frameError(error, QStringLiteral("frame payload is not a map"));
    payload = value.toMap();
    return TOxalFrameReader::Frame;
}

TOxalFrameReader::Result Oxal_DecodeFrameBody(quint8 flags, QByteArray body, qsizetype maxSize, QCborMap &payload,
                                              QString *error)
{
    // `body` is this function's own copy, so unpacking may replace it in place.
    const TOxalFrameReader::Result unpacked = Oxal_UnpackFrameBody(flags, body, maxSize, error);
    return unpacked == TOxalFrameReader::Frame ? Oxal_ParseFramePayload(body, payload, error) : unpacked;
}
