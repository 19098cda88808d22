#include "Oxal_Frame.h"

#include "Oxal_Compression.h"
#include "Oxal_WireForms.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborStreamReader>
#include <QCborStreamWriter>
#include <QVarLengthArray>
#include <QCborValue>
#include <QtEndian>

namespace {

TOxalFrameReader::Result frameError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return TOxalFrameReader::Error;
}

// What a container still holds as the walk goes on: its items left, or
// Open for one that ends with a break byte.
constexpr qint64 Open = -1;

// One item of the container on top is done; a container that is done with
// it is itself one item of the container below.
void itemDone(QVarLengthArray<qint64, OxalMaxCborNesting + 1> &containers)
{
    while (!containers.isEmpty() && containers.last() != Open) {
        if (--containers.last() > 0)
            return;
        containers.removeLast();
    }
}

// Walks the item heads of the stream, jumping over the bytes of texts and
// byte strings without reading them: false when arrays and maps nest deeper
// than `limit`. A malformed stream passes, for the decoder to report. This
// runs over every frame, a 10,000-row reply included, so it must cost little
// beside the decoding.
bool nestingWithin(const QByteArray &body, int limit)
{
    const auto *at = reinterpret_cast<const uchar *>(body.constData());
    const uchar *const end = at + body.size();
    QVarLengthArray<qint64, OxalMaxCborNesting + 1> containers;
    while (at < end) {
        const uchar head = *at++;
        const int major = head >> 5;
        const int info = head & 0x1f;
        if (head == 0xff) { // the break that ends an open container
            if (containers.isEmpty() || containers.last() != Open)
                return true;
            containers.removeLast();
            itemDone(containers);
            continue;
        }
        quint64 argument = quint64(info);
        const bool open = info == 31;
        if (info >= 24 && info <= 27) {
            const int bytes = 1 << (info - 24);
            if (end - at < bytes)
                return true;
            argument = 0;
            for (int i = 0; i < bytes; ++i)
                argument = argument << 8 | *at++;
        } else if (info > 27 && !open) {
            return true;
        }
        switch (major) {
        case 2: // byte string
        case 3: // text
            if (open) {
                if (containers.size() >= limit)
                    return false;
                containers.append(Open); // its pieces, up to a break
                continue;
            }
            if (argument > quint64(end - at))
                return true;
            at += argument;
            break;
        case 4: // array
        case 5: // map: a key and a value per entry
            if (containers.size() >= limit)
                return false;
            if (open) {
                containers.append(Open);
                continue;
            }
            if (argument > quint64(end - at)) // every item takes a byte at least
                return true;
            if (argument > 0) {
                containers.append(qint64(argument) * (major == 5 ? 2 : 1));
                continue;
            }
            break;
        case 6: // a tag: the item that follows is the tagged one
            continue;
        default: // integers, simple values and floats, whose bytes were the argument
            if (open)
                return true;
            break;
        }
        itemDone(containers);
    }
    return true;
}

QByteArray frameOf(std::initializer_list<QByteArrayView> parts, qsizetype size, bool compressed)
{
    QByteArray frame;
    frame.reserve(4 + 1 + size);
    frame.resize(4 + 1);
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
    QByteArray body;
    body.reserve(size);
    for (QByteArrayView part : parts)
        body.append(part);
    const QByteArray deflated = Oxal_Deflate(body);
    return frameOf({deflated}, deflated.size(), true);
}

} // namespace

QByteArray Oxal_EncodeFrame(const QCborMap &payload, bool compress)
{
    return frameOf({QCborValue(payload).toCbor()}, compress);
}

QByteArray Oxal_EncodeReplyFrame(const TOxalReply &reply, bool compress)
{
    if (reply.isError())
        return Oxal_EncodeFrame(reply.toCbor(), compress);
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
    QByteArray body;
    {
        QCborStreamWriter writer(&body);
        const bool withSession = !request.session.isEmpty();
        writer.startMap(withSession ? 7 : 6);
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
        QCborValue(request.args).toCbor(writer);
        if (withSession) {
            writer.append(QLatin1StringView("session"));
            writer.append(request.session);
        }
        writer.endMap();
    }
    return frameOf({body}, compress);
}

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
    if (length == 0)
        return frameError(error, QStringLiteral("empty frame"));
    if (length > quint32(m_maxFrameSize))
        return frameError(error, QStringLiteral("frame of %1 bytes is over the limit of %2").arg(length).arg(m_maxFrameSize));
    if (buffered() < 4 + qsizetype(length))
        return NeedMore;

    flags = quint8(m_buffer.at(m_start + 4));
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
    if (m_start > KeepBelow && m_start * 2 > m_buffer.size()) {
        m_buffer.remove(0, m_start);
        m_start = 0;
        if (m_buffer.capacity() > KeepBelow && m_buffer.capacity() > 4 * m_buffer.size())
            m_buffer.squeeze();
    }
}

TOxalFrameReader::Result Oxal_UnpackFrameBody(quint8 flags, QByteArray &body, qsizetype maxSize, QString *error)
{
    if (flags & ~OxalFrameCompressed)
        return frameError(error, QStringLiteral("bad frame flags %1").arg(flags));
    if (flags & OxalFrameCompressed) {
        QByteArray inflated;
        if (!Oxal_Inflate(body, maxSize, inflated))
            return frameError(error, QStringLiteral("frame does not inflate within %1 bytes").arg(maxSize));
        body = std::move(inflated);
    }
    if (!nestingWithin(body, OxalMaxCborNesting))
        return frameError(error, QStringLiteral("CBOR nested deeper than %1 levels").arg(OxalMaxCborNesting));
    return TOxalFrameReader::Frame;
}

TOxalFrameReader::Result Oxal_ParseFramePayload(const QByteArray &body, QCborMap &payload, QString *error)
{
    QCborStreamReader reader(body);
    const QCborValue value = QCborValue::fromCbor(reader);
    if (reader.lastError() != QCborError::NoError)
        return frameError(error, QStringLiteral("bad CBOR: %1").arg(reader.lastError().toString()));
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
    const TOxalFrameReader::Result unpacked = Oxal_UnpackFrameBody(flags, body, maxSize, error);
    return unpacked == TOxalFrameReader::Frame ? Oxal_ParseFramePayload(body, payload, error) : unpacked;
}
