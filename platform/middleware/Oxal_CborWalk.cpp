#include "Oxal_CborWalk.h"

#include "Oxal_Frame.h"

#include <QVarLengthArray>

namespace {

// What a container still holds as the walk goes on: its items left, or
// Open for one that ends with a break byte.
constexpr qint64 Open = -1;
using TContainers = QVarLengthArray<qint64, 40>;

// One item of the container on top is done; a container that is done with
// it is itself one item of the container below.
void itemDone(TContainers &containers)
{
    while (!containers.isEmpty() && containers.last() != Open) {
        if (--containers.last() > 0)
            return;
        containers.removeLast();
    }
}

enum class TWalkEnd { Done, TooDeep, Malformed };

struct TWalk
{
    TWalkEnd end;
    const uchar *at;
};

// Walks from `at` to `end`, or only over the one item at `at` when
// `oneItem`.
TWalk walk(const uchar *at, const uchar *const end, int limit, bool oneItem)
{
    TContainers containers;
    const auto malformed = [&at] { return TWalk{TWalkEnd::Malformed, at}; };
    while (at < end) {
        const uchar head = *at++;
        const int major = head >> 5;
        const int info = head & 0x1f;
        if (head == 0xff) { // the break that ends an open container
            if (containers.isEmpty() || containers.last() != Open)
                return malformed();
            containers.removeLast();
            itemDone(containers);
            if (oneItem && containers.isEmpty())
                return {TWalkEnd::Done, at};
            continue;
        }
        quint64 argument = quint64(info);
        const bool open = info == 31;
        if (info >= 24 && info <= 27) {
            const int bytes = 1 << (info - 24);
            if (end - at < bytes)
                return malformed();
            argument = 0;
            for (int i = 0; i < bytes; ++i)
                argument = argument << 8 | *at++;
        } else if (info > 27 && !open) {
            return malformed();
        }
        switch (major) {
        case 2: // byte string
        case 3: // text
            if (open) {
                if (containers.size() >= limit)
                    return {TWalkEnd::TooDeep, at};
                containers.append(Open); // its pieces, up to a break
                continue;
            }
            if (argument > quint64(end - at))
                return malformed();
            at += argument;
            break;
        case 4: // array
        case 5: // map: a key and a value per entry
            if (containers.size() >= limit)
                return {TWalkEnd::TooDeep, at};
            if (open) {
                containers.append(Open);
                continue;
            }
            if (argument > quint64(end - at)) // every item takes a byte at least
                return malformed();
            if (argument > 0) {
                containers.append(qint64(argument) * (major == 5 ? 2 : 1));
                continue;
            }
            break;
        case 6: // a tag: the item that follows is the tagged one
            continue;
        default: // integers, simple values and floats, whose bytes were the argument
            if (open)
                return malformed();
            break;
        }
        itemDone(containers);
        if (oneItem && containers.isEmpty())
            return {TWalkEnd::Done, at};
    }
    return {oneItem ? TWalkEnd::Malformed : TWalkEnd::Done, at};
}

const uchar *bytesOf(QByteArrayView bytes)
{
    return reinterpret_cast<const uchar *>(bytes.data());
}

} // namespace

bool Oxal_CborNestingWithin(QByteArrayView bytes, int limit)
{
    return walk(bytesOf(bytes), bytesOf(bytes) + bytes.size(), limit, false).end != TWalkEnd::TooDeep;
}

qsizetype Oxal_CborItemEnd(QByteArrayView bytes, qsizetype from, int limit)
{
    if (from < 0 || from >= bytes.size())
        return -1;
    const TWalk done = walk(bytesOf(bytes) + from, bytesOf(bytes) + bytes.size(), limit, true);
    return done.end == TWalkEnd::Done ? done.at - bytesOf(bytes) : -1;
}

bool Oxal_ReadCborHead(QByteArrayView bytes, qsizetype at, TOxalCborHead &head)
{
    if (at < 0 || at >= bytes.size())
        return false;
    const quint8 initial = quint8(bytes[at]);
    head.major = initial >> 5;
    head.info = initial & 0x1f;
    head.open = head.info == 31;
    head.argument = head.info < 24 ? head.info : 0;
    qsizetype length = 0;
    if (head.info >= 24 && head.info <= 27)
        length = qsizetype(1) << (head.info - 24);
    if (at + 1 + length > bytes.size())
        return false;
    for (qsizetype i = 0; i < length; ++i)
        head.argument = head.argument << 8 | quint8(bytes[at + 1 + i]);
    head.end = at + 1 + length;
    return true;
}

TOxalCborItems::TOxalCborItems(QByteArrayView bytes, const TOxalCborHead &head)
    : m_bytes(bytes)
    , m_at(head.end)
    , m_open(head.open)
    , m_entriesLeft(head.argument)
    , m_itemsPerEntry(head.major == OxalCborMap ? 2 : 1)
{
}

bool TOxalCborItems::next(QByteArrayView &item)
{
    if (m_ended || m_broken)
        return false;
    if (m_open ? m_at < m_bytes.size() && m_bytes[m_at] == OxalCborBreak : m_entriesLeft == 0) {
        m_at += m_open ? 1 : 0;
        m_ended = true;
        return false;
    }
    const qsizetype end = Oxal_CborItemEnd(m_bytes, m_at, OxalMaxCborNesting);
    if (end < 0) {
        m_broken = true;
        return false;
    }
    item = m_bytes.sliced(m_at, end - m_at);
    m_at = end;
    if (++m_itemOfEntry == m_itemsPerEntry) {
        m_itemOfEntry = 0;
        if (!m_open)
            --m_entriesLeft;
    }
    return true;
}
