#include "Oxal_Compression.h"

#include <zlib.h>

namespace {

// One stream per thread, reset for each frame: setting a stream up costs more
// than deflating a small frame.
struct TDeflater
{
    z_stream stream{};
    bool ready = deflateInit(&stream, Z_BEST_SPEED) == Z_OK;
    ~TDeflater()
    {
        if (ready)
            deflateEnd(&stream);
    }
};

struct TInflater
{
    z_stream stream{};
    bool ready = inflateInit(&stream) == Z_OK;
    ~TInflater()
    {
        if (ready)
            inflateEnd(&stream);
    }
};

} // namespace

QByteArray Oxal_Deflate(const QByteArray &data)
{
    thread_local TDeflater deflater;
    z_stream &stream = deflater.stream;
    if (!deflater.ready || deflateReset(&stream) != Z_OK)
        return {};
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
        return {};
    out.resize(qsizetype(stream.total_out));
    return out;
}

namespace {

// Deflate packs at most 1032 bytes into one; a frame smaller than the limit
// over this cannot inflate past it.
constexpr qsizetype MaxDeflateRatio = 1032;

// Inflates `data` into `out`, or only counts its bytes when `out` is null;
// -1 when it is no zlib stream or unpacks past `maxSize`.
qsizetype inflateInto(const QByteArray &data, qsizetype maxSize, QByteArray *out)
{
    thread_local TInflater inflater;
    z_stream &stream = inflater.stream;
    if (!inflater.ready || inflateReset(&stream) != Z_OK)
        return -1;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    char chunk[65536];
    qsizetype size = 0;
    int rc = Z_OK;
    while (rc == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef *>(chunk);
        stream.avail_out = sizeof chunk;
        rc = inflate(&stream, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        const qsizetype produced = qsizetype(sizeof chunk - stream.avail_out);
        size += produced;
        if (size > maxSize)
            return -1;
        if (out)
            out->append(chunk, produced);
        if (rc == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)
            break; // input ended before the stream did
    }
    return rc == Z_STREAM_END && stream.avail_in == 0 ? size : -1;
}

} // namespace

bool Oxal_Inflate(const QByteArray &data, qsizetype maxSize, QByteArray &out)
{
    out.clear();
    // A frame that could unpack past the limit is measured first, so that a
    // zlib bomb is refused before anything of its size is allocated.
    if (data.size() > maxSize / MaxDeflateRatio) {
        const qsizetype size = inflateInto(data, maxSize, nullptr);
        if (size < 0)
            return false;
        out.reserve(size);
    }
    if (inflateInto(data, maxSize, &out) < 0) {
        out.clear();
        return false;
    }
    return true;
}
