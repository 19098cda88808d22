#pragma once

#include <QByteArray>
#include <QString>

class QCborMap;
struct TOxalReply;
struct TOxalRequest;

// One frame of the wire: a 4-byte big-endian length N, then N bytes: a flags
// byte (bit 0: the rest is zlib-deflated) and a CBOR map.
constexpr qsizetype OxalMaxFrameSize = 256 * 1024 * 1024;
constexpr quint8 OxalFrameCompressed = 0x01;
// How deeply arrays and maps may nest in a payload; the protocol's deepest
// form (a delta's rows) needs six levels.
constexpr int OxalMaxCborNesting = 32;

QByteArray Oxal_EncodeFrame(const QCborMap &payload, bool compress);
// The frame of a reply, byte for byte that of its toCbor(), written without
// building the map first; an encoded value is copied in without being
// decoded.
QByteArray Oxal_EncodeReplyFrame(const TOxalReply &reply, bool compress);
// The frame of a request, byte for byte that of its toCbor(), written
// without building the map first: every request of a client passes here.
QByteArray Oxal_EncodeRequestFrame(const TOxalRequest &request, bool compress);

// Cuts frames out of a byte stream as it arrives. After an error the stream is
// beyond repair: the owner answers with the error and closes the connection.
class TOxalFrameReader
{
public:
    enum Result { NeedMore, Frame, Error };

    void append(const QByteArray &bytes) { m_buffer.append(bytes); }
    void append(QByteArrayView bytes) { m_buffer.append(bytes); }
    // Frame: `payload` holds the next map and `compressed` its flag.
    Result next(QCborMap &payload, bool *compressed = nullptr, QString *error = nullptr);
    // Frame: `body` holds the next frame's bytes after its flags, as they
    // came, to be decoded with Oxal_DecodeFrameBody (which may take long for
    // a deflated one).
    Result nextBody(QByteArray &body, quint8 &flags, QString *error = nullptr);
    qsizetype buffered() const { return m_buffer.size() - m_start; }
    // The memory the reader holds, taken frames included.
    qsizetype capacity() const { return m_buffer.capacity(); }
    // The largest frame taken, before and after inflating; at most OxalMaxFrameSize.
    void setMaxFrameSize(qsizetype size) { m_maxFrameSize = size; }
    qsizetype maxFrameSize() const { return m_maxFrameSize; }

private:
    void dropTaken();

    QByteArray m_buffer;
    qsizetype m_start = 0;
    qsizetype m_maxFrameSize = OxalMaxFrameSize;
};

// A frame's body made ready to read: inflated within `maxSize` when `flags`
// says so, its nesting checked. Error with the reason otherwise.
TOxalFrameReader::Result Oxal_UnpackFrameBody(quint8 flags, QByteArray &body, qsizetype maxSize, QString *error = nullptr);
// An unpacked body into its map, its form checked.
TOxalFrameReader::Result Oxal_ParseFramePayload(const QByteArray &body, QCborMap &payload, QString *error = nullptr);
// Both steps: a frame's body into its map.
TOxalFrameReader::Result Oxal_DecodeFrameBody(quint8 flags, QByteArray body, qsizetype maxSize, QCborMap &payload,
                                              QString *error = nullptr);
