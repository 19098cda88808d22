/*
 * Writes a picture as a Windows metafile, record by record, into a little-endian byte stream. dib
 * turns the image into a bitmap with its header; enhanced and windows each place those bytes in a
 * single stretch record ahead of an end record. Record and file sizes are written before the
 * content they describe, so they are computed first and must match the bytes that follow.
 */
#include "Ek_Metafile.h"

#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
#include <QtGui/QImage>
#include <QtGui/QPainter>

namespace EkMetafile {

namespace {

// The raster operation that copies source pixels unchanged to the target.
constexpr quint32 srcCopy = 0x00CC0020;
// Byte length of the bitmap header that dib writes first; enhanced uses it to tell where the
// pixels begin.
constexpr int bitmapInfoSize = 40;

// The picture as a bottom-up 24-bit DIB (header and rows), on white where it is transparent.
QByteArray dib(const QImage &image)
{
    // Drawing into this format gives three bytes per pixel in the order red, green, blue, whatever
    // format the image came in.
    QImage rgb(image.size(), QImage::Format_RGB888);
    rgb.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&rgb);
        painter.drawImage(0, 0, image);
    }
    // DIB rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and get a stride of
    // 16.
    const int stride = (rgb.width() * 3 + 3) & ~3;
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    // A positive height marks the rows as bottom-up, matching the loop below. 3780 pixels per
    // metre is about 96 per inch.
    s << quint32(bitmapInfoSize) << qint32(rgb.width()) << qint32(rgb.height()) << quint16(1) << quint16(24)
      << quint32(0) << quint32(stride * rgb.height()) << qint32(3780) << qint32(3780) << quint32(0) << quint32(0);
    // One buffer serves all rows; the pixel loop does not touch its padding, which stays zero.
    QByteArray row(stride, '\0');
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const uchar *line = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            // Red and blue change places, because a DIB stores blue first.
            row[x * 3] = char(line[x * 3 + 2]);
            row[x * 3 + 1] = char(line[x * 3 + 1]);
            row[x * 3 + 2] = char(line[x * 3]);
        }
        s.writeRawData(row.constData(), stride);
    }
    return out;
}

} // namespace

QByteArray enhanced(const QImage &image, int frameWidth, int frameHeight)
{
    const QByteArray bits = dib(image);
    const int w = image.width();
    const int h = image.height();
    constexpr int headerSize = 88;
    constexpr int stretchHeader = 80;
    const int stretchSize = stretchHeader + int(bits.size());
    constexpr int eofSize = 20;
    // An image of 5 by 2 pixels has 40 + 2 * 16 = 72 bitmap bytes, so the stretch record takes 152
    // bytes and the file 88 + 152 + 20 = 260.
    const int total = headerSize + stretchSize + eofSize;

    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    // EMR_HEADER
    s << quint32(1) << quint32(headerSize) << qint32(0) << qint32(0) << qint32(w - 1) << qint32(h - 1)
      << qint32(0) << qint32(0) << qint32(frameWidth) << qint32(frameHeight)
      << quint32(0x464D4520) << quint32(0x10000) << quint32(total) << quint32(3) << quint16(1) << quint16(0)
      << quint32(0) << quint32(0) << quint32(0)
      << qint32(1024) << qint32(768) << qint32(271) << qint32(203);
    // EMR_STRETCHDIBITS
    s << quint32(81) << quint32(stretchSize) << qint32(0) << qint32(0) << qint32(w - 1) << qint32(h - 1)
      << qint32(0) << qint32(0) << qint32(0) << qint32(0) << qint32(w) << qint32(h)
      << quint32(stretchHeader) << quint32(bitmapInfoSize) << quint32(stretchHeader + bitmapInfoSize)
      << quint32(bits.size() - bitmapInfoSize) << quint32(0) << srcCopy << qint32(w) << qint32(h);
    s.writeRawData(bits.constData(), int(bits.size()));
    // EMR_EOF
    s << quint32(14) << quint32(eofSize) << quint32(0) << quint32(16) << quint32(eofSize);
    return out;
}

QByteArray windows(const QImage &image)
{
    const QByteArray bits = dib(image);
    const qint16 w = qint16(image.width());
    const qint16 h = qint16(image.height());
    // Sizes here count 16-bit words: 3 for record size and function, 2 for the raster operation, 1
    // for the colour usage, 8 for the coordinates, then the bitmap rounded up.
    const quint32 stretchWords = quint32(3 + 2 + 1 + 8 + (bits.size() + 1) / 2);
    const quint32 totalWords = 9 + 4 + 5 + 5 + stretchWords + 3;

    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    // The header also states the largest record, which is the stretch record, as the others take 5
    // words at most.
    s << quint16(1) << quint16(9) << quint16(0x0300) << totalWords << quint16(0) << stretchWords << quint16(0);
    s << quint32(4) << quint16(0x0103) << quint16(8);               // SETMAPMODE anisotropic
    s << quint32(5) << quint16(0x020B) << qint16(0) << qint16(0);   // SETWINDOWORG
    // Metafile records store their parameters in reverse, hence height before width.
    s << quint32(5) << quint16(0x020C) << h << w;                   // SETWINDOWEXT
    s << stretchWords << quint16(0x0F43) << srcCopy << quint16(0)    // STRETCHDIB
      << h << w << qint16(0) << qint16(0) << h << w << qint16(0) << qint16(0);
    s.writeRawData(bits.constData(), int(bits.size()));
    // Keeps the record on a whole number of words, as the rounding in stretchWords assumes.
    if (bits.size() % 2)
        s << quint8(0);
    s << quint32(3) << quint16(0);                                   // EOF
    return out;
}

} // namespace EkMetafile
