#include "Oxal_ImagesFeed.h"

#include "Oxal_CborWalk.h"
#include "Oxal_ErrorOut.h"
#include "Oxal_Frame.h"
#include "Oxal_ReplyForms.h"

#include <QCborStreamReader>

#include <utility>

namespace {

constexpr quint8 CborArray = 4;
constexpr char CborBreak = char(0xff);
// A map of two entries, then the key "fields"; the key "rows".
constexpr QByteArrayView ImageStart("\xa2\x66" "fields", 8);
constexpr QByteArrayView RowsKey("\x64" "rows", 5);
// A read drops what it has read once this much piled up.
constexpr qsizetype DropAfterBytes = 256 * 1024;

struct TCborHead
{
    quint8 major = 0;
    bool open = false; // of indefinite length
    quint64 count = 0;
    qsizetype end = 0;
};

// The head of the item at `at`; false when its bytes are not all there.
bool readHead(QByteArrayView bytes, qsizetype at, TCborHead &head)
{
    if (at >= bytes.size())
        return false;
    const quint8 initial = quint8(bytes[at]);
    head.major = initial >> 5;
    const quint8 info = initial & 0x1f;
    head.open = info == 31;
    head.count = info < 24 ? info : 0;
    qsizetype length = 0;
    if (info >= 24 && info <= 27)
        length = qsizetype(1) << (info - 24);
    if (at + 1 + length > bytes.size())
        return false;
    for (qsizetype i = 0; i < length; ++i)
        head.count = head.count << 8 | quint8(bytes[at + 1 + i]);
    head.end = at + 1 + length;
    return true;
}

// Whether the bytes from `at` begin `expected`, as far as they go.
bool beginsWith(QByteArrayView bytes, qsizetype at, QByteArrayView expected)
{
    const QByteArrayView there = bytes.sliced(at, std::min(bytes.size() - at, expected.size()));
    return expected.startsWith(there);
}

// The rows of an image go to the receiver a batch at a time, each batch as an
// image of its own that repeats the fields: those it has had once.
class TRowsOnly final : public TOxalImageReceiver
{
public:
    explicit TRowsOnly(TOxalImageReceiver &receiver) : m_receiver(receiver) {}

    bool fields(const QList<TOxalImageField> &, QString *) override { return true; }
    void beginRow() override { m_receiver.beginRow(); }
    void null(int column) override { m_receiver.null(column); }
    void integer(int column, qint64 value) override { m_receiver.integer(column, value); }
    void number(int column, double value) override { m_receiver.number(column, value); }
    void text(int column, QString &&value) override { m_receiver.text(column, std::move(value)); }
    void bytes(int column, QByteArray &&value) override { m_receiver.bytes(column, std::move(value)); }
    void boolean(int column, bool value) override { m_receiver.boolean(column, value); }
    void date(int column, QDate value) override { m_receiver.date(column, value); }
    void time(int column, QTime value) override { m_receiver.time(column, value); }
    void dateTime(int column, QDate date, QTime time) override { m_receiver.dateTime(column, date, time); }
    void dateTimeText(int column, QDate date, QTime time, QString &&text) override
    {
        m_receiver.dateTimeText(column, date, time, std::move(text));
    }
    void variant(int column, QVariant &&value) override { m_receiver.variant(column, std::move(value)); }
    void endRow() override { m_receiver.endRow(); }

private:
    TOxalImageReceiver &m_receiver;
};

// An image of `fields` with the rows whose bytes are `rows`, as one stream.
QByteArray imageOf(const QByteArray &fields, QByteArrayView rows)
{
    QByteArray image;
    image.reserve(ImageStart.size() + fields.size() + RowsKey.size() + rows.size() + 2);
    image.append(ImageStart).append(fields).append(RowsKey);
    image.append(char(0x9f)).append(rows).append(CborBreak);
    return image;
}

bool readImageBytes(const QByteArray &image, TOxalImageReceiver &receiver, QString *error)
{
    QCborStreamReader reader(image);
    return Oxal_ReadTableImage(reader, receiver, error);
}

} // namespace

TOxalImagesFeed::TOxalImagesFeed(ReceiverFor receiverFor)
    : m_receiverFor(std::move(receiverFor))
{
}

bool TOxalImagesFeed::add(QByteArrayView piece, QString *error)
{
    if (m_step == Step::ArrayHead && m_bytes.isEmpty()
        && Oxal_CborItemEnd(piece, 0, OxalMaxCborNesting) == piece.size())
        return readAtOnce(piece, error);
    m_bytes.append(piece);
    Progress progress = Progress::Advanced;
    while (progress == Progress::Advanced && m_step != Step::Done)
        progress = step(error);
    dropReadBytes();
    if (progress == Progress::Failed)
        return false;
    if (m_step == Step::Done && m_at != m_bytes.size())
        return Oxal_Fail(error, QStringLiteral("bytes after the table images"));
    return true;
}

// A value that came whole in its first piece is read as it stands.
bool TOxalImagesFeed::readAtOnce(QByteArrayView bytes, QString *error)
{
    const bool read = Oxal_ReadEncodedImages(
        bytes.toByteArray(),
        [this](int index, QCborStreamReader &reader, QString *why) {
            m_index = index + 1;
            TOxalImageReceiver *receiver = m_receiverFor(index);
            if (!receiver)
                return reader.next() || Oxal_Fail(why, QStringLiteral("reply is not well-formed CBOR"));
            return Oxal_ReadTableImage(reader, *receiver, why);
        },
        error);
    if (read)
        m_step = Step::Done;
    return read;
}

