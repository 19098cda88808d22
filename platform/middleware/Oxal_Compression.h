#pragma once

#include <QByteArray>

// zlib streams of the compressed transport.
QByteArray Oxal_Deflate(const QByteArray &data);
// Returns false when `data` is not a zlib stream or inflates past `maxSize`
// bytes (a small frame may not unpack into an unbounded one); such a frame
// is refused without allocating its inflated size.
bool Oxal_Inflate(const QByteArray &data, qsizetype maxSize, QByteArray &out);
