/*
 * Reads a table image from its CBOR bytes and hands its fields and rows to a receiver.
 * Oxal_ReadTableImageBytes first looks for the usual layout; an image laid out otherwise goes
 * whole to the stream reader, before the receiver has heard anything. In the usual layout the
 * fields are read first, since they give TOxalImageRowsReader the kind of each column. For each
 * row it finds where the values end, then decodes them in place, passing single values of rarer
 * forms to Oxal_StreamImageValue.
 */
#include "Oxal_ImageBytes.h"

#include "Oxal_CborWalk.h"
#include "Oxal_ErrorOut.h"
#include "Oxal_Frame.h"
#include "Oxal_ImageValues.h"

#include <QCborArray>
#include <QCborStreamReader>
#include <QCborValue>
#include <QtEndian>

#include <cstring>

namespace {

// The first four are major types, compared with a head's `major`. From CborFalse on they are whole
// initial bytes, because simple values and floats share major type 7 and differ only in the low
// five bits: 0xfb is type 7 with 27.
constexpr quint8 CborUnsigned = 0;
constexpr quint8 CborNegative = 1;
constexpr quint8 CborBytes = 2;
constexpr quint8 CborText = 3;
constexpr quint8 CborFalse = 0xf4;
constexpr quint8 CborTrue = 0xf5;
constexpr quint8 CborNull = 0xf6;
constexpr quint8 CborFloat = 0xfa;
constexpr quint8 CborDouble = 0xfb;

const QString RowMismatch = QStringLiteral("table image row does not match its fields");

double floatAt(const char *at)
{
    const quint32 bits = qFromBigEndian<quint32>(at);
    // Copying the bits avoids reading an integer through a float pointer, which the language does
    // not allow. The bytes 3f c0 00 00 give 1.5.
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return double(value);
}

double doubleAt(const char *at)
{
    const quint64 bits = qFromBigEndian<quint64>(at);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The value of `kind` by the stream reader, for the forms read here seldom.
bool readByStream(QByteArrayView value, TOxalImageValueKind kind, int column, TOxalImageReceiver &receiver)
{
    // The array only refers to the caller's bytes, which must outlive the reader; the reader ends
    // with this function.
    QCborStreamReader reader(QByteArray::fromRawData(value.data(), value.size()));
    return Oxal_StreamImageValue(kind, reader, column, receiver);
}

bool readByStream(QByteArrayView image, TOxalImageReceiver &receiver, QString *error)
{
    QCborStreamReader reader(QByteArray::fromRawData(image.data(), image.size()));
    if (!Oxal_ReadTableImage(reader, receiver, error))
        return false;
    if (reader.currentOffset() != image.size())
        return Oxal_Fail(error, QStringLiteral("bytes after the table image"));
    return true;
}

} // namespace

// The kinds are looked up once per image rather than once per value. m_kinds, m_fields and m_ends
// share the column as their index.
TOxalImageRowsReader::TOxalImageRowsReader(const QList<TOxalImageField> &fields)
    : m_fields(fields)
{
    m_kinds.reserve(fields.size());
    for (const TOxalImageField &field : fields)
        m_kinds.append(Oxal_ImageValueKind(field.type));
}

// Incomplete means only that the row's end was not found: a caller still receiving may try again
// with the same `at` and more bytes, while one holding the whole image must treat it as an error.
TOxalImageRowsReader::Outcome TOxalImageRowsReader::read(QByteArrayView bytes, qsizetype &at,
                                                         TOxalImageReceiver &receiver, QString *error)
{
    TOxalCborHead row;
    if (!Oxal_ReadCborHead(bytes, at, row))
        return Outcome::Incomplete;
    const auto refuse = [error](const QString &why) {
        Oxal_Fail(error, why);
        return Outcome::Refused;
    };
    // A row of fixed length states its count in its head; an open one is counted as its values are
    // walked. With three fields, 0x83 and 0x9f are the usual starts.
    if (row.major != OxalCborArray || (!row.open && row.argument != quint64(m_kinds.size())))
        return refuse(RowMismatch);
    // Where each value ends, before the receiver hears of the row: a row is
    // handed over whole or not at all.
    m_ends.clear();
    qsizetype end = row.end;
    for (qsizetype i = 0; i < m_kinds.size(); ++i) {
        // The row ended too early: with three fields, 9f 01 02 ff is refused when the third value
        // is looked for.
        if (row.open && end < bytes.size() && bytes[end] == OxalCborBreak)
            return refuse(RowMismatch);
        end = Oxal_CborItemEnd(bytes, end, OxalMaxCborNesting);
        if (end < 0)
            return Outcome::Incomplete;
        m_ends.append(end);
    }
    if (row.open) {
        if (end >= bytes.size())
            return Outcome::Incomplete;
        // A further value in place of the break means too many columns. The increment also takes
        // `end` past the break, to where the next row starts.
        if (bytes[end++] != OxalCborBreak)
            return refuse(RowMismatch);
    }
    receiver.beginRow();
    qsizetype from = row.end;
    // Each value starts where the one before it ended: with row.end 1 and ends 2 and 5, the values
    // lie at 1 to 2 and 2 to 5.
    for (qsizetype i = 0; i < m_kinds.size(); from = m_ends[i++])
        if (!readValue(bytes, from, m_ends[i], int(i), receiver))
            return refuse(QStringLiteral("bad value in column %1").arg(m_fields.at(i).name));
    receiver.endRow();
    // Moved only after the last value is accepted, so a refused row leaves `at` at its start.
    at = end;
    return Outcome::Read;
}

bool TOxalImageRowsReader::readValue(QByteArrayView bytes, qsizetype from, qsizetype to, int column,
                                     TOxalImageReceiver &receiver) const
{
    const TOxalImageValueKind kind = m_kinds.at(column);
    const quint8 initial = quint8(bytes[from]);
    // Null is taken in a column of whatever kind, so it is tested before the kind.
    if (initial == CborNull) {
        receiver.null(column);
        return true;
    }
    TOxalCborHead head;
    Oxal_ReadCborHead(bytes, from, head); // whole: its item's end is known
    const bool integer = (head.major == CborUnsigned || head.major == CborNegative) && head.info <= 27;
    // CBOR stores a negative number n as -1 - n, so an argument of 9 means -10. One limit serves
    // both signs: the argument INT64_MAX gives INT64_MIN as a negative.
    const bool inRange = head.argument <= quint64(INT64_MAX);
    const auto integerValue = [&head] {
        return head.major == CborUnsigned ? qint64(head.argument) : -1 - qint64(head.argument);
    };
    if (Oxal_IsTextImageValue(kind) && head.major == CborText && !head.open) {
        const QByteArrayView utf8 = bytes.sliced(head.end, to - head.end);
        // fromUtf8 would put replacement characters for bad bytes instead of failing, so the bytes
        // are checked first. A text in chunks does not come here, as chunk heads lie between its
        // bytes.
        return utf8.isValidUtf8() && Oxal_ReceiveImageText(kind, QString::fromUtf8(utf8), column, receiver);
    }
    switch (kind) {
    // In this switch `break` does not refuse the value; it leaves the decision to the stream
    // reader below.
    case TOxalImageValueKind::Integer:
        if (!integer || !inRange)
            break;
        receiver.integer(column, integerValue());
        return true;
    case TOxalImageValueKind::Float:
        // The head of a float includes its bits as the argument, so they are the last 8 or 4 bytes
        // before head.end.
        if (initial == CborDouble)
            receiver.number(column, doubleAt(bytes.data() + head.end - 8));
        else if (initial == CborFloat)
            receiver.number(column, floatAt(bytes.data() + head.end - 4));
        else if (integer && inRange)
            receiver.number(column, double(integerValue()));
        else
            break;
        return true;
    case TOxalImageValueKind::Blob:
        if (head.major != CborBytes || head.open)
            break;
        receiver.bytes(column, bytes.sliced(head.end, to - head.end).toByteArray());
        return true;
    case TOxalImageValueKind::Boolean:
        if (initial != CborFalse && initial != CborTrue)
            break;
        receiver.boolean(column, initial == CborTrue);
        return true;
    default: break;
    }
    return readByStream(bytes.sliced(from, to - from), kind, column, receiver);
}

bool Oxal_ReadImageFields(QByteArrayView fieldBytes, TOxalImageReceiver &receiver, QList<TOxalImageField> &fields,
                          QString *error)
{
    const QCborValue value = QCborValue::fromCbor(QByteArray::fromRawData(fieldBytes.data(), fieldBytes.size()));
    QList<TOxalImageValueKind> kinds;
    if (!value.isArray())
        return Oxal_Fail(error, QStringLiteral("table image lacks fields or rows"));
    // The receiver is asked last, once the whole field list has been read. `kinds` is dropped
    // here, as TOxalImageRowsReader works out its own.
    return Oxal_ImageFieldsFromCbor(value.toArray(), fields, kinds, error) && receiver.fields(fields, error);
}

bool Oxal_ReadTableImageBytes(QByteArrayView image, TOxalImageReceiver &receiver, QString *error)
{
    if (!image.startsWith(OxalImageStart))
        return readByStream(image, receiver, error);
    const qsizetype fieldsAt = OxalImageStart.size();
    const qsizetype fieldsEnd = Oxal_CborItemEnd(image, fieldsAt, OxalMaxCborNesting);
    TOxalCborHead rows;
    // All tests of the layout come before the first call to the receiver, so the stream reader can
    // still start from the beginning.
    if (fieldsEnd < 0 || !image.sliced(fieldsEnd).startsWith(OxalImageRowsKey)
        || !Oxal_ReadCborHead(image, fieldsEnd + OxalImageRowsKey.size(), rows) || rows.major != OxalCborArray)
        return readByStream(image, receiver, error);
    QList<TOxalImageField> fields;
    if (!Oxal_ReadImageFields(image.sliced(fieldsAt, fieldsEnd - fieldsAt), receiver, fields, error))
        return false;
    TOxalImageRowsReader reader(fields);
    qsizetype at = rows.end;
    // For an open array `left` plays no part, even if its countdown wraps; only the break ends the
    // loop. If the bytes run out first, the next read answers Incomplete and the image is refused.
    for (quint64 left = rows.argument; rows.open || left > 0; --left) {
        if (rows.open && at < image.size() && image[at] == OxalCborBreak) {
            ++at;
            break;
        }
        const TOxalImageRowsReader::Outcome outcome = reader.read(image, at, receiver, error);
        if (outcome == TOxalImageRowsReader::Outcome::Incomplete)
            return Oxal_Fail(error, QStringLiteral("table image is not well-formed CBOR"));
        if (outcome == TOxalImageRowsReader::Outcome::Refused)
            return false;
    }
    if (at != image.size())
        return Oxal_Fail(error, QStringLiteral("bytes after the table image"));
    return true;
}