bool TOxalImagesFeed::finish(QString *error)
{
    if (m_step != Step::Done)
        return Oxal_Fail(error, QStringLiteral("reply is not well-formed CBOR"));
    return true;
}

TOxalImagesFeed::Progress TOxalImagesFeed::step(QString *error)
{
    switch (m_step) {
    case Step::ArrayHead: return readArrayHead(error);
    case Step::Image: return startImage(error);
    case Step::Rows: return readRows(error);
    case Step::Done: break;
    }
    return Progress::NeedMore;
}

TOxalImagesFeed::Progress TOxalImagesFeed::readArrayHead(QString *error)
{
    TCborHead head;
    if (!readHead(m_bytes, m_at, head))
        return Progress::NeedMore;
    if (head.major != CborArray) {
        Oxal_Fail(error, QStringLiteral("reply is not an array of table images"));
        return Progress::Failed;
    }
    m_imagesLeft = head.open ? -1 : qint64(head.count);
    m_at = head.end;
    m_step = Step::Image;
    return Progress::Advanced;
}

TOxalImagesFeed::Progress TOxalImagesFeed::startImage(QString *error)
{
    if (m_imagesLeft == 0) {
        m_step = Step::Done;
        return Progress::Advanced;
    }
    if (m_at >= m_bytes.size())
        return Progress::NeedMore;
    if (m_imagesLeft < 0 && m_bytes[m_at] == CborBreak) {
        ++m_at;
        m_step = Step::Done;
        return Progress::Advanced;
    }
    if (m_askedFor != m_index) { // once per image, however often its bytes run short
        m_receiver = m_receiverFor(m_index);
        m_askedFor = m_index;
    }
    if (!m_receiver || !beginsWith(m_bytes, m_at, ImageStart))
        return readWholeImage(m_receiver, error);
    if (m_bytes.size() - m_at < ImageStart.size())
        return Progress::NeedMore;
    const qsizetype fieldsAt = m_at + ImageStart.size();
    const qsizetype fieldsEnd = Oxal_CborItemEnd(m_bytes, fieldsAt, OxalMaxCborNesting);
    if (fieldsEnd < 0)
        return Progress::NeedMore;
    if (!beginsWith(m_bytes, fieldsEnd, RowsKey))
        return readWholeImage(m_receiver, error);
    TCborHead rows;
    if (!readHead(m_bytes, fieldsEnd + RowsKey.size(), rows))
        return Progress::NeedMore;
    if (rows.major != CborArray)
        return readWholeImage(m_receiver, error);
    m_fields = m_bytes.sliced(fieldsAt, fieldsEnd - fieldsAt);
    if (!readImageBytes(imageOf(m_fields, {}), *m_receiver, error))
        return Progress::Failed;
    m_rowsLeft = rows.open ? -1 : qint64(rows.count);
    m_at = rows.end;
    m_step = Step::Rows;
    return Progress::Advanced;
}

// An image of another form, or one that nobody reads, once all its bytes came.
TOxalImagesFeed::Progress TOxalImagesFeed::readWholeImage(TOxalImageReceiver *receiver, QString *error)
{
    const qsizetype end = Oxal_CborItemEnd(m_bytes, m_at, OxalMaxCborNesting);
    if (end < 0)
        return Progress::NeedMore;
    if (receiver && !readImageBytes(m_bytes.sliced(m_at, end - m_at), *receiver, error))
        return Progress::Failed;
    m_at = end;
    endImage();
    return Progress::Advanced;
}

TOxalImagesFeed::Progress TOxalImagesFeed::readRows(QString *error)
{
    const qsizetype first = m_at;
    bool ended = m_rowsLeft == 0;
    while (!ended && m_at < m_bytes.size()) {
        if (m_rowsLeft < 0 && m_bytes[m_at] == CborBreak) {
            ended = true;
            break;
        }
        const qsizetype end = Oxal_CborItemEnd(m_bytes, m_at, OxalMaxCborNesting);
        if (end < 0)
            break;
        m_at = end;
        ended = m_rowsLeft > 0 && --m_rowsLeft == 0;
    }
    if (m_at > first && !readRowBatch(first, m_at, error))
        return Progress::Failed;
    if (!ended)
        return Progress::NeedMore;
    if (m_rowsLeft < 0)
        ++m_at; // the break that ends the rows
    endImage();
    return Progress::Advanced;
}

bool TOxalImagesFeed::readRowBatch(qsizetype from, qsizetype to, QString *error)
{
    TRowsOnly rows(*m_receiver);
    return readImageBytes(imageOf(m_fields, QByteArrayView(m_bytes).sliced(from, to - from)), rows, error);
}

void TOxalImagesFeed::endImage()
{
    ++m_index;
    if (m_imagesLeft > 0)
        --m_imagesLeft;
    m_receiver = nullptr;
    m_step = Step::Image;
}

void TOxalImagesFeed::dropReadBytes()
{
    if (m_at < DropAfterBytes || m_at < m_bytes.size() / 2)
        return;
    m_bytes.remove(0, m_at);
    m_at = 0;
}
