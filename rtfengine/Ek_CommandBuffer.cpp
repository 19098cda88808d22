/*
 * Stores compiled commands as consecutive little-endian records in one byte array and reads them
 * back in the same field order. A record has a 12-byte header of kind, template position and skip
 * size, then a payload, then a 4-byte link. Writing and reading share the cursor m_pos. A writer
 * goes from header to payload to link, and a reader must do the same or skip the payload, since
 * the next header is expected right after the link.
 */
#include "Ek_CommandBuffer.h"

#include <QtCore/QtEndian>

#include <cstring>

namespace {

constexpr int headerSize = 12;
// The skip size in the header includes this link, so skipPayload has to subtract it again.
constexpr int linkSize = 4;
// Two strings at 4 bytes each and a 16-bit block number; writeBlock adds 4 more for the flag of an
// ckIf record.
constexpr int blockPayload = 4 + 4 + 2;

} // namespace

EkCommandBuffer::EkCommandBuffer()
{
    create();
}

void EkCommandBuffer::create()
{
    m_data.clear();
    m_data.reserve(1000);
    m_strings.clear();
    m_pos = 0;
    m_cmPos = 0;
    // Anything but ckText works here: it makes the first text run start a record of its own.
    m_lastId = ckBegin;
}

// Unlike create, this gives the memory back and reserves none.
void EkCommandBuffer::free()
{
    m_data.clear();
    m_data.squeeze();
    m_strings.clear();
    m_pos = 0;
    m_cmPos = 0;
    m_lastId = ckBegin;
}

// Returns to the first record and keeps the records and strings, so the same commands can be read
// again.
void EkCommandBuffer::rewind()
{
    m_pos = 0;
    m_lastId = ckBegin;
    m_lastFpnt = 0;
    m_cmPos = 0;
}

int EkCommandBuffer::AddCmString(const QString &text)
{
    m_strings.append(text);
    return int(m_strings.size()) - 1;
}

// An index outside the list gives an empty string.
QString EkCommandBuffer::GetCmString(int index) const
{
    return index >= 0 && index < m_strings.size() ? m_strings.at(index) : QString();
}

// Overwrites in place when the cursor is inside the data and grows the array only at its end.
// WriteCmText and PatchCmOperand depend on this to alter finished records.
void EkCommandBuffer::writeInt(qint32 value)
{
    const qint32 le = qToLittleEndian(value);
    if (m_pos + 4 > m_data.size())
        m_data.resize(m_pos + 4);
    std::memcpy(m_data.data() + m_pos, &le, 4);
    m_pos += 4;
}

void EkCommandBuffer::writeInt16(qint16 value)
{
    const qint16 le = qToLittleEndian(value);
    if (m_pos + 2 > m_data.size())
        m_data.resize(m_pos + 2);
    std::memcpy(m_data.data() + m_pos, &le, 2);
    m_pos += 2;
}

void EkCommandBuffer::writeByte(quint8 value)
{
    if (m_pos + 1 > m_data.size())
        m_data.resize(m_pos + 1);
    m_data[m_pos++] = char(value);
}

qint32 EkCommandBuffer::readInt()
{
    qint32 le = 0;
    if (m_pos + 4 <= m_data.size())
        std::memcpy(&le, m_data.constData() + m_pos, 4);
    // The cursor advances even when too few bytes are left, in which case the result is 0.
    m_pos += 4;
    return qFromLittleEndian(le);
}

qint16 EkCommandBuffer::readInt16()
{
    qint16 le = 0;
    if (m_pos + 2 <= m_data.size())
        std::memcpy(&le, m_data.constData() + m_pos, 2);
    m_pos += 2;
    return qFromLittleEndian(le);
}

quint8 EkCommandBuffer::readByte()
{
    const quint8 value = m_pos < m_data.size() ? quint8(m_data.at(m_pos)) : 0;
    ++m_pos;
    return value;
}

