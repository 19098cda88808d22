#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// Walks of CBOR bytes by their item heads alone: texts and byte strings are
// jumped over, never read or checked. They run over whole frames, a
// 10,000-row reply included, so they must cost little beside the decoding.

// Whether arrays and maps nest no deeper than `limit`. A malformed stream
// passes, for the decoder to report.
bool Oxal_CborNestingWithin(QByteArrayView bytes, int limit);

// The offset just past the one item that starts at `from`; -1 when it is
// cut short, malformed or nested deeper than `limit`.
qsizetype Oxal_CborItemEnd(QByteArrayView bytes, qsizetype from, int limit);

constexpr quint8 OxalCborArray = 4; // the major types of arrays and maps
constexpr quint8 OxalCborMap = 5;
constexpr char OxalCborBreak = char(0xff); // what ends an item of indefinite length

// The head of the item at `at`: its major type, its argument (a length, a
// count, or the value of an integer or simple value) and where its content
// begins.
struct TOxalCborHead
{
    quint8 major = 0;
    quint8 info = 0;   // the low five bits of the first byte
    bool open = false; // of indefinite length
    quint64 argument = 0;
    qsizetype end = 0;
};

// False when the head's bytes are not all there.
bool Oxal_ReadCborHead(QByteArrayView bytes, qsizetype at, TOxalCborHead &head);

// The items of one array or map, each as its bytes (a map's keys and values
// in turn), found by the walk above.
class TOxalCborItems
{
public:
    // The container whose head `head` was read from `bytes`.
    TOxalCborItems(QByteArrayView bytes, const TOxalCborHead &head);

    // The next item; false at the container's end, and when the next item is
    // cut short or malformed (then `broken()`).
    bool next(QByteArrayView &item);
    bool broken() const { return m_broken; }
    // Where the container ends, once `next` came to its end.
    qsizetype end() const { return m_at; }

private:
    QByteArrayView m_bytes;
    qsizetype m_at;
    bool m_open;
    bool m_ended = false;
    bool m_broken = false;
    quint64 m_entriesLeft;
    int m_itemsPerEntry;
    int m_itemOfEntry = 0;
};
