/*
 * Loads an encoded picture from a file, stream, byte array, program resource or address and draws
 * the image decoded from it. A source that can be opened ends in LoadFromData(), which clears the
 * old state, stores the bytes and calls decode(). That takes its input from frameBytes(), which
 * for a GIF cuts the bytes so that the current frame comes first and notes its position and size
 * on the way. The encoded bytes stay in m_data, so Assign() and SetFrame() can decode again
 * without the source.
 */
#include "Oxal_HTMLPicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>

#include <QList>

namespace {

const char kEmptyStreamError[] = "Empty image stream created";
const char kInvalidFormatError[] = "Could not load image. Invalid format";

// Little-endian 16-bit value: the bytes 0x2C 0x01 give 44 + 256 = 300. A word that would run past
// the end reads as 0.
int readWord(const QByteArray &data, qsizetype offset)
{
    if (offset + 1 >= data.size())
        return 0;
    return quint8(data.at(offset)) | quint8(data.at(offset + 1)) << 8;
}

// Offsets of every graphic control block (0x21 0xF9 0x04) that an image block
// (0x2C) follows 8 bytes later: one per frame.
QList<qsizetype> gifFramePlaces(const QByteArray &data)
{
    QList<qsizetype> places;
    const char *bytes = data.constData();
    // The bound keeps bytes[i + 8] inside the data; fewer than 9 bytes give no places at all.
    for (qsizetype i = 0; i + 8 < data.size(); ++i) {
        if (bytes[i] == '\x21' && bytes[i + 1] == '\xF9' && bytes[i + 2] == '\x04' && bytes[i + 8] == '\x2C')
            places.append(i);
    }
    return places;
}

// 96 dpi counts as original size, so 200 pixels at 144 dpi become 300. The 64-bit product keeps
// large sizes from overflowing before the division.
int scaled(int size, int dpi) { return int(qint64(size) * dpi / 96); }

} // namespace

THTMLPicture::THTMLPicture(QObject *parent)
    : QObject(parent)
{
}

// Resets what depends on the bytes, including the frame number and the cached frame count.
// Stretch, identifier, URL and last error survive.
void THTMLPicture::clear()
{
    m_data.clear();
    m_image = QImage();
    m_isEmpty = true;
    m_frame = 1;
    m_frameCount = -1;
    m_frameCountKnown = false;
    m_frameXPos = m_frameYPos = m_frameXSize = m_frameYSize = 0;
    m_animMaxX = m_animMaxY = 0;
}

void THTMLPicture::Assign(const THTMLPicture *source)
{
    clear();
    if (!source)
        return;
    m_stretched = source->m_stretched;
    // Has to follow clear(), which sets the frame to 1, and precede decode(), which picks the
    // frame by it.
    m_frame = source->m_frame;
    m_id = source->m_id;
    m_data = source->m_data;
    decode();
    Q_EMIT OnChange();
}

void THTMLPicture::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        clear();
        return;
    }
    LoadFromStream(&file);
}

bool THTMLPicture::LoadFromStream(QIODevice *stream)
{
    if (!stream)
        return false;
    return LoadFromData(stream->readAll());
}

bool THTMLPicture::LoadFromData(const QByteArray &data)
{
    clear();
    m_data = data;
    const bool decoded = decode();
    Q_EMIT OnChange();
    return decoded;
}

bool THTMLPicture::LoadFromResourceName(const QString &name)
{
    QFile resource(QLatin1String(":/") + name);
    if (!resource.open(QIODevice::ReadOnly))
        return false;
    return LoadFromStream(&resource);
}

bool THTMLPicture::LoadFromResourceID(int id) { return LoadFromResourceName(QString::number(id)); }

void THTMLPicture::LoadFromURL(const QString &url)
{
    const QString upper = url.toUpper();
    if (upper.startsWith(QLatin1String("RES://"))) {
        m_id = url;
        LoadFromResourceName(url.mid(6));
    } else if (upper.startsWith(QLatin1String("FILE://"))) {
        m_id = url;
        LoadFromFile(url.mid(7));
    } else {
        // Pictures are never downloaded: the address is kept, the picture stays empty.
        m_url = url;
        if (!m_asynch)
            m_id = url;
    }
}