// payloadSize must equal the bytes written before WriteCmLink, or skipPayload lands in the wrong
// place.
void EkCommandBuffer::WriteCmHeader(qint32 kind, int payloadSize, int templatePos)
{
    writeInt(kind);
    writeInt(templatePos);
    writeInt(payloadSize + linkSize);
    m_lastId = kind;
}

// At this point m_cmPos is still the end of the previous record, which is the start of this one.
// Two empty records take bytes 0 to 15 and 16 to 31, and their links hold 0 and 16. The 4 bytes
// before a record thus lead back to the start of its predecessor.
void EkCommandBuffer::WriteCmLink()
{
    writeInt(m_cmPos);
    m_cmPos = m_pos;
}

void EkCommandBuffer::writeEmptyRecord(qint32 kind, int templatePos)
{
    WriteCmHeader(kind, 0, templatePos);
    WriteCmLink();
}

void EkCommandBuffer::WriteCmBegin(int templatePos)
{
    writeEmptyRecord(ckBegin, templatePos);
}

void EkCommandBuffer::WriteCmEnd(int templatePos)
{
    writeEmptyRecord(ckEnd, templatePos);
}

void EkCommandBuffer::WriteCmText(int templatePos)
{
    if (m_lastId != ckText) {
        writeEmptyRecord(ckText, templatePos);
        return;
    }
    // Consecutive text runs form one record ending where the last run ends.
    const int saved = m_pos;
    // Steps back over the link, the skip size and the template position. For a text record at byte
    // 0 the cursor goes from 16 to 4, where the position is stored.
    m_pos -= linkSize + 8;
    writeInt(templatePos);
    m_pos = saved;
}

void EkCommandBuffer::WriteCmFormattingOnly(const QString &text, int templatePos)
{
    WriteCmHeader(ckFormattingOnly, 4, templatePos);
    writeString(text);
    WriteCmLink();
}

void EkCommandBuffer::writeBlock(qint32 kind, const EkBlockRecord &record, int templatePos)
{
    const bool isIf = kind == ckIf;
    WriteCmHeader(kind, blockPayload + (isIf ? 4 : 0), templatePos);
    writeString(record.formatting);
    writeString(record.paragraph);
    writeInt16(record.block);
    if (isIf)
        writeBool(record.skipWhenTrue);
    WriteCmLink();
}

void EkCommandBuffer::WriteCmScanNext(qint16 block, int templatePos)
{
    WriteCmHeader(ckScanNext, 2, templatePos);
    writeInt16(block);
    WriteCmLink();
}

// The field order is a format shared with readRow and with the fixed offset in PatchCmOperand;
// change all three together.
void EkCommandBuffer::writeRow(const TEkRowContent &row)
{
    writeString(row.stestf);
    writeString(row.Dalias);
    writeString(row.Field);
    writeString(row.sout);
    writeInt(row.fmt.fmtnumber);
    writeInt(row.fmt.precision);
    writeInt(row.fmt.decimals);
    writeByte(row.ftype);
    writeInt(row.NField);
    writeByte(row.DefinedType);
    writeBool(row.Defined);
}

TEkRowContent EkCommandBuffer::readRow()
{
    TEkRowContent row;
    row.stestf = readString();
    row.Dalias = readString();
    row.Field = readString();
    row.sout = readString();
    row.fmt.fmtnumber = readInt();
    row.fmt.precision = readInt();
    row.fmt.decimals = readInt();
    row.ftype = TEkRcTypes(readByte());
    row.NField = readInt();
    row.DefinedType = readByte();
    row.Defined = readBool();
    return row;
}

void EkCommandBuffer::WriteCmOperand(qint32 kind, const TEkRowContent &row, int templatePos)
{
    WriteCmHeader(kind, rowSize, templatePos);
    writeRow(row);
    WriteCmLink();
}

