#include "Oxal_CompoundFileCheck.h"

#include <QList>
#include <QtEndian>

namespace {

constexpr quint32 LastSector = 0xFFFFFFFA; // above it: chain ends and marks
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr qsizetype HeaderSize = 512;
constexpr qsizetype HeaderFatSectors = 109;
constexpr qsizetype EntrySize = 128;
constexpr qsizetype NameLengthAt = 0x40;
constexpr quint16 LongestName = 64;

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

private:
    quint32 u32(qsizetype at) const { return qFromLittleEndian<quint32>(m_bytes.data() + at); }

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

} // namespace

bool Oxal_CompoundFileDirectorySound(QByteArrayView bytes)
{
    TCompoundFile file(bytes);
    if (!file.isCompoundFile())
        return true;
    if (!file.readHeader())
        return false;
    quint32 sector = file.firstDirectorySector();
    // A chain that loops ends after as many hops as the file has sectors.
    for (qsizetype hops = 0; hops < file.sectorCount(); ++hops) {
        const qsizetype at = file.sectorOffset(sector);
        if (at < 0)
            return false;
        for (qsizetype entry = at; entry < at + file.sectorSize(); entry += EntrySize)
            if (file.u16(entry + NameLengthAt) > LongestName)
                return false;
        sector = file.nextSector(sector);
        if (sector == EndOfChain)
            return true;
    }
    return false;
}
