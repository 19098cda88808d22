#include "Oxal_CompoundFileCheck.h"

#include <QList>
#include <QtEndian>

#include <algorithm>

namespace {

constexpr quint32 LastSector = 0xFFFFFFFA; // above it: chain ends and marks
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr qsizetype HeaderSize = 512;
constexpr qsizetype HeaderFatSectors = 109;
constexpr qsizetype EntrySize = 128;
constexpr qsizetype NameLengthAt = 0x40;
constexpr qsizetype TypeAt = 0x42;
constexpr qsizetype StartSectorAt = 0x74;
constexpr qsizetype StreamSizeAt = 0x78;
constexpr quint16 LongestName = 64;
constexpr quint8 StreamEntry = 2;
constexpr quint8 RootEntry = 5;
constexpr qsizetype MiniSectorSize = 64;

class TCompoundFile
{
public:
    explicit TCompoundFile(QByteArrayView bytes) : m_bytes(bytes) {}

    bool isCompoundFile() const
    {
        static constexpr char Signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
        return m_bytes.size() >= HeaderSize && m_bytes.startsWith(QByteArrayView(Signature, 8));
    }

    bool readHeader()
    {
        const quint16 shift = u16(0x1E);
        if (shift != 9 && shift != 12)
            return false;
        m_sectorSize = qsizetype(1) << shift;
        const quint32 fatCount = u32(0x2C);
        for (qsizetype i = 0; i < HeaderFatSectors && i < qsizetype(fatCount); ++i)
            m_fatSectors.append(u32(0x4C + 4 * i));
        readFatSectorList(u32(0x44), fatCount);
        return true;
    }

    quint32 firstDirectorySector() const { return u32(0x30); }
    quint32 miniStreamCutoff() const { return u32(0x38); }
    quint32 firstMiniFatSector() const { return u32(0x3C); }
    qsizetype sectorSize() const { return m_sectorSize; }
    // The header takes the first sector's place, whatever the sector size.
    qsizetype sectorCount() const { return m_bytes.size() / m_sectorSize - 1; }

    // Where the sector lies in the file; -1 when outside it.
    qsizetype sectorOffset(quint32 sector) const
    {
        if (sector > LastSector || qsizetype(sector) >= sectorCount())
            return -1;
        return (qsizetype(sector) + 1) * m_sectorSize;
    }

    // The sector after this one in its chain, EndOfChain at its end; a
    // sector the FAT does not reach has no next one (LastSector + 1).
    quint32 nextSector(quint32 sector) const
    {
        const qsizetype perSector = m_sectorSize / 4;
        const qsizetype fatIndex = qsizetype(sector) / perSector;
        const qsizetype at = fatIndex < m_fatSectors.size() ? sectorOffset(m_fatSectors.at(fatIndex)) : -1;
        return at < 0 ? LastSector + 1 : u32(at + 4 * (qsizetype(sector) % perSector));
    }

    quint16 u16(qsizetype at) const { return qFromLittleEndian<quint16>(m_bytes.data() + at); }
    quint32 u32(qsizetype at) const { return qFromLittleEndian<quint32>(m_bytes.data() + at); }
    quint8 u8(qsizetype at) const { return quint8(m_bytes.at(at)); }
    const char *bytesAt(qsizetype at) const { return m_bytes.data() + at; }

private:

    // Large files list their FAT's further sectors in a chain of their own.
    void readFatSectorList(quint32 sector, quint32 fatCount)
    {
        const qsizetype perSector = m_sectorSize / 4 - 1;
        for (qsizetype hops = 0; m_fatSectors.size() < qsizetype(fatCount) && hops < sectorCount(); ++hops) {
            const qsizetype at = sectorOffset(sector);
            if (at < 0)
                return;
            for (qsizetype i = 0; i < perSector && m_fatSectors.size() < qsizetype(fatCount); ++i)
                m_fatSectors.append(u32(at + 4 * i));
            sector = u32(at + 4 * perSector);
        }
    }