// After the row come two flags at 4 bytes each and a 16-bit block number, which ReadCmExpression
// takes in the same order.
void EkCommandBuffer::WriteCmExpression(const EkExpressionHead &head, int templatePos)
{
    WriteCmHeader(ckExpression, rowSize + 4 + 4 + 2, templatePos);
    writeRow(head.row);
    writeBool(head.print);
    writeBool(head.condition);
    writeInt16(head.block);
    WriteCmLink();
}

void EkCommandBuffer::WriteCmExpressionEnd(int templatePos)
{
    writeEmptyRecord(ckExpressionEnd, templatePos);
}

void EkCommandBuffer::WriteCmCall(const EkCallRecord &call, int templatePos)
{
    // Five 32-bit fields make up the 20 bytes.
    WriteCmHeader(ckCall, 20, templatePos);
    writeInt(call.function);
    writeInt(call.argCount);
    writeInt(call.parent);
    writeInt(call.position);
    writeInt(call.iif);
    WriteCmLink();
}

// On return templatePos holds the record's position, and the value it had before is kept in
// m_lastFpnt. The cursor is left at the payload.
EkRecordHeader EkCommandBuffer::ReadCmHeader(int &templatePos)
{
    EkRecordHeader header;
    header.kind = readInt();
    m_lastId = header.kind;
    m_lastFpnt = templatePos;
    header.templatePos = readInt();
    header.skip = readInt();
    m_skip = header.skip;
    templatePos = header.templatePos;
    return header;
}

// After this m_cmPos is the start of the record just read, whereas after writing it is the end of
// the last record.
void EkCommandBuffer::ReadCmLink()
{
    m_cmPos = readInt();
}

// Valid only straight after ReadCmHeader, whose skip size it uses. An empty payload has size 4, so
// only the link is read.
void EkCommandBuffer::skipPayload()
{
    m_pos += m_skip - linkSize;
    ReadCmLink();
}

QString EkCommandBuffer::readFormattingOnly()
{
    const QString text = readString();
    ReadCmLink();
    return text;
}

EkBlockRecord EkCommandBuffer::readBlock(qint32 kind)
{
    EkBlockRecord record;
    record.formatting = readString();
    record.paragraph = readString();
    record.block = readInt16();
    // The flag exists only in ckIf records; kind must be the one from the header, or the link
    // would be read from the wrong bytes.
    if (kind == ckIf)
        record.skipWhenTrue = readBool();
    ReadCmLink();
    return record;
}

qint16 EkCommandBuffer::ReadCmScanNext()
{
    const qint16 block = readInt16();
    ReadCmLink();
    return block;
}

TEkRowContent EkCommandBuffer::ReadCmOperand()
{
    TEkRowContent row = readRow();
    ReadCmLink();
    return row;
}

EkExpressionHead EkCommandBuffer::ReadCmExpression()
{
    EkExpressionHead head;
    head.row = readRow();
    head.print = readBool();
    head.condition = readBool();
    head.block = readInt16();
    ReadCmLink();
    return head;
}

EkCallRecord EkCommandBuffer::ReadCmCall()
{
    EkCallRecord call;
    call.function = readInt();
    call.argCount = readInt();
    call.parent = readInt();
    call.position = readInt();
    call.iif = readInt();
    ReadCmLink();
    return call;
}

// Fills in the resolved field of an operand without changing its size, so later records and their
// links stay valid. recordStart must be the first byte of the header, and the cursor ends up
// behind the record.
void EkCommandBuffer::PatchCmOperand(int recordStart, qint32 nField, quint8 definedType, bool defined, int &templatePos)
{
    m_pos = recordStart;
    ReadCmHeader(templatePos);
    // Passes four strings at 4 bytes, three format integers and the one-byte ftype: 16 + 12 + 1 =
    // 29, which leads to NField.
    m_pos += 29;
    writeInt(nField);
    writeByte(definedType);
    writeBool(defined);
    ReadCmLink();
}