void THTMLPicture::SaveToStream(QIODevice *stream) const
{
    if (stream)
        stream->write(m_data);
}

QByteArray THTMLPicture::frameBytes()
{
    m_frameXPos = m_frameYPos = m_frameXSize = m_frameYSize = 0;
    m_animMaxX = m_animMaxY = 0;
    if (!IsGIF())
        return m_data;
    const QList<qsizetype> places = gifFramePlaces(m_data);
    if (places.isEmpty())
        return m_data;
    m_animMaxX = readWord(m_data, 6);
    m_animMaxY = readWord(m_data, 8);
    // With a frame number out of range the whole data is returned, so the reader starts at the
    // first frame; the screen size is already set, the frame's position and size stay 0.
    if (m_frame < 1 || m_frame > places.size())
        return m_data;
    // With blocks at 800 and 2000, frame 2 yields bytes 0 to 799 followed by everything from 2000
    // on.
    const qsizetype frameStart = places.at(m_frame - 1);
    const qsizetype imageBlock = frameStart + 8;
    m_frameXPos = readWord(m_data, imageBlock + 1);
    m_frameYPos = readWord(m_data, imageBlock + 3);
    m_frameXSize = readWord(m_data, imageBlock + 5);
    m_frameYSize = readWord(m_data, imageBlock + 7);
    // The header and the frames from the current one on: the reader then
    // starts with the current frame.
    return m_data.left(places.first()) + m_data.mid(frameStart);
}

bool THTMLPicture::decode()
{
    m_image = QImage();
    m_isEmpty = true;
    if (m_data.isEmpty()) {
        m_lastError = QLatin1String(kEmptyStreamError);
        return false;
    }
    QByteArray bytes = frameBytes();
    // QBuffer works on the array it is given without copying it, so bytes must outlive both buffer
    // and reader.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    m_image = reader.read();
    if (m_image.isNull()) {
        m_lastError = QLatin1String(kInvalidFormatError);
        return false;
    }
    m_lastError.clear();
    m_isEmpty = false;
    return true;
}

int THTMLPicture::Width() const { return m_isEmpty ? 0 : m_image.width(); }

int THTMLPicture::Height() const { return m_isEmpty ? 0 : m_image.height(); }

int THTMLPicture::GetMaxWidth() const
{
    if (m_isEmpty)
        return 0;
    return m_animMaxX > 0 ? m_animMaxX : Width();
}

int THTMLPicture::GetMaxHeight() const
{
    if (m_isEmpty)
        return 0;
    return m_animMaxY > 0 ? m_animMaxY : Height();
}

bool THTMLPicture::IsGIF() const { return m_data.size() >= 5 && m_data.startsWith("GIF8"); }

int THTMLPicture::FrameCount() const
{
    if (!IsGIF())
        return -1;
    // The scan runs once per loaded data; clear() drops the cached count.
    if (!m_frameCountKnown) {
        m_frameCount = int(gifFramePlaces(m_data).size());
        m_frameCountKnown = true;
    }
    return m_frameCount;
}

void THTMLPicture::SetFrame(int frame)
{
    // The number is stored unchecked. Set on an empty picture it gives no signal, and the next
    // load returns it to 1.
    m_frame = frame;
    if (m_data.isEmpty())
        return;
    decode();
    Q_EMIT OnFrameChange();
}

void THTMLPicture::Draw(QPainter &painter, const QRect &rect) const
{
    if (m_isEmpty)
        return;
    if (m_stretched) {
        painter.drawImage(rect, m_image);
        return;
    }
    const QPaintDevice *device = painter.device();
    const QRect target(rect.topLeft(),
                       QSize(scaled(m_image.width(), device->logicalDpiX()),
                             scaled(m_image.height(), device->logicalDpiY())));
    painter.drawImage(target, m_image);
}
