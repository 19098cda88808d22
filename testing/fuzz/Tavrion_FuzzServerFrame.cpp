// The application server's frame decoder: a byte stream as a connection
// receives it, in pieces, cut into frames, inflated and read as the requests
// and messages a server takes and the replies a client takes.

#include "Tavrion_FuzzSupport.h"

#include <Oxal_Frame.h>
#include <Oxal_WireForms.h>

#include <QCoreApplication>

namespace {

// Small enough that a deflated bomb costs the fuzzer no memory to speak of.
constexpr qsizetype MaxFrameSize = 1024 * 1024;

void readPayload(const QByteArray &body)
{
    TOxalRequest request;
    if (TOxalRequest::fromEncoded(body, request)) {
        QCborArray args;
        request.decodedArgs(args);
        return;
    }
    TOxalReply reply;
    TOxalReply::fromEncoded(body, reply);
    QCborMap payload;
    if (Oxal_ParseFramePayload(body, payload) != TOxalFrameReader::Frame)
        return;
    TOxalRequest::fromCbor(payload, request);
    TOxalReply::fromCbor(payload, reply);
    TOxalMessage message;
    TOxalMessage::fromCbor(payload, message);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Tavrion_FuzzStartApplication<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte sets the size of the pieces the stream arrives in.
    const qsizetype piece = data[0] + 1;
    const QByteArrayView stream(data + 1, qsizetype(size) - 1);
    TOxalFrameReader reader;
    reader.setMaxFrameSize(MaxFrameSize);
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        reader.append(stream.sliced(at, qMin(piece, stream.size() - at)));
        for (;;) {
            QByteArray body;
            quint8 flags = 0;
            const TOxalFrameReader::Result result = reader.nextBody(body, flags);
            if (result == TOxalFrameReader::Error)
                return 0;
            if (result == TOxalFrameReader::NeedMore)
                break;
            if (Oxal_UnpackFrameBody(flags, body, reader.maxFrameSize()) == TOxalFrameReader::Frame)
                readPayload(body);
        }
    }
    return 0;
}
