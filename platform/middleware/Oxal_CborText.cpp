#include "Oxal_CborText.h"

#include <QByteArrayView>
#include <QCborStreamReader>
#include <QVarLengthArray>

namespace {

// The string's chunks as their bytes, in one buffer.
template<typename Buffer> bool readChunks(QCborStreamReader &reader, Buffer &bytes)
{
    QCborStreamReader::StringResult<qsizetype> chunk;
    do {
        const qsizetype size = qMax<qsizetype>(0, reader.currentStringChunkSize());
        const qsizetype filled = bytes.size();
        bytes.resize(filled + size);
        chunk = reader.readStringChunk(bytes.data() + filled, size);
        if (chunk.status == QCborStreamReader::Ok)
            bytes.resize(filled + chunk.data);
    } while (chunk.status == QCborStreamReader::Ok);
    return chunk.status == QCborStreamReader::EndOfString;
}

} // namespace

// The bytes are taken whole and decoded once: the reader's own text chunks
// cost a decoding, a text and an append each, the most of reading a result.
bool Oxal_ReadCborText(QCborStreamReader &reader, QString &out)
{
    if (!reader.isString())
        return false;
    QVarLengthArray<char, 512> bytes;
    if (!readChunks(reader, bytes))
        return false;
    const QByteArrayView utf8(bytes.data(), bytes.size());
    if (!utf8.isValidUtf8())
        return false;
    out = QString::fromUtf8(utf8);
    return true;
}

bool Oxal_ReadCborBytes(QCborStreamReader &reader, QByteArray &out)
{
    if (!reader.isByteArray())
        return false;
    out.clear();
    return readChunks(reader, out);
}
