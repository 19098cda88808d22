#include "Oxal_Frame.h"

#include "Oxal_Compression.h"

#include <QCborMap>
#include <QCborStreamReader>
#include <QCborValue>
#include <QtEndian>

namespace {

TOxalFrameReader::Result frameError(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return TOxalFrameReader::Error;
}

// Walks the items without keeping them: false when arrays and maps nest deeper
// than `limit` (or the stream is bad, which the decoder then reports).
bool nestingWithin(QCborStreamReader &reader, int limit)
{
    while (reader.hasNext()) {
        if (reader.isContainer()) {
            if (limit == 0 || !reader.enterContainer() || !nestingWithin(reader, limit - 1))
                return false;
            if (!reader.leaveContainer())
                return false;
        } else if (!reader.next()) {
            return false;
        }
    }
    return reader.lastError() == QCborError::NoError;
}

bool nestingWithin(const QByteArray &body, int limit)
{
    QCborStreamReader reader(body);
    if (!reader.isContainer())
        return true;
    if (!reader.enterContainer())
        return true;
    return nestingWithin(reader, limit - 1);
}

} // namespace

QByteArray Oxal_EncodeFrame(const QCborMap &payload, bool compress)
{
    QByteArray body = QCborValue(payload).toCbor();
    if (compress)
        body = Oxal_Deflate(body);
    QByteArray frame(4 + 1, Qt::Uninitialized);
    qToBigEndian(quint32(body.size() + 1), frame.data());
    frame[4] = char(compress ? OxalFrameCompressed : 0);
    frame.append(body);
    return frame;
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

TOxalFrameReader::Result Oxal_DecodeFrameBody(quint8 flags, QByteArray body, qsizetype maxSize, QCborMap &payload,
                                              QString *error)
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
