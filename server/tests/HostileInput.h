#pragma once

#include <Oxal_Frame.h>

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <zlib.h>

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
inline qsizetype residentBytes()
{
    return processStatus("VmRSS") * 1024;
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
inline QByteArray bomb(qsizetype inflated)
{
    const QByteArray zeros(inflated, '\0');
    uLongf size = compressBound(uLong(zeros.size()));
    QByteArray zipped(qsizetype(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(zipped.data()), &size, reinterpret_cast<const Bytef *>(zeros.constData()),
              uLong(zeros.size()), Z_BEST_COMPRESSION);
    zipped.resize(qsizetype(size));
    return frame(OxalFrameCompressed, zipped);
}

} // namespace HostileInput