    QByteArrayView m_bytes;
    qsizetype m_sectorSize = 512;
    QList<quint32> m_fatSectors;
};

// The sectors of a chain in order, within `sectorCount`, until its end;
// empty when a link leaves the range, a sector the table does not reach is
// met, or the chain loops.
template<typename Next>
QList<quint32> chainOf(quint32 first, qsizetype sectorCount, Next next)
{
    QList<quint32> sectors;
    for (quint32 sector = first; sector != EndOfChain; sector = next(sector)) {
        if (sector > LastSector || qsizetype(sector) >= sectorCount || sectors.size() >= sectorCount)
            return {};
        sectors.append(sector);
    }
    return sectors;
}

// A chain of the file's own sectors, linked by the FAT.
QList<quint32> fileChain(const TCompoundFile &file, quint32 first)
{
    return chainOf(first, file.sectorCount(), [&file](quint32 sector) { return file.nextSector(sector); });
}

qsizetype sectorsFor(quint32 size, qsizetype sectorSize)
{
    return (qsizetype(size) + sectorSize - 1) / sectorSize;
}

// The directory's entries, read along its chain; empty when the chain can't
// be followed or an entry states a name longer than it holds.
QList<qsizetype> directoryEntries(const TCompoundFile &file)
{
    const QList<quint32> sectors = fileChain(file, file.firstDirectorySector());
    QList<qsizetype> entries;
    for (const quint32 sector : sectors) {
        const qsizetype at = file.sectorOffset(sector);
        for (qsizetype entry = at; entry < at + file.sectorSize(); entry += EntrySize) {
            if (file.u16(entry + NameLengthAt) > LongestName)
                return {};
            entries.append(entry);
        }
    }
    return entries;
}

// The mini FAT: the link of each 64-byte sector of the mini stream.
QList<quint32> miniFatOf(const TCompoundFile &file)
{
    QList<quint32> links;
    for (const quint32 sector : fileChain(file, file.firstMiniFatSector())) {
        const qsizetype at = file.sectorOffset(sector);
        for (qsizetype link = 0; link < file.sectorSize(); link += 4)
            links.append(file.u32(at + link));
    }
    return links;
}

// The workbook's own stream: "Workbook", or "Book" in Excel 5 and 95 files.
bool isWorkbookStream(const TCompoundFile &file, qsizetype entry)
{
    const quint16 length = file.u16(entry + NameLengthAt);
    const QString name = QString::fromUtf16(reinterpret_cast<const char16_t *>(file.bytesAt(entry)),
                                            length >= 2 ? length / 2 - 1 : 0);
    return name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0;
}

QByteArray streamBytes(const TCompoundFile &file, const QList<quint32> &chain, quint32 size)
{
    QByteArray bytes;
    for (const quint32 sector : chain)
        bytes.append(file.bytesAt(file.sectorOffset(sector)), file.sectorSize());
    return bytes.left(size);
}

// A small stream's bytes: its 64-byte sectors inside the mini stream, which
// itself lies in the file's sectors.
QByteArray miniStreamBytes(const TCompoundFile &file, const QList<quint32> &miniStream, const QList<quint32> &chain,
                           quint32 size)
{
    const qsizetype perSector = file.sectorSize() / MiniSectorSize;
    QByteArray bytes;
    for (const quint32 mini : chain) {
        const qsizetype at = file.sectorOffset(miniStream.at(mini / perSector)) + (mini % perSector) * MiniSectorSize;
        bytes.append(file.bytesAt(at), MiniSectorSize);
    }
    return bytes.left(size);
}

// Whether every record of the workbook's stream (a type and a length of two
// bytes each, then its data) ends inside the stream: FreeXL copies each
// record by the length it states.
bool recordsFit(const QByteArray &stream)
{
    qsizetype at = 0;
    while (stream.size() - at >= 4) {
        const quint16 length = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        if (length > stream.size() - at - 4)
            return false;
        at += 4 + length;
    }
    return true;
}

// Whether each stream's chain stays inside the file (the large ones) or the
// mini stream (the small ones) for as many sectors as its size needs.
bool streamsSound(const TCompoundFile &file, const QList<qsizetype> &entries)
{
    const qsizetype root = entries.isEmpty() || file.u8(entries.first() + TypeAt) != RootEntry ? -1 : entries.first();
    const quint32 miniStreamSize = root < 0 ? 0 : file.u32(root + StreamSizeAt);
    const QList<quint32> miniStream = root < 0 ? QList<quint32>() : fileChain(file, file.u32(root + StartSectorAt));
    if (miniStream.size() < sectorsFor(miniStreamSize, file.sectorSize()))
        return false;
    const QList<quint32> miniFat = miniFatOf(file);
    const qsizetype miniSectors = std::min(qsizetype(miniStreamSize) / MiniSectorSize, qsizetype(miniFat.size()));
    for (const qsizetype entry : entries) {
        if (file.u8(entry + TypeAt) != StreamEntry)
            continue;
        const quint32 size = file.u32(entry + StreamSizeAt);
        const quint32 first = file.u32(entry + StartSectorAt);
        if (size == 0)
            continue;
        const bool small = size < file.miniStreamCutoff();
        const QList<quint32> chain =
            small ? chainOf(first, miniSectors, [&miniFat](quint32 sector) { return miniFat.at(sector); })
                  : fileChain(file, first);
        if (chain.size() < sectorsFor(size, small ? MiniSectorSize : file.sectorSize()))
            return false;
        if (isWorkbookStream(file, entry)
            && !recordsFit(small ? miniStreamBytes(file, miniStream, chain, size) : streamBytes(file, chain, size)))
            return false;
    }
    return true;
}

} // namespace

bool Oxal_CompoundFileSound(QByteArrayView bytes)
{
    TCompoundFile file(bytes);
    if (!file.isCompoundFile())
        return true;
    if (!file.readHeader())
        return false;
    const QList<qsizetype> entries = directoryEntries(file);
    return !entries.isEmpty() && streamsSound(file, entries);
}
