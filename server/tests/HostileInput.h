#pragma once

#include <Oxal_Frame.h>

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <zlib.h>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// The sanitizer's own count; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

// What the tests of misbehaving clients send and measure.
namespace HostileInput {

constexpr qsizetype MiB = 1024 * 1024;

// A number of this process's status, such as "VmRSS" (in KiB) or "Threads".
inline qint64 processStatus(const QByteArray &name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').at(0).toLongLong();
    return 0;
}

// This process's resident memory: the server's, as the tests run it in-process.
// Under AddressSanitizer the memory it holds back after each free (to catch a
// late use) and around each block would count as the server's: there the
// heap the program itself holds stands for it.
inline qsizetype residentBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return qsizetype(__sanitizer_get_current_allocated_bytes());
#else
    return processStatus("VmRSS") * 1024;
#endif
}

// This process's threads: the server's and the test's own.
inline int threadCount()
{
    return int(processStatus("Threads"));
}

inline QByteArray frame(quint8 flags, const QByteArray &body)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToBigEndian(quint32(body.size() + 1), bytes.data());
    return bytes + char(flags) + body;
}

// A compressed frame of `inflated` zero bytes, packed as tightly as zlib can.
// Run-length matching packs zeros as tightly as the best level does, in two
// fifths of the time.
inline QByteArray bomb(qsizetype inflated)
{
    const QByteArray zeros(inflated, '\0');
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, MAX_WBITS, 9, Z_RLE);
    QByteArray zipped(qsizetype(deflateBound(&stream, uLong(zeros.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
    stream.avail_in = uInt(zeros.size());
    stream.next_out = reinterpret_cast<Bytef *>(zipped.data());
    stream.avail_out = uInt(zipped.size());
    deflate(&stream, Z_FINISH);
    zipped.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return frame(OxalFrameCompressed, zipped);
}

} // namespace HostileInput
