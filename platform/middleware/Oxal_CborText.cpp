/*
 * Joins the chunks of a CBOR text or byte string through one shared template, after checking the
 * item's kind without moving the reader.
 */
#include "Oxal_CborText.h"

#include <QCborStreamReader>

namespace {

template<typename Chunk, typename Read> bool readWhole(Read read, Chunk &out)
{
    out.clear();
    auto chunk = read();
    while (chunk.status == QCborStreamReader::Ok) {
        out += chunk.data;
        chunk = read();
    }
    // On an error, out keeps the chunks read so far.
    return chunk.status == QCborStreamReader::EndOfString;
}

} // namespace

bool Oxal_ReadCborText(QCborStreamReader &reader, QString &out)
{
    return reader.isString() && readWhole([&reader] { return reader.readString(); }, out);
}

bool Oxal_ReadCborBytes(QCborStreamReader &reader, QByteArray &out)
{
    return reader.isByteArray() && readWhole([&reader] { return reader.readByteArray(); }, out);
}
