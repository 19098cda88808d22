#include "Oxal_ImagesFeed.h"

#include "Oxal_CborWalk.h"
#include "Oxal_ErrorOut.h"
#include "Oxal_Frame.h"

#include <utility>

namespace {

// A read drops what it has read once this much piled up.
constexpr qsizetype DropAfterBytes = 256 * 1024;

// Whether the bytes from `at` begin `expected`, as far as they go.
bool beginsWith(QByteArrayView bytes, qsizetype at, QByteArrayView expected)
{
    const QByteArrayView there = bytes.sliced(at, std::min(bytes.size() - at, expected.size()));
    return expected.startsWith(there);
}

} // namespace

TOxalImagesFeed::TOxalImagesFeed(ReceiverFor receiverFor)
    : m_receiverFor(std::move(receiverFor))
{
}

bool TOxalImagesFeed::add(QByteArrayView piece, QString *error)
{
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
    TOxalCborHead head;
    if (!Oxal_ReadCborHead(m_bytes, m_at, head))
        return Progress::NeedMore;
    if (head.major != OxalCborArray) {
        Oxal_Fail(error, QStringLiteral("reply is not an array of table images"));
        return Progress::Failed;
    }
    m_imagesLeft = head.open ? -1 : qint64(head.argument);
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
    if (m_imagesLeft < 0 && m_bytes[m_at] == OxalCborBreak) {
        ++m_at;
        m_step = Step::Done;
        return Progress::Advanced;
    }
    if (m_askedFor != m_index) { // once per image, however often its bytes run short
        m_receiver = m_receiverFor(m_index);
        m_askedFor = m_index;
    }
    if (!m_receiver || !beginsWith(m_bytes, m_at, OxalImageStart))
        return readWholeImage(m_receiver, error);
    if (m_bytes.size() - m_at < OxalImageStart.size())
        return Progress::NeedMore;
    const qsizetype fieldsAt = m_at + OxalImageStart.size();
    const qsizetype fieldsEnd = Oxal_CborItemEnd(m_bytes, fieldsAt, OxalMaxCborNesting);
    if (fieldsEnd < 0)
        return Progress::NeedMore;
    if (!beginsWith(m_bytes, fieldsEnd, OxalImageRowsKey))
        return readWholeImage(m_receiver, error);
    TOxalCborHead rows;
    if (!Oxal_ReadCborHead(m_bytes, fieldsEnd + OxalImageRowsKey.size(), rows))
        return Progress::NeedMore;
    if (rows.major != OxalCborArray)
        return readWholeImage(m_receiver, error);
    if (!startRows(QByteArrayView(m_bytes).sliced(fieldsAt, fieldsEnd - fieldsAt), error))
        return Progress::Failed;
    m_rowsLeft = rows.open ? -1 : qint64(rows.argument);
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
    if (receiver && !Oxal_ReadTableImageBytes(QByteArrayView(m_bytes).sliced(m_at, end - m_at), *receiver, error))
        return Progress::Failed;
    m_at = end;
    endImage();
    return Progress::Advanced;
}

bool TOxalImagesFeed::startRows(QByteArrayView fieldBytes, QString *error)
{
    QList<TOxalImageField> fields;
    if (!Oxal_ReadImageFields(fieldBytes, *m_receiver, fields, error))
        return false;
    m_rows.emplace(fields);
    return true;
}

TOxalImagesFeed::Progress TOxalImagesFeed::readRows(QString *error)
{
    while (m_rowsLeft != 0) {
        if (m_rowsLeft < 0 && m_at < m_bytes.size() && m_bytes[m_at] == OxalCborBreak) {
            ++m_at;
            break;
        }
        switch (m_rows->read(m_bytes, m_at, *m_receiver, error)) {
        case TOxalImageRowsReader::Outcome::Incomplete: return Progress::NeedMore;
        case TOxalImageRowsReader::Outcome::Refused: return Progress::Failed;
        case TOxalImageRowsReader::Outcome::Read: break;
        }
        if (m_rowsLeft > 0)
            --m_rowsLeft;
    }
    endImage();
    return Progress::Advanced;
}

void TOxalImagesFeed::endImage()
{
    ++m_index;
    if (m_imagesLeft > 0)
        --m_imagesLeft;
    m_receiver = nullptr;
    m_rows.reset();
    m_step = Step::Image;
}

void TOxalImagesFeed::dropReadBytes()
{
    if (m_at < DropAfterBytes || m_at < m_bytes.size() / 2)
        return;
    m_bytes.remove(0, m_at);
    m_at = 0;
}
